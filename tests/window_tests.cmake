# SPDX-License-Identifier: MIT
find_package(Qt6 REQUIRED COMPONENTS Test)

# Each window test is its own program, run headless.
function(add_window_test name)
  add_executable(${name} ${name}.cpp window_test_support.h)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE main_window Qt6::Test)
  # The first test precompiles the headers; the others, built alike, reuse them.
  get_property(pch_owner GLOBAL PROPERTY ALTILI_WINDOW_TEST_PCH)
  if(pch_owner)
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${name} PRIVATE ${ALTILI_WINDOW_PCH} <QtTest>)
    set_property(GLOBAL PROPERTY ALTILI_WINDOW_TEST_PCH ${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Tests run side by side: each keeps what the window saves in a folder of its own.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.config"
                                          TIMEOUT 300)
endfunction()

add_window_test(application_test)
add_window_test(startup_window_test)
target_compile_definitions(startup_window_test PRIVATE PACKAGED_ICON_PNG="${PROJECT_SOURCE_DIR}/packaging/altili-ne-verir.png")
add_window_test(entry_fields_test)
add_window_test(completing_combo_box_test)
add_window_test(bet_type_selection_test)
add_window_test(calculate_command_test)
add_window_test(example_clear_hippodrome_test)
add_window_test(random_input_window_test)
add_window_test(keyboard_and_theme_test)
add_window_test(will_pays_window_test)
add_window_test(budget_window_test)
add_window_test(real_results_window_test)
target_compile_definitions(real_results_window_test PRIVATE ${ESTIMATION_TEST_DATA})

# The install layout is that of a freedesktop.org system (Linux and the BSDs).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(UNIX AND NOT APPLE AND DESKTOP_FILE_VALIDATE)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install_layout_prefix
                   -DVALIDATE=${DESKTOP_FILE_VALIDATE} -P ${CMAKE_CURRENT_SOURCE_DIR}/install_layout_test.cmake)
  # The package as a Debian packager would check it.
  find_program(LINTIAN lintian)
  find_program(APPSTREAMCLI appstreamcli)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND LINTIAN AND APPSTREAMCLI AND NOT ALTILI_SANITIZE)
    add_test(NAME package_checks COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    set_tests_properties(package_checks PROPERTIES TIMEOUT 300)
  endif()
else()
  add_test(NAME install_layout COMMAND ${CMAKE_COMMAND} -E echo
           "skipped: the install layout (desktop entry, hicolor icons, desktop-file-validate) is that of a freedesktop.org system")
  set_tests_properties(install_layout PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
endif()

# A screen reader's view of the running program, through AT-SPI on a virtual
# X server with a private session bus (not under the sanitizers, whose leak
# report would speak of the accessibility libraries).
include(${CMAKE_CURRENT_LIST_DIR}/speech_tools.cmake)
# Tests run side by side: each virtual X server searches for a free display
# from a number of its own (xvfb-run -a -n), so that two starting at once do
# not take the same one.
if(XVFB_RUN AND DBUS_RUN_SESSION AND EXISTS /usr/bin/python3 AND NOT ALTILI_SANITIZE)
  add_test(NAME screen_reader
           COMMAND ${XVFB_RUN} -a -n 110 -s "-screen 0 1280x800x24" ${DBUS_RUN_SESSION} -- /usr/bin/python3
                   ${CMAKE_CURRENT_SOURCE_DIR}/screen_reader_test.py $<TARGET_FILE:Project1>)
  set_tests_properties(screen_reader PROPERTIES TIMEOUT 120
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/screen_reader.config")
endif()

# What a blind user hears: Orca speaking through speech-dispatcher into a
# file, the window driven by real keys (a window manager, a private bus).
if(ALTILI_SPEECH_TOOLS AND NOT ALTILI_SANITIZE)
  add_test(NAME screen_reader_speech
           COMMAND ${XVFB_RUN} -a -n 120 -s "-screen 0 1280x800x24" ${DBUS_RUN_SESSION} -- /usr/bin/python3
                   ${CMAKE_CURRENT_SOURCE_DIR}/orca_test.py $<TARGET_FILE:Project1>)
  # Orca's speech for a key comes late on a busy machine: it runs alone (scripts/test runs the label apart).
  set_tests_properties(screen_reader_speech PROPERTIES TIMEOUT 400 RUN_SERIAL TRUE LABELS speech)
endif()
