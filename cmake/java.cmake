# Finds the JDK: its headers for the bridge, and its tools for the Java classes. The Android NDK has
# the header itself, and an app compiles the classes with its own sources.

if(NOT ANDROID)
  find_package(Java REQUIRED COMPONENTS Development)
  include(UseJava)

  # Only headers are needed, and they are the same for every 64-bit Linux, so the host's serve a
  # cross build too.
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
  cmake_path(GET javac PARENT_PATH jdk_bin)
  find_path(ORLA_JNI_INCLUDE_DIR jni.h HINTS ${jdk_bin}/../include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  include_directories(SYSTEM ${ORLA_JNI_INCLUDE_DIR} ${ORLA_JNI_INCLUDE_DIR}/linux)

  set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -encoding UTF-8 -Xlint:all -Werror)
endif()
