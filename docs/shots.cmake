# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# `cmake --build <dir> --target docs-shots` makes the README's pictures again: the programs
# shoot their own screens, headless, through scripts.
if(TARGET zvkcover AND TARGET roamer AND TARGET zv_data AND NOT CMAKE_CROSSCOMPILING)
  set(ZV_DOCS ${PROJECT_SOURCE_DIR}/docs)
  add_custom_target(docs-shots
    COMMAND zvkcover --headless
            --script wait:2,shot:${ZV_DOCS}/cover.png,space,shot:${ZV_DOCS}/credits.png,esc
            -- 15 DECEMBER
    COMMAND roamer --headless
            --script up,up,up,left,left,shot:${ZV_DOCS}/walker.png,esc
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS zvkcover roamer zv_data
    COMMENT "Shooting the README's screens into docs/"
    VERBATIM)
endif()
