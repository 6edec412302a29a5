# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks what a desktop needs:
# the program, a valid desktop entry, the icons it names, the AppStream
# metadata, the manual pages and the package's copyright and changelog.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_layout_test.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(entry "${PREFIX}/share/applications/com.example.AltiliNeVerir.desktop")
set(expected_files bin/Project1 share/applications/com.example.AltiliNeVerir.desktop
    share/metainfo/com.example.AltiliNeVerir.metainfo.xml share/altili-ne-verir/screenshot.png
    share/icons/hicolor/scalable/apps/altili-ne-verir.svg share/icons/hicolor/256x256/apps/altili-ne-verir.png
    share/doc/altili-ne-verir/copyright share/doc/altili-ne-verir/changelog.gz
    share/man/man1/Project1.1.gz share/man/tr/man1/Project1.1.gz)
foreach(f ${expected_files})
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${rc} ${out}${err}")
endif()
file(STRINGS "${entry}" lines ENCODING UTF-8)
foreach(expected "Name=Altılı ne verir ?" "Exec=Project1" "Icon=altili-ne-verir")
  if(NOT expected IN_LIST lines)
    message(FATAL_ERROR "desktop entry lacks '${expected}'")
  endif()
endforeach()
file(READ "${entry}" content)
if(NOT content MATCHES "\nComment\\[tr\\]=." OR NOT content MATCHES "\nComment=.")
  message(FATAL_ERROR "desktop entry needs a Turkish and an English comment")
endif()

file(READ "${PREFIX}/share/icons/hicolor/256x256/apps/altili-ne-verir.png" png LIMIT 24 HEX)
if(NOT png MATCHES "^89504e470d0a1a0a" OR NOT png MATCHES "0000010000000100$")
  message(FATAL_ERROR "the icon is not a 256x256 PNG: ${png}")
endif()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/altili-ne-verir.svg" svg)
if(NOT svg MATCHES "<svg ")
  message(FATAL_ERROR "the scalable icon is not an SVG")
endif()
file(GLOB_RECURSE everything RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT everything)
list(SORT expected_files)
if(NOT everything STREQUAL expected_files)
  message(FATAL_ERROR "only the program and its files belong in the install: ${everything}")
endif()
message(STATUS "installed: ${everything}")
