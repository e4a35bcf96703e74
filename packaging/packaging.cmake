# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What a reader gets from `cmake --install` besides the two programs and their data files
# (installed by their own folders): the launcher, the manual pages, the desktop entries with
# their icon, and the AppStream metainfo. The Debian package (debian/) is built from the same
# rules in the games layout:
#
#   -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games
#
# which puts the programs in /usr/games and their data files in /usr/share/games/zorbvelk; the
# manual pages, desktop entries, icon and metainfo stay under the data root (/usr/share), where
# the desktop looks for them. The programs find their data files relative to their own place in
# either layout, so the tree works under any prefix it is installed to.

set(ZV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ZV_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

if(TARGET zorbvelk)
  install(TARGETS zorbvelk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Manual pages: the sources read as they are with `man -l`; the build's copies name the version
# being built in their title line, and are compressed as Debian keeps them when gzip is at hand.
find_program(ZV_GZIP gzip)
set(ZV_MAN_PAGES)
foreach(page zorbvelk roamer zvkcover)
  set(page_source ${PROJECT_SOURCE_DIR}/man/${page}.6)
  set(page_file ${ZV_PACKAGING_OUT}/man/${page}.6)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_source})
  file(READ ${page_source} page_text)
  string(REGEX REPLACE "\"zorbvelk [0-9][0-9.]*\"" "\"zorbvelk ${PROJECT_VERSION}\"" page_text
         "${page_text}")
  file(WRITE ${page_file}.new "${page_text}")
  configure_file(${page_file}.new ${page_file} COPYONLY)
  file(REMOVE ${page_file}.new)
  if(ZV_GZIP)
    add_custom_command(
      OUTPUT ${page_file}.gz
      COMMAND ${ZV_GZIP} -9nkf ${page_file}
      DEPENDS ${page_file}
      COMMENT "Compressing the manual page ${page}(6)"
      VERBATIM)
    list(APPEND ZV_MAN_PAGES ${page_file}.gz)
  else()
    list(APPEND ZV_MAN_PAGES ${page_file})
  endif()
endforeach()
add_custom_target(zv_man_pages ALL DEPENDS ${ZV_MAN_PAGES})
install(FILES ${ZV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES
  ${ZV_PACKAGING_DIR}/zorbvelk.desktop
  ${ZV_PACKAGING_DIR}/roamer.desktop
  ${ZV_PACKAGING_DIR}/zvkcover.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

# Installed under the name of the component id it holds, as AppStream asks.
install(FILES ${ZV_PACKAGING_DIR}/zorbvelk.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
  RENAME invalid.zorbvelk.zorbvelk.metainfo.xml)

# The icon is the cover's first frame, shot headless by the cover itself (which finds its data
# files beside itself): the 153x153 square around the title panel at its upper left, shrunk to 64x64.
# The cover's two waits are ended by Escape so that it ends normally.
if(TARGET zvkcover AND TARGET zv_data AND NOT CMAKE_CROSSCOMPILING)
  find_package(PNG REQUIRED)
  add_executable(make_icon ${ZV_PACKAGING_DIR}/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE PNG::PNG zv_warnings)

  set(ZV_COVER_SHOT ${ZV_PACKAGING_OUT}/cover-first-frame.png)
  set(ZV_ICON ${ZV_PACKAGING_OUT}/zorbvelk.png)
  add_custom_command(
    OUTPUT ${ZV_COVER_SHOT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_PACKAGING_OUT}
    COMMAND zvkcover --headless --script shot:cover-first-frame.png,esc,esc -- 0
    WORKING_DIRECTORY ${ZV_PACKAGING_OUT}
    DEPENDS zvkcover zv_data
    COMMENT "Shooting the cover's first frame for the icon"
    VERBATIM)
  add_custom_command(
    OUTPUT ${ZV_ICON}
    COMMAND make_icon ${ZV_COVER_SHOT} ${ZV_ICON} 1 1 153 64
    DEPENDS make_icon ${ZV_COVER_SHOT}
    COMMENT "Making the 64x64 icon from the cover's first frame"
    VERBATIM)
  add_custom_target(zv_icon ALL DEPENDS ${ZV_ICON})
  install(FILES ${ZV_ICON} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/64x64/apps)
endif()

# zv_installed: every file that the install takes from the build, the programs and their data
# files among them; what `./quickstart run` builds, so that `cmake --install` can follow it.
# The install's first step (the top CMakeLists.txt) checks the same list and names what is
# missing before it copies anything.
set(ZV_INSTALLED_TARGETS)
set(ZV_INSTALLED_FILES ${ZV_DATA_FILES} ${ZV_MAN_PAGES})
foreach(target zorbvelk zvkcover roamer)
  if(TARGET ${target})
    list(APPEND ZV_INSTALLED_TARGETS ${target})
    list(APPEND ZV_INSTALLED_FILES $<TARGET_FILE:${target}>)
  endif()
endforeach()
if(TARGET zv_icon)
  list(APPEND ZV_INSTALLED_TARGETS zv_icon)
  list(APPEND ZV_INSTALLED_FILES ${ZV_ICON})
endif()
add_custom_target(zv_installed DEPENDS ${ZV_INSTALLED_TARGETS} zv_data zv_man_pages)
string(CONCAT ZV_INSTALL_CHECK [=[
# Written by packaging/packaging.cmake: the install stops before it copies a file when the build
# lacks one that it installs.
set(missing)
foreach(file IN ITEMS "]=] "$<JOIN:${ZV_INSTALLED_FILES},\" \">" [=[")
  if(NOT EXISTS "${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing_lines)
  message(FATAL_ERROR "the build lacks files that the install takes from it; nothing was "
    "installed. Build them first: cmake --build ]=] "${PROJECT_BINARY_DIR}" [=[ --target "
    "zv_installed (or the whole build). Missing:\n  ${missing_lines}")
endif()
]=])
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/install_check.cmake CONTENT "${ZV_INSTALL_CHECK}")
