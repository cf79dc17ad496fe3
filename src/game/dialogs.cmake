# Game file (dialogs): the Edit Game dialog.
add_library(tromek_game_dialogs STATIC
    ${CMAKE_SOURCE_DIR}/src/game/edit_game_dialog.cpp
)
target_link_libraries(tromek_game_dialogs
    PUBLIC tromek_ui tromek_units_dialogs tromek_game_model tromek_base)
