# SPDX-License-Identifier: MIT
# Cross-builds the estimation and its tests for 32-bit x86 (Debian's i386),
# where no 128-bit integer exists and doubles are worked in the x87 unit.
# Linked statically, they run on the 64-bit host itself.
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
