# Equipment dialogs: the browser with its Info box, Search and Insert.
add_library(tromek_equipment_dialogs STATIC
    ${CMAKE_SOURCE_DIR}/src/equipment/equip_browser.cpp
    ${CMAKE_SOURCE_DIR}/src/equipment/equip_info_box.cpp
    ${CMAKE_SOURCE_DIR}/src/equipment/equip_insert.cpp
    ${CMAKE_SOURCE_DIR}/src/equipment/equip_search.cpp
    ${CMAKE_SOURCE_DIR}/src/equipment/equip_target.cpp
)
target_link_libraries(tromek_equipment_dialogs PUBLIC tromek_ui tromek_equipment_model)
