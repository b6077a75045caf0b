# Builds everything as the platforms build their libraries: the library reads ink and database
# files that callers hand it. Each measure is taken where the compiler and the linker offer it, so
# that a toolchain without one still builds; scripts/check-hardening checks the built library.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# A canary in every function that keeps an array or takes the address of a local.
check_cxx_compiler_flag(-fstack-protector-strong ORLA_HAS_STACK_PROTECTOR)
if(ORLA_HAS_STACK_PROTECTOR)
  add_compile_options(-fstack-protector-strong)
endif()

# Relocations resolved at load, and then read-only.
check_linker_flag(CXX LINKER:-z,relro ORLA_HAS_RELRO)
check_linker_flag(CXX LINKER:-z,now ORLA_HAS_BIND_NOW)
if(ORLA_HAS_RELRO AND ORLA_HAS_BIND_NOW)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The C library's checked forms of memcpy, vsnprintf and the like, where the compiler knows the size
# of the buffer. They need the optimiser, and the sanitizers intercept the plain forms and check
# more. A compiler or toolchain file may have defined a level of its own, so it is set afresh.
if(NOT ORLA_SANITIZE)
  set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  set(CMAKE_REQUIRED_FLAGS "-O2 -Werror")
  set(CMAKE_REQUIRED_DEFINITIONS ${fortify})
  check_cxx_source_compiles([[
    #include <cstdio>
    #include <cstring>
    int main(int argc, char** argv) {
      char text[8];
      std::snprintf(text, sizeof text, "%s", argv[0]);
      std::memcpy(text, argv[0], argc < 8 ? argc : 8);
      return text[0];
    }
  ]] ORLA_HAS_FORTIFY)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_DEFINITIONS)
  if(ORLA_HAS_FORTIFY)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${fortify}>")
  endif()
endif()
