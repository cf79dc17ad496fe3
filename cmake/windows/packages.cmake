# The libraries the Windows build takes from the build machine. CLI11 and nlohmann's JSON are
# header-only: their headers are Debian's, reached through an include root that holds them alone,
# so that no Linux system header can shadow one of mingw-w64's. GoogleTest is built from Debian's
# source for the target.
if(CMAKE_VERSION VERSION_LESS 3.24)
    message(FATAL_ERROR "The Windows build needs CMake 3.24 or later")
endif()
set(TROMEK_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TROMEK_HOST_HEADERS})
foreach(folder CLI nlohmann)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh windows")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${TROMEK_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${TROMEK_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TROMEK_HOST_HEADERS})

if(TROMEK_TESTS)
    set(TROMEK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TROMEK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# find_package() of each of them finds the targets above: a package configuration in CMake's
# redirection folder is taken before any other.
foreach(package cli11 nlohmann_json gtest)
    file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config.cmake
         "# Defined by cmake/windows/packages.cmake.\n")
endforeach()

# Windows' headers without the rarely used parts and without min and max macros; localtime_r
# and gmtime_r from mingw-w64's time.h.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _POSIX_THREAD_SAFE_FUNCTIONS)

# The manifest, linked into every program as its resource.
set(TROMEK_MANIFEST_OBJECT ${CMAKE_BINARY_DIR}/tromek-manifest.o)
file(WRITE ${CMAKE_BINARY_DIR}/tromek-manifest.rc
     "1 24 \"${CMAKE_CURRENT_LIST_DIR}/tromek.manifest\"\n")
execute_process(COMMAND ${CMAKE_RC_COMPILER} ${CMAKE_BINARY_DIR}/tromek-manifest.rc
                        -O coff -o ${TROMEK_MANIFEST_OBJECT}
                RESULT_VARIABLE manifest_failed)
if(manifest_failed)
    message(FATAL_ERROR "windres could not compile the manifest")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tromek.manifest)
set(CMAKE_CXX_STANDARD_LIBRARIES "${TROMEK_MANIFEST_OBJECT} ${CMAKE_CXX_STANDARD_LIBRARIES}")

# The tests run under wine in a prefix of the build's own.
set(TROMEK_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(TROMEK_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${TROMEK_WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TROMEK_WINE_RUN})
