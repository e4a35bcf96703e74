# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Link settings of a program built for the browser (included by host/web/CMakeLists.txt when
# the compiler is Emscripten's).
#
# zv_web_program(TARGET FACTORY) makes TARGET a module that the page creates with
# FACTORY(moduleObject): Asyncify so the straight-line program can wait at its idle points with
# a stack deep enough for the cover's waits; the program's end reported through Module.onExit.
# No file system of Emscripten's: the module's files are its own (its data files as C++ data,
# its shots kept in memory), its standard output and error go to the page's print and printErr,
# and the page calls its exports directly or with ccall.
option(ZV_WEB_SINGLE_FILE
  "Browser build: each program one .js file with its WebAssembly inside, so that the page also runs from a file:// folder"
  OFF)

function(zv_web_program target factory)
  target_link_options(${target} PRIVATE
    -sASYNCIFY=1
    "-sASYNCIFY_ONLY=@${PROJECT_SOURCE_DIR}/web/asyncify_only.json"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sMODULARIZE=1
    -sEXPORT_NAME=${factory}
    -sEXIT_RUNTIME=1
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    # The page starts each instance's main itself (noInitialRun, callMain), once it knows that
    # the address names a program of the issue.
    -sEXPORTED_RUNTIME_METHODS=ccall,callMain
    # Binaryen's optimiser would inline every function that has one caller, however large,
    # undoing the C++'s noinline: the cold parts of main, of the run and of the cover (option
    # parsing, the script's reading, the credits) would be compiled with them, at their first
    # call, on the way to the first frame.
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100
    # The smaller of Emscripten's allocators: the programs allocate little once running, and
    # dlmalloc's 6 KB of code was compiled on the way to the first frame (bench/web_lazy_compile.sh:
    # 72.2 KB before it, 66.3 KB after; the cover's main thread share beside the canvas floor
    # unchanged, 0.30 against 0.33 of the floor's).
    -sMALLOC=emmalloc
    "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/async_exit_code.js"
    -sINCOMING_MODULE_JS_API=arguments,noInitialRun,canvas,onExit,onAbort,print,printErr,onRuntimeInitialized,locateFile,preRun,onFrame,onTitle,onProgram,onProgramEnd,onScreenText,instantiateWasm,zvKeys,zvClose,zvPads,onPadGuide)
  if(ZV_WEB_SINGLE_FILE)
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
  endif()
  # Emscripten 3.1.6's JavaScript tools need Debian's node modules (acorn) at link time,
  # however the build is started.
  set_target_properties(${target} PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/async_exit_code.js ${PROJECT_SOURCE_DIR}/web/asyncify_only.json)
  zv_web_site_add(${target})
endfunction()

# The site a reader downloads, in one folder: the page of web/, its manifest and icons, the
# programs' modules (each program adds its own, see zv_web_site_add) and the service worker
# that keeps all of them for reading offline. Building zv_web_page builds the whole site.
set(ZV_WEB_SITE_DIR ${PROJECT_BINARY_DIR}/site)
# The page's script, issue.js, joined from its parts in the order in which it runs them: each
# a plain script that adds its part to one namespace object, as a page opened from a file://
# folder may load no modules; start.js, the last, starts the module with them. One file loads
# faster than nine (bench/web_first_frame.sh).
set(ZV_WEB_SCRIPTS notice.js picture.js screen_text.js keys.js touch.js gamepads.js record.js
  offline.js start.js)
list(TRANSFORM ZV_WEB_SCRIPTS PREPEND ${PROJECT_SOURCE_DIR}/web/)
set(ZV_WEB_SCRIPT ${PROJECT_BINARY_DIR}/web-page/issue.js)
add_custom_command(
  OUTPUT ${ZV_WEB_SCRIPT}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ZV_WEB_SCRIPT} "-DSCRIPTS=$<JOIN:${ZV_WEB_SCRIPTS},|>"
          -P ${PROJECT_SOURCE_DIR}/web/join_scripts.cmake
  DEPENDS ${ZV_WEB_SCRIPTS} ${PROJECT_SOURCE_DIR}/web/join_scripts.cmake
  COMMENT "Joining the page's scripts into issue.js"
  VERBATIM)
set(ZV_WEB_PAGE_FILES
  ${ZV_WEB_SCRIPT}
  ${PROJECT_SOURCE_DIR}/web/issue.css
  ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)

# The page. Where the module's WebAssembly is a file of its own, the page's head fetches and
# compiles it at once (web/wasm_early.js), while the scripts load.
if(ZV_WEB_SINGLE_FILE)
  set(ZV_WEB_WASM_EARLY "")
else()
  # The preload lets the browser's first look over the page ask for the WebAssembly with the
  # stylesheet and the scripts; the script then takes that response.
  file(READ ${PROJECT_SOURCE_DIR}/web/wasm_early.js ZV_WEB_WASM_EARLY)
  set(ZV_WEB_WASM_EARLY "<link rel=\"preload\" href=\"zorbvelk.wasm\" as=\"fetch\" crossorigin>\n<script>\n${ZV_WEB_WASM_EARLY}</script>\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${ZV_WEB_SITE_DIR}/index.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/wasm_early.js)

# The icons as the desktop icon is made (packaging/packaging.cmake), by the native build's cover
# and icon maker: the cover's first frame, its 153x153 square at the upper left, at 192 and
# 512 pixels.
set(ZV_WEB_ICON_DIR ${PROJECT_BINARY_DIR}/web-icons)
set(ZV_WEB_ICONS ${ZV_WEB_ICON_DIR}/icon-192.png ${ZV_WEB_ICON_DIR}/icon-512.png)
add_custom_command(
  OUTPUT ${ZV_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_WEB_ICON_DIR}
  COMMAND zv_host_zvkcover --headless --script shot:cover-first-frame.png,esc,esc -- 0
  COMMAND zv_host_make_icon cover-first-frame.png icon-192.png 1 1 153 192
  COMMAND zv_host_make_icon cover-first-frame.png icon-512.png 1 1 153 512
  WORKING_DIRECTORY ${ZV_WEB_ICON_DIR}
  DEPENDS zv_host_zvkcover zv_host_make_icon $<TARGET_FILE:zv_host_zvkcover>
          $<TARGET_FILE:zv_host_make_icon>
  COMMENT "Making the page's icons from the cover's first frame"
  VERBATIM)

# The service worker's list of files: the page's, the icons and the modules; its cache is named
# by the project's version and a digest of those files, so that each new build replaces it.
add_custom_target(zv_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZV_WEB_PAGE_FILES} ${ZV_WEB_ICONS}
          ${ZV_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZV_WEB_SITE_DIR} -DVERSION=${PROJECT_VERSION}
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service_worker.js
          "-DFILES=$<JOIN:$<TARGET_PROPERTY:zv_web_page,ZV_WEB_SITE_FILES>,|>"
          -P ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
  DEPENDS ${ZV_WEB_ICONS} ${ZV_WEB_SCRIPT}
  SOURCES ${ZV_WEB_SCRIPTS} ${PROJECT_SOURCE_DIR}/web/issue.css
          ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/service_worker.js
          ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
          ${PROJECT_SOURCE_DIR}/web/join_scripts.cmake
  COMMENT "The page, its icons and its service worker into site/"
  VERBATIM)

# The page's source beside it, which the page links: a download, so not in the worker's list.
include(${PROJECT_SOURCE_DIR}/packaging/source_archive.cmake)
zv_source_archive(zv_web_source ${ZV_WEB_SITE_DIR}/zorbvelk-source.tar.gz)
add_dependencies(zv_web_page zv_web_source)

set(ZV_WEB_SITE_FILES index.html)
foreach(file ${ZV_WEB_PAGE_FILES} ${ZV_WEB_ICONS})
  get_filename_component(name ${file} NAME)
  list(APPEND ZV_WEB_SITE_FILES ${name})
endforeach()
set_property(TARGET zv_web_page PROPERTY ZV_WEB_SITE_FILES ${ZV_WEB_SITE_FILES})

# A program's module joins the site (and the service worker's list); the page is built after it.
function(zv_web_site_add target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/site
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${PROJECT_BINARY_DIR}/site
    VERBATIM)
  set_property(TARGET zv_web_page APPEND PROPERTY ZV_WEB_SITE_FILES ${target}.js)
  if(NOT ZV_WEB_SINGLE_FILE)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
        $<TARGET_FILE_DIR:${target}>/${target}.wasm ${PROJECT_BINARY_DIR}/site
      VERBATIM)
    set_property(TARGET zv_web_page APPEND PROPERTY ZV_WEB_SITE_FILES ${target}.wasm)
  endif()
  add_dependencies(zv_web_page ${target})
endfunction()
