# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# No file of pc/ or launcher/ includes a header of the Windows API: the PC's Windows side
# (pc/host_file_windows.cpp) uses the C library's calls alone, and everything else of Windows is
# the host's (host/host_system_windows.cpp, SDL). The programs are held to less still
# (programs_include_only_the_pc.cmake). Run as cmake -DSOURCE_DIR=... -P this-file.
cmake_minimum_required(VERSION 3.25)

set(faults "")
foreach(folder pc launcher)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      string(TOLOWER "${line}" line)
      if(line MATCHES "[<\"/](windows|windef|winbase|winnt|winuser|wincon|winerror|winsock2?|ws2tcpip|shellapi|processenv|fileapi|consoleapi|handleapi|synchapi|sysinfoapi)\\.h[>\"]")
        list(APPEND faults "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A header of the Windows API outside the host:\n  ${text}")
endif()
