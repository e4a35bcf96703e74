# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# cmake -DSITE=DIR -DVERSION=V -DTEMPLATE=FILE -DFILES=a|b|... -P service_worker.cmake
# Writes DIR/service_worker.js from the template: the files it keeps (FILES, names within the
# site) and its cache's name, the version and the first 16 hex digits of a SHA-256 over the
# files' names and digests, so that a build with any changed file gets a new cache. The file is
# written only when it changes.
foreach(var SITE VERSION TEMPLATE FILES)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "service_worker.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(digests "")
set(names "")
foreach(name ${files})
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "service_worker.cmake: ${SITE}/${name} is missing")
  endif()
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND names "  '${name}',\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 16 digest)
set(ZV_CACHE_NAME "zorbvelk-${VERSION}-${digest}")
set(ZV_CACHE_FILES "${names}")
configure_file("${TEMPLATE}" "${SITE}/service_worker.js" @ONLY)
