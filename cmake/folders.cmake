# One object library a source folder, and one test program a test folder.

# orla_folder(<folder> [USES <folder>...])
#
# Compiles src/<folder> as the target "cjk_lm" (for cjk/lm). Linking "orla_cjk_lm" brings in its
# objects and those of every folder below it. USES is also the rule that scripts/check-layers holds
# the folder's includes to.
function(orla_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" USES)
  string(REPLACE "/" "_" name ${folder})
  string(REPLACE "/" "_" used "${arg_USES}")
  list(TRANSFORM used PREPEND orla_)

  add_library(orla_${name} INTERFACE)
  target_include_directories(orla_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src
                                                    ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(orla_${name} INTERFACE ${used} Threads::Threads)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src
                                               ${PROJECT_SOURCE_DIR}/include)
    target_sources(orla_${name} INTERFACE $<TARGET_OBJECTS:${name}>)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORLA_FOLDERS ${folder})
endfunction()

# orla_tests(<folder> [<library>...])
#
# Builds tests/<folder> as the program "cjk_lm_tests" (for cjk/lm) and registers it with CTest.
function(orla_tests folder)
  string(REPLACE "/" "_" name ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(sources)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARGN} test_support)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
  endif()
endfunction()
