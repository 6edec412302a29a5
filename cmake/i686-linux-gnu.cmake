# SPDX-License-Identifier: MIT
# Cross-builds the estimation and its tests for 32-bit x86 (Debian's i386),
# where no 128-bit integer exists and doubles are worked in the x87 unit.
# Linked statically, they run on the 64-bit host itself where its kernel runs
# 32-bit programs, and under qemu-user where it does not (some virtual
# machines' kernels are built without them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Boost is headers only and GoogleTest is built from the sources Debian ships.
set(ALTILI_HOST_BOOST_HEADERS /usr/include CACHE PATH "Folder holding the host's boost/ headers")
set(ALTILI_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")

# Asked once per build folder: can the host start a 32-bit program? (Not in
# the builds CMake makes to try the compiler, which run nothing.)
get_property(altili_trying GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT altili_trying AND NOT DEFINED CACHE{ALTILI_I686_RUNS_ON_HOST})
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/i686-probe)
  file(WRITE ${probe_dir}/probe.cpp "int main() { return 0; }\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -static ${probe_dir}/probe.cpp -o ${probe_dir}/probe
                  RESULT_VARIABLE built)
  set(runs OFF)
  if(built EQUAL 0)
    execute_process(COMMAND ${probe_dir}/probe RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
    if(ran EQUAL 0)
      set(runs ON)
    endif()
  endif()
  set(ALTILI_I686_RUNS_ON_HOST ${runs} CACHE BOOL "Whether this host's kernel starts 32-bit x86 programs")
endif()
if(DEFINED CACHE{ALTILI_I686_RUNS_ON_HOST} AND NOT ALTILI_I686_RUNS_ON_HOST)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
  # qemu works the x87 unit's steps in software: no hardware to compare with.
  set(ALTILI_X87_IS_EMULATED ON)
endif()
