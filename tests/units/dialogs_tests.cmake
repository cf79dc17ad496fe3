# Tests of the units dialogs, through the headless backend.
tromek_add_test(tromek_units_dialog_tests
    SOURCES
        ${CMAKE_SOURCE_DIR}/tests/units/num_input_line_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/units/select_unit_dialog_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/units/unit_edit_dialog_test.cpp
    LIBS tromek_units_dialogs tromek_ui_headless tromek_save_builder
)
