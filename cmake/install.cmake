# What "cmake --install" gives: the library, its headers, the jar, and a package with which
# find_package(orla) defines orla::orla.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS orla EXPORT orla INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orla TYPE INCLUDE)
if(TARGET orla_jar)
  install_jar(orla_jar DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orla)
install(EXPORT orla NAMESPACE orla:: FILE orla-config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(orla-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/orla-config-version.cmake DESTINATION ${package_dir})
