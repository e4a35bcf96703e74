# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the tools that read a build's compile database share (tidy.sh, iwyu.sh), sourced by them:
#
#   compile_database NAME TOOL PACKAGE [BUILD_DIR]
#     sets root, build and db, or exits 2 with NAME's message when TOOL is not installed (from
#     PACKAGE) or the build directory has no compile database;
#   sources_of PATTERN
#     sets files to the sources of the database whose paths match PATTERN, without the ones
#     the build generates, or exits 2 when there is none.

compile_database() {
  local name=$1 tool=$2 package=$3
  tool_name=$name
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  build=$(cd "${4:-$root/build/release}" 2>/dev/null && pwd) || {
    echo "$name: no build directory ${4:-$root/build/release}" >&2
    exit 2
  }
  db=$build/compile_commands.json
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$name: $tool is not installed (apt-get install $package)" >&2
    exit 2
  fi
  if [ ! -f "$db" ]; then
    echo "$name: no $db; configure and build the release preset first" >&2
    exit 2
  fi
}

sources_of() {
  mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | grep -E "$1" |
    grep -v "^$build/" | sort -u)
  if [ ${#files[@]} -eq 0 ]; then
    echo "$tool_name: no sources of ours in $db" >&2
    exit 2
  fi
}
