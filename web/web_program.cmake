# Link settings of a program built for the browser (included by platform/CMakeLists.txt when
# the compiler is Emscripten's).
#
# zv_web_program(TARGET FACTORY [FILES file...]) makes TARGET a module that the page creates
# with FACTORY(moduleObject): Asyncify so the straight-line program can wait at its idle points
# with a stack deep enough for the cover's waits; the program's end reported through
# Module.onExit; the data files embedded, found in the program's current directory (/).
option(ZV_WEB_SINGLE_FILE
  "Browser build: each program one .js file with its WebAssembly inside, so that the page also runs from a file:// folder"
  OFF)

function(zv_web_program target factory)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  target_link_options(${target} PRIVATE
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sMODULARIZE=1
    -sEXPORT_NAME=${factory}
    -sEXIT_RUNTIME=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS
    "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/async_exit_code.js"
    -sINCOMING_MODULE_JS_API=arguments,canvas,onExit,onAbort,print,printErr,onRuntimeInitialized,locateFile,preRun,onFrame,onTitle,zvKeys,zvClose)
  if(ZV_WEB_SINGLE_FILE)
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
  endif()
  # Emscripten 3.1.6's JavaScript tools need Debian's node modules (acorn) at link time,
  # however the build is started.
  set_target_properties(${target} PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  foreach(file ${ARG_FILES})
    get_filename_component(name ${file} NAME)
    target_link_options(${target} PRIVATE "SHELL:--embed-file ${file}@/${name}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/async_exit_code.js)
  zv_web_site_add(${target})
  if(ARG_FILES)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_FILES})
    add_dependencies(${target} zv_data)
  endif()
endfunction()

# The site a reader downloads: the page of web/ and the programs' modules, in one folder.
set(ZV_WEB_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(ZV_WEB_PAGE_FILES
  ${PROJECT_SOURCE_DIR}/web/index.html
  ${PROJECT_SOURCE_DIR}/web/issue.js
  ${PROJECT_SOURCE_DIR}/web/issue.css)
add_custom_target(zv_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZV_WEB_PAGE_FILES} ${ZV_WEB_SITE_DIR}
  SOURCES ${ZV_WEB_PAGE_FILES}
  COMMENT "The page into site/")

function(zv_web_site_add target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/site
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${PROJECT_BINARY_DIR}/site
    VERBATIM)
  if(NOT ZV_WEB_SINGLE_FILE)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
        $<TARGET_FILE_DIR:${target}>/${target}.wasm ${PROJECT_BINARY_DIR}/site
      VERBATIM)
  endif()
endfunction()
