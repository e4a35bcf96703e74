# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# cmake -DOUTPUT=FILE -DSCRIPTS=a.js|b.js|... -P join_scripts.cmake
# Writes FILE: the page's scripts one after the other, in the order given, so that the page
# loads its script in one file, as fast as when it was one file; each part keeps its own
# closure. The file is written only when it changes.
foreach(var OUTPUT SCRIPTS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "join_scripts.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(joined "")
foreach(script ${scripts})
  file(READ "${script}" text)
  if(NOT joined STREQUAL "")
    string(APPEND joined "\n")
  endif()
  string(APPEND joined "${text}")
endforeach()
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL joined)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${joined}")
