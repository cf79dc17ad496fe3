# Units dialogs: the numeric input field, the unit selection dialog with its information pane,
# and the unit edit dialog.
add_library(tromek_units_dialogs STATIC
    ${CMAKE_SOURCE_DIR}/src/units/equip_input_line.cpp
    ${CMAKE_SOURCE_DIR}/src/units/num_input_line.cpp
    ${CMAKE_SOURCE_DIR}/src/units/select_unit_dialog.cpp
    ${CMAKE_SOURCE_DIR}/src/units/select_unit_state.cpp
    ${CMAKE_SOURCE_DIR}/src/units/unit_edit_dialog.cpp
    ${CMAKE_SOURCE_DIR}/src/units/unit_info_pane.cpp
)
target_link_libraries(tromek_units_dialogs PUBLIC tromek_ui tromek_units_model tromek_base)
# The unit edit dialog opens the equipment browser on its lines.
target_link_libraries(tromek_units_dialogs PUBLIC tromek_equipment_dialogs)
