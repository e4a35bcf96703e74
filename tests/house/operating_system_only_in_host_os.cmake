# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The operating system is reached through host/os/os.h alone: no source outside host/os/ tests
# which system it is built for (_WIN32, __linux__, __GLIBC__, __EMSCRIPTEN__ and the like, in an
# #if, #ifdef, #ifndef or #elif) or includes a header of the system's own (POSIX's <unistd.h>,
# <fcntl.h>, <sys/...>, <signal.h>, <pthread.h>, <dirent.h>, ..., Windows' <windows.h> and its
# parts, <io.h>, the browser toolkit's <emscripten.h>).
#
# host/sdl/ may do both, as the one place that sees SDL: a window differs from system to system
# in ways that are the window's, not the system's. host/web/ is the browser's module and includes
# the browser toolkit's headers, as host/sdl/ includes SDL's, and nothing else of a system.
#
# The sources scanned are those of the shipped programs and of what builds them: pc/, host/,
# walker/, cover/, launcher/, tools/ (the data files' generators, which run on the build's
# machine through the standard library alone) and packaging/. Not scanned: tests/, bench/ and
# fuzz/, which are native programs of the Linux machine that runs them and watch the shipped
# programs from outside, through what only the system gives (child processes, pipes, terminals,
# signals, mounts, the loader's hooks); no Windows or browser build has them.
#
# Run as cmake -DSOURCE_DIR=... -P this-file.
cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(folders pc host walker cover launcher tools packaging)

# The systems' macros, as a preprocessor conditional would test them.
set(platform_macros
  _WIN32 _WIN64 WIN32 __CYGWIN__ __MINGW32__ __MINGW64__ _MSC_VER
  __linux__ __linux linux __gnu_linux__ __GLIBC__ __ANDROID__
  __unix__ __unix unix _POSIX_VERSION __APPLE__ __MACH__ __FreeBSD__ __NetBSD__ __OpenBSD__
  __sun __EMSCRIPTEN__ __wasm__ __wasm32__)
list(JOIN platform_macros "|" macros_pattern)

# The systems' headers: POSIX's and the C libraries' beside the standard (without a directory),
# the ones under a system directory, and the Windows API's.
set(system_headers
  unistd.h fcntl.h poll.h signal.h csignal pthread.h dirent.h termios.h spawn.h dlfcn.h sched.h
  semaphore.h malloc.h pwd.h grp.h libgen.h glob.h utime.h netdb.h syslog.h
  io.h direct.h process.h conio.h share.h crtdbg.h
  windows.h windef.h winbase.h winnt.h winuser.h wincon.h winerror.h winsock.h winsock2.h
  ws2tcpip.h shellapi.h shlobj.h processenv.h fileapi.h consoleapi.h handleapi.h synchapi.h
  sysinfoapi.h
  emscripten.h)
set(system_directories sys netinet arpa mach emscripten)
list(JOIN system_directories "|" directories_pattern)

set(faults "")
foreach(folder ${folders})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.c
    ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.hpp)
  foreach(file ${files})
    if(file MATCHES "^host/(os|sdl)/")
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#")
    foreach(line ${lines})
      # A conditional's words, without its comment.
      string(REGEX REPLACE "(//|/\\*).*$" "" condition "${line}")
      if(condition MATCHES "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif|elifdef|elifndef)[ \t(!]"
         AND condition MATCHES "(^|[^A-Za-z0-9_])(${macros_pattern})([^A-Za-z0-9_]|$)")
        list(APPEND faults "${file}: ${line}: a test of the system, which host/os/ makes")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
        string(TOLOWER "${CMAKE_MATCH_1}" header)
        if(header IN_LIST system_headers OR header MATCHES "^(${directories_pattern})/")
          if(file MATCHES "^host/web/" AND header MATCHES "^emscripten(\\.h$|/)")
            continue()  # the browser's module and its toolkit
          endif()
          if(file STREQUAL "pc/forbidden_names.h" AND header STREQUAL "csignal")
            continue()  # read before its names are refused to the programs: they call none of it
          endif()
          list(APPEND faults
            "${file}: ${line}: a header of the system, which host/os/os.h stands for")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The operating system outside host/os/:\n  ${text}")
endif()
