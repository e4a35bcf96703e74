# Every file of walker/ and cover/ but their main.cpp includes only the C++ standard library,
# its own program's headers and the PC's headers (pc/pc.h and the parts it is made of):
# nothing of host/, no SDL, no host (POSIX or C) header, nothing of the host side
# (the machine, its clock, the runner, the common main, the quit signals), nothing of the other
# program. Run as cmake -DSOURCE_DIR=... -P this-file.
cmake_minimum_required(VERSION 3.25)

set(pc_headers
  pc/console_fonts.h
  pc/dos.h
  pc/keyboard.h
  pc/pc.h
  pc/program_spec.h
  pc/scanout.h
  pc/startup.h
  pc/text_console.h
  pc/vga.h
  pc/vga_registers.h
  pc/video_bios.h)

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
        if(CMAKE_MATCH_1 MATCHES "[./]")
          list(APPEND faults "${file}: ${target} is not a C++ standard header")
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
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The programs reach past the PC:\n  ${text}")
endif()
