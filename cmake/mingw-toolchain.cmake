# Shared part of the MinGW-w64 toolchain files: Debian's cross compilers with the POSIX thread
# model (std::thread and std::mutex need it), looking for libraries and headers only in the
# target's own root, never in the build machine's /usr.
# CMake packages are also looked for outside that root, so that a host program finds the
# framework's Windows package in the prefix named by CMAKE_PREFIX_PATH.
# Set MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR before including this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# A program built here may run on a machine that has none of MinGW's DLLs: the C and C++
# runtimes and winpthread go into the executable, so it imports only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
