# Tests of the Edit Game dialog, driven through the headless backend on built save files.
tromek_add_test(tromek_game_dialog_tests
    SOURCES
        ${CMAKE_SOURCE_DIR}/tests/game/edit_game_dialog_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/game/records_differ_test.cpp
    LIBS tromek_game_dialogs tromek_ui_headless tromek_save_builder
)
