# What a reader gets from `cmake --install` and from the Debian package besides the two
# programs and their data files (installed by their own folders): the launcher, the manual
# pages, the desktop entries with their icon, and the package itself.
#
#   cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr && cmake --build --preset release
#   cd build/release && cpack -G DEB
#
# The programs find their data files in the data directory of the prefix they were built for,
# so the package installs under that same prefix.

set(ZV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ZV_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

if(TARGET zorbvelk)
  install(TARGETS zorbvelk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Manual pages, with the version and the data directory filled in, compressed as Debian keeps
# them when gzip is at hand.
find_program(ZV_GZIP gzip)
set(ZV_MAN_PAGES)
foreach(page zorbvelk roamer zvkcover)
  set(page_file ${ZV_PACKAGING_OUT}/man/${page}.6)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.6 ${page_file} @ONLY)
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
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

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
  install(FILES ${ZV_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
endif()

# The Debian package: `cpack -G DEB` in a build directory.
set(CPACK_PACKAGE_NAME zorbvelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZORB VELK")
set(CPACK_PACKAGE_CONTACT "ZORB VELK maintainers <maintainers@zorbvelk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "issue #1 of an electronic magazine of the early 1990s")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description; CPack puts the summary line before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The two programs of the issue as they ran on a PC with DOS and a VGA adapter,
pixel for pixel and key for key, on a small model of that PC: zvkcover, the
animated cover with its credits screen, and roamer, a tile-map walker.
zorbvelk reads the issue the way its readers did, the cover and then the
walker. All three run in a window or headless, driven by a script.")
# The dependencies come from the libraries the executables link (SDL2, libpng and the C and
# C++ run-time libraries), read by dpkg-shlibdeps; without it, the same list by hand.
find_program(ZV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(ZV_DEB_DEPENDS "libc6, libgcc-s1, libstdc++6, libpng16-16")
  if(ZV_WINDOW)
    string(APPEND ZV_DEB_DEPENDS ", libsdl2-2.0-0")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZV_DEB_DEPENDS}")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${ZV_PACKAGING_DIR}/cpack_project_config.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
