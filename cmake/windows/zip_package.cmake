# `cpack -G ZIP` in the Windows build makes tromek-VERSION-win64.zip: the program, the README
# and the keys as text, side by side in one folder, to unpack wherever the user likes.
add_executable(make_keys_text ${CMAKE_SOURCE_DIR}/tools/make_keys_text.cpp)
target_link_libraries(make_keys_text PRIVATE tromek_app_model)
set(TROMEK_KEYS_TEXT ${CMAKE_BINARY_DIR}/KEYS.txt)
# Run under wine, the build's emulator.
add_custom_command(OUTPUT ${TROMEK_KEYS_TEXT}
    COMMAND make_keys_text ${TROMEK_KEYS_TEXT}
    DEPENDS make_keys_text
    COMMENT "Writing the keys as text")
add_custom_target(keys_text ALL DEPENDS ${TROMEK_KEYS_TEXT})

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
install(FILES ${TROMEK_KEYS_TEXT} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tromek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tromek-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
