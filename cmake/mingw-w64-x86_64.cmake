# Cross-building the Windows program with Debian's mingw-w64: 64-bit, the posix thread model
# (std::thread and std::mutex without a helper library), and the C and C++ runtimes linked in, so
# that tromek.exe needs only the DLLs every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TROMEK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TROMEK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TROMEK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TROMEK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TROMEK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# winpthread too, which libstdc++'s posix threads need: -static takes the static archive of
# every library the link names.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The program sits in the zip's folder itself, beside its README.
set(CMAKE_INSTALL_BINDIR . CACHE STRING "Where the program is installed")

