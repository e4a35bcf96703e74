# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# One case of the ban on the programs' ways past the PC: a program's source, with one use of a
# banned name added, compiled by the very command that the build compiles the source with
# (from the build's compile database). The compiler must refuse it, with the banned name's
# error at the added line, naming the PC's call (forbidden_name_cases.cmake). A control case
# (CASE=control) adds what must stay allowed instead: every standard header that a program may
# include, and names that look like banned ones but are not their calls; it must build. Run as
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -DCASE=NAME|control [-DSOURCE=...]
# -P this-file.
cmake_minimum_required(VERSION 3.25)

if(CASE STREQUAL "control")
  set(label control-${SOURCE})
  # Every C++20 header of the standard library but those of files, streams on the console,
  # clocks and threads, which meet a banned name as they are read.
  set(headers algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv
    cinttypes climits clocale cmath codecvt compare complex concepts csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution
    forward_list functional initializer_list iomanip ios iosfwd istream iterator latch limits
    list locale map memory new numbers numeric optional ostream queue random ratio regex
    scoped_allocator set source_location span sstream stack stdexcept streambuf string
    string_view syncstream system_error tuple type_traits typeindex typeinfo unordered_map
    unordered_set utility valarray variant vector version)
  set(before "")
  foreach(header ${headers})
    string(APPEND before "#include <${header}>\n")
  endforeach()
  # The algorithm remove (with and without a policy), and variables with a banned call's name.
  set(use "std::vector<int> v{1, 0, 2}
  v.erase(std::remove(v.begin(), v.end(), 0), v.end())
  v.erase(std::remove(std::execution::seq, v.begin(), v.end(), 2), v.end())
  const int time = 1, clock = 2, signal = 3
  return time + clock + signal + static_cast<int>(v.size())")
  string(REPLACE "\n" ";\n" use "${use}")
else()
  include(${CMAKE_CURRENT_LIST_DIR}/forbidden_name_cases.cmake)
  foreach(row ${forbidden_name_cases})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    if(name STREQUAL CASE)
      list(GET fields 1 SOURCE)
      list(GET fields 2 call)
      list(GET fields 3 use)
      break()
    endif()
  endforeach()
  if(NOT name STREQUAL CASE)
    message(FATAL_ERROR "no case ${CASE} in forbidden_name_cases.cmake")
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9_]+" "-" label "${CASE}")
  set(before "")
  set(use "${use};\n  return 0")
endif()

# The source's compile command, as the build runs it.
file(READ ${BUILD_DIR}/compile_commands.json database)
string(FIND "${database}" "\"file\": \"${SOURCE_DIR}/${SOURCE}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} is not in ${BUILD_DIR}/compile_commands.json")
endif()
string(SUBSTRING "${database}" 0 ${at} entry)
string(FIND "${entry}" "\"command\": \"" start REVERSE)
math(EXPR start "${start} + 12")
string(SUBSTRING "${entry}" ${start} -1 entry)
string(REGEX MATCH "^([^\"\\]|\\\\.)*" command "${entry}")
string(REPLACE "\\\"" "\"" command "${command}")
string(REPLACE "\\\\" "\\" command "${command}")
separate_arguments(arguments UNIX_COMMAND "${command}")

# The source with the use added, the use's first line the case file's fourth.
file(MAKE_DIRECTORY ${WORK_DIR})
set(case_file ${WORK_DIR}/${label}.cpp)
file(WRITE ${case_file} "${before}#include \"${SOURCE_DIR}/${SOURCE}\"
namespace {
[[maybe_unused]] int UseOfTheCase() {
  ${use};
}
}  // namespace
")
string(REGEX MATCHALL "\n" lines "${before}")
list(LENGTH lines use_line)
math(EXPR use_line "${use_line} + 4")

# The same command on the case file, into an object of its own.
set(command_line "")
set(next "")
foreach(argument ${arguments})
  if(next STREQUAL "output")
    set(argument ${WORK_DIR}/${label}.o)
  elseif(argument STREQUAL "${SOURCE_DIR}/${SOURCE}")
    set(argument ${case_file})
  endif()
  set(next "")
  if(argument STREQUAL "-o")
    set(next "output")
  endif()
  list(APPEND command_line "${argument}")
endforeach()
execute_process(COMMAND ${command_line} WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(CASE STREQUAL "control")
  if(NOT status EQUAL 0 OR out MATCHES "not in a program")
    message(FATAL_ERROR "${SOURCE} with what a program may use does not build:\n${out}")
  endif()
  return()
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" name_pattern "${CASE}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" call_pattern "${call}")
set(expected "${case_file}:${use_line}:[0-9]+: error: ${name_pattern}: not in a program; [^\n]*${call_pattern}")
if(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} builds with ${use}:\n${out}")
elseif(NOT out MATCHES "${expected}")
  message(FATAL_ERROR "${SOURCE} with ${use} fails to build, but not with the error of ${CASE} "
    "at line ${use_line} that names ${call}:\n${out}")
endif()
