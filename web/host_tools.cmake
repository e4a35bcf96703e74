# Included by tools/CMakeLists.txt in a cross build: the tools are built for the build machine
# in a tree of their own and imported here under their usual names, so the rules that run them
# (the console fonts, the data files) stay as they are.
include(ExternalProject)

set(ZV_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(ZV_HOST_TOOL_NAMES embed_console_fonts make_font7x7 make_plaspic)
set(ZV_HOST_TOOL_FILES)
foreach(name ${ZV_HOST_TOOL_NAMES})
  list(APPEND ZV_HOST_TOOL_FILES ${ZV_HOST_TOOLS_DIR}/tools/${name})
endforeach()

ExternalProject_Add(zv_host_tools
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/host_tools
  BINARY_DIR ${ZV_HOST_TOOLS_DIR}
  CMAKE_ARGS -DZV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release
             -DZV_CONSOLE_FONT_DIR=${ZV_CONSOLE_FONT_DIR}
  # The native compiler, whatever the cross build's environment says.
  CMAKE_CACHE_ARGS -DCMAKE_C_COMPILER:FILEPATH=cc -DCMAKE_CXX_COMPILER:FILEPATH=c++
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${ZV_HOST_TOOL_NAMES}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${ZV_HOST_TOOL_FILES}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

foreach(name ${ZV_HOST_TOOL_NAMES})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${ZV_HOST_TOOLS_DIR}/tools/${name})
  add_dependencies(${name} zv_host_tools)
endforeach()
