# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Included by tools/CMakeLists.txt in a cross build: what the build runs is built for the build
# machine, by a native headless build of this same source tree beside the cross build, and
# imported here: the tools under their usual names, so the rules that run them (the console
# fonts, the data files) stay as they are; the cover and the icon maker as zv_host_zvkcover and
# zv_host_make_icon, which make the page's icons from the cover's first frame as the desktop
# icon is made.
include(ExternalProject)

set(ZV_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-native)
set(ZV_HOST_TOOL_NAMES embed_console_fonts embed_files make_font7x7 make_plaspic)
set(ZV_HOST_TOOL_FILES)
foreach(name ${ZV_HOST_TOOL_NAMES})
  list(APPEND ZV_HOST_TOOL_FILES ${ZV_HOST_TOOLS_DIR}/tools/${name})
endforeach()
set(ZV_HOST_ZVKCOVER ${ZV_HOST_TOOLS_DIR}/zvkcover)
set(ZV_HOST_MAKE_ICON ${ZV_HOST_TOOLS_DIR}/make_icon)
# A Windows build's tests compare its programs under Wine with these, headless.
set(ZV_HOST_PROGRAMS zvkcover)
if(WIN32)
  list(APPEND ZV_HOST_PROGRAMS roamer zorbvelk)
endif()

# The native programs write videos where the cross build's are compared with theirs (Windows);
# the browser's build needs no FFmpeg on the machine.
set(ZV_HOST_VIDEO OFF)
if(WIN32)
  set(ZV_HOST_VIDEO ON)
endif()

ExternalProject_Add(zv_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ZV_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZV_WINDOW=OFF -DZV_TESTS=OFF -DZV_BENCH=OFF
             -DZV_VIDEO=${ZV_HOST_VIDEO}
             -DZV_CONSOLE_FONT_DIR=${ZV_CONSOLE_FONT_DIR}
  # The native compiler, whatever the cross build's environment says.
  CMAKE_CACHE_ARGS -DCMAKE_C_COMPILER:FILEPATH=cc -DCMAKE_CXX_COMPILER:FILEPATH=c++
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
                --target ${ZV_HOST_TOOL_NAMES} ${ZV_HOST_PROGRAMS} zv_data make_icon
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${ZV_HOST_TOOL_FILES} ${ZV_HOST_ZVKCOVER} ${ZV_HOST_MAKE_ICON}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

foreach(name ${ZV_HOST_TOOL_NAMES})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${ZV_HOST_TOOLS_DIR}/tools/${name})
  add_dependencies(${name} zv_host_tools)
endforeach()
foreach(name zvkcover make_icon)
  add_executable(zv_host_${name} IMPORTED GLOBAL)
  set_target_properties(zv_host_${name} PROPERTIES IMPORTED_LOCATION ${ZV_HOST_TOOLS_DIR}/${name})
  add_dependencies(zv_host_${name} zv_host_tools)
endforeach()
