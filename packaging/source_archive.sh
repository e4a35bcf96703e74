#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Writes the source of a build as one archive, so that whoever gets the build can get the tree
# that made it, as the GPL asks of a binary passed on:
#
#   source_archive.sh SOURCE_DIR OUTPUT PREFIX [BUILD_DIR]
#
# OUTPUT is a gzip-compressed tar of the tree under PREFIX/. In a git work tree it holds the
# files that git tracks and the new ones that it does not ignore, as they are in the work tree
# (changes included, deleted files not): the same files as a clean export. Elsewhere (a tree
# unpacked from such an archive) it holds every file but the build trees and what
# dpkg-buildpackage leaves behind. BUILD_DIR, when it lies inside the tree, is left out either
# way.
#
# The same files give the same bytes, whatever the clock, umask, user or file system: names in
# byte order, owner and group 0, modes 644 or 755, every file dated by the last entry of
# debian/changelog (or SOURCE_DATE_EPOCH, as Debian's builds set it), gzip without a name or a
# time. OUTPUT is replaced only when its bytes change.
set -euo pipefail
export LC_ALL=C
unset TAR_OPTIONS GZIP

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: source_archive.sh SOURCE_DIR OUTPUT PREFIX [BUILD_DIR]" >&2
  exit 2
fi
src=$(cd "$1" && pwd -P)
output=$2
prefix=$3
build=${4:-}

# The build tree as a path inside the source tree ("build/web"), or nothing.
inside=
if [ -n "$build" ] && [ -d "$build" ]; then
  build=$(cd "$build" && pwd -P)
  case "$build/" in
    "$src/"?*) inside=${build#"$src/"} ;;
  esac
fi

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  epoch=$SOURCE_DATE_EPOCH
else
  # The trailer line of the newest entry: " -- NAME <ADDRESS>  DATE".
  stamp=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$src/debian/changelog" | head -n 1)
  [ -n "$stamp" ] || { echo "source_archive.sh: no date in $src/debian/changelog" >&2; exit 1; }
  epoch=$(date -d "$stamp" +%s)
fi

# list_files: the archive's files, NUL-terminated, relative to the tree, in byte order.
list_files() {
  if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
    [ "$(git -C "$src" rev-parse --show-toplevel)" = "$src" ]; then
    git -C "$src" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do
        if [ -e "$src/$file" ] || [ -L "$src/$file" ]; then printf '%s\0' "$file"; fi
      done
  else
    (cd "$src" && find . \( -path ./.git -o -path ./build -o -path './build-*' -o \
      -path './obj-*' -o -path ./debian/.debhelper -o -path ./debian/zorbvelk -o \
      -path ./debian/tmp \) -prune -o \( -type f -o -type l \) \
      ! -name '*.swp' ! -path ./debian/debhelper-build-stamp ! -path ./debian/files \
      ! -path './debian/*.substvars' -printf '%P\0')
  fi | {
    if [ -n "$inside" ]; then
      while IFS= read -r -d '' file; do
        case "$file" in "$inside"/*) ;; *) printf '%s\0' "$file" ;; esac
      done
    else
      cat
    fi
  } | sort -z
}

mkdir -p "$(dirname "$output")"
new=$output.new.$$
trap 'rm -f "$new"' EXIT
list_files | tar -C "$src" --null --no-recursion --verbatim-files-from -T - \
  --format=gnu --owner=0 --group=0 --numeric-owner --mode='u+rw,go-w,a+rX' \
  --mtime="@$epoch" --transform="flags=r;s|^|$prefix/|" -cf - | gzip -9 -n >"$new"
if [ -f "$output" ] && cmp -s "$new" "$output"; then
  rm -f "$new"
else
  mv -f "$new" "$output"
fi
