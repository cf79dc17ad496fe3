# Tests of the equipment browser, its Info box, Search and Insert, through the headless screen.
tromek_add_test(tromek_equipment_dialog_tests
    SOURCES
        ${CMAKE_SOURCE_DIR}/tests/equipment/browser_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/equipment/equip_info_box_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/equipment/equip_search_dialog_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/equipment/equip_insert_dialog_test.cpp
    LIBS tromek_equipment_dialogs tromek_ui_headless
)
