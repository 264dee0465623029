find_package(Qt6 REQUIRED COMPONENTS Test)

# A GUI suite: its own binary, run on the offscreen platform, with the
# suites' main() unless one of its sources brings its own (OWN_MAIN).
function(kwe_gui_test name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "OWN_MAIN" "" "")
    set(sources ${suite_UNPARSED_ARGUMENTS})
    if(NOT suite_OWN_MAIN)
        list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/support/gui_main.cpp)
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE kwe_shell Qt6::Test GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE KWE_OFFSCREEN_SCREENS="${CMAKE_CURRENT_SOURCE_DIR}/support/offscreen_screens.json")
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
endfunction()

kwe_gui_test(kwe_startup_tests gui/startup_test.cpp gui/dialog_first_use_test.cpp)
kwe_gui_test(kwe_map_painting_tests gui/map_painting_test.cpp)
kwe_gui_test(kwe_map_tools_tests gui/map_tools_test.cpp)
kwe_gui_test(kwe_map_overlays_tests gui/map_overlays_test.cpp)
kwe_gui_test(kwe_navigation_tests gui/navigation_test.cpp)
kwe_gui_test(kwe_rooms_tests gui/rooms_test.cpp)
kwe_gui_test(kwe_shift_tests gui/shift_test.cpp)
kwe_gui_test(kwe_monster_dialog_tests gui/monster_dialog_test.cpp)
kwe_gui_test(kwe_trap_player_tests gui/trap_player_test.cpp)
kwe_gui_test(kwe_item_dialog_tests gui/item_dialog_test.cpp)
kwe_gui_test(kwe_file_commands_tests gui/file_commands_test.cpp)
kwe_gui_test(kwe_recent_files_tests gui/recent_files_menu_test.cpp)

# The recovery copy in the editor. The suite's program is also the editor
# that its tests kill (work_recovery_main.cpp).
kwe_gui_test(kwe_work_recovery_tests OWN_MAIN gui/work_recovery_test.cpp gui/work_recovery_main.cpp)
# The real message and input boxes, shown again for every question.
kwe_gui_test(kwe_qt_dialogs_tests gui/qt_dialogs_test.cpp)

# The command-line modes run the built editor as a process.
kwe_gui_test(kwe_command_line_tests gui/command_line_test.cpp)
target_compile_definitions(kwe_command_line_tests PRIVATE KWE_PROGRAM="$<TARGET_FILE:kwe>")
add_dependencies(kwe_command_line_tests kwe)

# Files named on the command line or dropped on the main window.
kwe_gui_test(kwe_open_from_outside_tests gui/open_from_outside_test.cpp)
kwe_gui_test(kwe_check_window_tests gui/check_window_test.cpp)
kwe_gui_test(kwe_overview_tests gui/overview_test.cpp)
kwe_gui_test(kwe_undo_tests gui/undo_test.cpp)

# Where the windows go on the screens of the test platform.
kwe_gui_test(kwe_window_placement_tests gui/window_placement_test.cpp)

# The map-parts tool's shapes, the selection, the clipboard and the moves.
kwe_gui_test(kwe_shapes_tests gui/shapes_test.cpp)
kwe_gui_test(kwe_selection_tests gui/selection_test.cpp)
kwe_gui_test(kwe_area_history_tests gui/area_history_test.cpp)
