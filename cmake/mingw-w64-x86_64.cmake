# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix, GCC 12).
# The posix flavour of the compiler is the one whose C++ runtime has std::thread and the other
# threading parts of C++20; the win32 flavour lacks them.
#
# The libraries for Windows (SDL2, libpng, zlib) are not the build machine's: tools/windows_deps.sh
# builds them from Debian's source packages into ZV_WINDOWS_DEPS, which find_package searches
# alone, so that no header or library of the build machine can slip into a Windows program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZV_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZV_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZV_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT ZV_WINDOWS_DEPS)
  set(ZV_WINDOWS_DEPS "$ENV{ZV_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${ZV_MINGW_TRIPLET} ${ZV_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests run what this compiler makes under Wine.
find_program(ZV_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZV_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZV_WINE64})
endif()

# Each program is one file: the C and C++ runtimes and the POSIX threads library linked in, so
# that no DLL beside Windows' own is needed. The symbols are left out (-s): two fifths of the file,
# and no Windows debugger would read GCC's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
