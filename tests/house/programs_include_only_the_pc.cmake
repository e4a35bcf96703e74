# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every file of walker/ and cover/ but their main.cpp includes only the C++ standard library,
# its own program's headers and the PC's headers (pc/pc.h and the parts it is made of):
# nothing of host/, no SDL, no host (POSIX or C) header, nothing of the host side
# (the machine, its clock, the runner, the common main, the quit signals), nothing of the other
# program. Of the standard library it refuses what reaches the host behind the PC's back: the
# headers of files, streams, time, threads and signals, and <cstdlib>'s exit, getenv and
# system; each refusal names the PC's call that does the job instead. Run as
# cmake -DSOURCE_DIR=... -P this-file.
cmake_minimum_required(VERSION 3.25)

set(pc_headers
  pc/console_fonts.h
  pc/dos.h
  pc/heap.h
  pc/keyboard.h
  pc/pc.h
  pc/program_end.h
  pc/program_spec.h
  pc/scanout.h
  pc/startup.h
  pc/text_console.h
  pc/vga.h
  pc/vga_registers.h
  pc/video_bios.h)

# The standard headers that reach the host, each with what a program uses instead.
set(refused_headers fstream iostream cstdio chrono thread ctime csignal)
set(instead_fstream "open, read and close files through DOS: pc.dos().Open, Read and Close")
set(instead_iostream "write to the screen through pc.console() or pc.bios(), to standard output \
through pc.dos().ConsoleOut, and read keys through pc.WaitKey or pc.dos().ReadKeyNoEcho")
set(instead_cstdio "write through pc.console() or pc.dos().ConsoleOut, read files through \
pc.dos().Open, Read and Close, and format numbers with <charconv>")
set(instead_chrono "read the time of day through pc.dos().GetTime(), and let time pass at the \
idle points pc.PeekWhileWaiting and pc.WaitKey")
set(instead_thread "wait at the idle points pc.PeekWhileWaiting and pc.WaitKey")
set(instead_ctime "read the time of day through pc.dos().GetTime()")
set(instead_csignal "see Ctrl-Break through pc.dos().BreakChecking() and \
pc.keyboard().BreakFlag()")
# <cstdlib>'s calls that reach the host (exit in its three forms), each with its replacement.
set(refused_calls exit _Exit quick_exit getenv system)
set(instead_exit "end the program with pc.dos().Exit(code)")
set(instead__Exit "${instead_exit}")
set(instead_quick_exit "${instead_exit}")
set(instead_getenv "take the program's words from the command tail its main hands it")
set(instead_system "start no other program, and end this one with pc.dos().Exit(code)")
list(JOIN refused_calls "|" calls_pattern)

set(faults "")
foreach(program walker cover)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${program}/*.cpp ${SOURCE_DIR}/${program}/*.h)
  foreach(file ${files})
    if(file STREQUAL "${program}/main.cpp")
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      string(REGEX MATCH "include[ \t]*(<[^>]*>|\"[^\"]*\")" target "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(target MATCHES "^<([^>]*)>$")
        # The standard library's headers have no extension and no directory.
        set(name ${CMAKE_MATCH_1})
        if(name MATCHES "[./]")
          list(APPEND faults "${file}: ${target} is not a C++ standard header")
        elseif(name IN_LIST refused_headers)
          list(APPEND faults
            "${file}: ${target} reaches the host behind the PC's back: ${instead_${name}}")
        endif()
      elseif(target MATCHES "^\"([^\"]*)\"$")
        set(header ${CMAKE_MATCH_1})
        if(NOT header MATCHES "^${program}/" AND NOT header IN_LIST pc_headers)
          list(APPEND faults "${file}: \"${header}\" is neither ${program}'s own nor the PC's")
        endif()
      else()
        list(APPEND faults "${file}: an include of an unknown form: ${line}")
      endif()
    endforeach()
    # The calls, outside comments and string literals: a name that is not a member's (no . or
    # -> before it) followed by its opening parenthesis.
    file(STRINGS ${SOURCE_DIR}/${file} code)
    foreach(line ${code})
      string(REGEX REPLACE "\"([^\"\\]|\\.)*\"" "\"\"" line "${line}")
      string(REGEX REPLACE "//.*$" "" line "${line}")
      if(line MATCHES "(^|[^A-Za-z0-9_.>])(${calls_pattern})[ \t]*\\(")
        set(call ${CMAKE_MATCH_2})
        list(APPEND faults
          "${file}: ${call}() reaches the host behind the PC's back: ${instead_${call}}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The programs reach past the PC:\n  ${text}")
endif()
