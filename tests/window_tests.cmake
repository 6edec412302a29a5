find_package(Qt6 REQUIRED COMPONENTS Test)

# Each window test is its own program, run headless.
function(add_window_test name)
  add_executable(${name} ${name}.cpp window_test_support.h)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE main_window Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

add_window_test(startup_window_test)
add_window_test(application_test)
add_window_test(entry_fields_test)
add_window_test(completing_combo_box_test)
add_window_test(bet_type_selection_test)
add_window_test(calculate_command_test)
add_window_test(example_clear_hippodrome_test)
add_window_test(random_input_window_test)
add_window_test(keyboard_and_theme_test)

add_test(NAME install_layout
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install_layout_prefix
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install_layout_test.cmake)
