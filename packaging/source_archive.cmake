# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# zv_source_archive(TARGET OUTPUT) adds TARGET, built with ALL, which writes OUTPUT: the source
# tree that this build was made from, as one archive under zorbvelk-VERSION/
# (source_archive.sh says which files and how they are made the same bytes every time). It runs
# on every build, since any file of the tree may have changed, and rewrites OUTPUT only when the
# archive changes.
function(zv_source_archive target output)
  add_custom_target(${target} ALL
    COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/source_archive.sh ${PROJECT_SOURCE_DIR}
            ${output} ${PROJECT_NAME}-${PROJECT_VERSION} ${PROJECT_BINARY_DIR}
    BYPRODUCTS ${output}
    SOURCES ${PROJECT_SOURCE_DIR}/packaging/source_archive.sh
    COMMENT "The source tree as an archive: ${output}"
    VERBATIM)
endfunction()
