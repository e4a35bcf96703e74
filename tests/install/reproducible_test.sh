#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds stay byte for byte the same, measured from outside:
#
#   reproducible_test.sh package SOURCE_DIR WORK_DIR
#       Debian's reprotest builds the package twice from a clean export of the sources
#       (DEB_BUILD_OPTIONS=nocheck), the second time with every variation it can apply on this
#       machine, and compares the .deb files.
#   reproducible_test.sh web SOURCE_DIR WORK_DIR
#       The web build twice, from two directories, at two times of the clock, with another
#       umask, time zone, locale and number of jobs: the second from the source archive that
#       the first wrote beside its page, so that the archive is shown to build. Every file of
#       the two sites is compared with cmp. Exits 77 (skipped) without Emscripten.
#
# Everything it makes stays in WORK_DIR (in the build tree), kept until the next run.
set -euo pipefail

what=$1
src=$(cd "$2" && pwd -P)
work=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$src/debian/changelog")
[ -n "$version" ] || fail "no version in $src/debian/changelog"
name=zorbvelk-$version

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)

# export DIR: the sources as a clean export (what git tracks and the new files it does not
# ignore, or the tree without its builds), unpacked into DIR/zorbvelk-VERSION.
export_to() {
  mkdir -p "$1"
  bash "$src/packaging/source_archive.sh" "$src" "$1.tar.gz" "$name"
  tar -C "$1" -xzf "$1.tar.gz"
}

package() {
  for tool in reprotest dpkg-buildpackage faketime; do
    command -v "$tool" >/dev/null 2>&1 ||
      fail "$tool is not installed (./quickstart test installs what the tests use)"
  done
  export_to "$work/export"

  # Varied: the clock (faketime), the build path, the number of CPUs (and so of jobs), the
  # environment, HOME, locale, PATH, time zone, umask, the kernel's name and ASLR, and the order
  # in which directories list their files (disorderfs) where FUSE is at hand. Left fixed: the
  # user and group, which takes other accounts and sudo, and the host and domain names where
  # this machine lets no one unshare them.
  local vary=-user_group
  if ! { [ -c /dev/fuse ] && command -v disorderfs >/dev/null && command -v fusermount >/dev/null; }; then
    echo "note: no FUSE here, so the file order is not varied"
    vary+=,-fileordering
  fi
  if ! unshare -r --uts true 2>/dev/null; then
    echo "note: this machine cannot unshare the host name, so it is not varied"
    vary+=,-domain_host
  fi
  # The control build takes 4 CPUs (the experiment a random number above that, where there
  # are more), each build as many jobs as it has CPUs.
  echo "== reprotest on the package, varying all but: $vary"
  local status=0
  (cd "$work/export/$name" && env -u MAKEFLAGS -u MFLAGS -u DESTDIR -u DEB_BUILD_OPTIONS \
    reprotest --verbosity 1 --vary="$vary" --min-cpus=4 --store-dir "$work/store" \
    --auto-preset-expr '_.str_replace.build_command("dpkg-buildpackage", "DEB_BUILD_OPTIONS=\"nocheck parallel=$(nproc)\" dpkg-buildpackage")' \
    . ) >"$work/reprotest.log" 2>&1 || status=$?
  grep -E '^INFO:reprotest(\.build)?:(build "|.*variation)|^(WARNING|ERROR)|^No differences' \
    "$work/reprotest.log" || true
  if [ "$status" -ne 0 ]; then
    # What differs, as diffoscope shows it, or why a build failed.
    tail -n 80 "$work/reprotest.log"
    fail "reprotest exited with $status: the whole log is $work/reprotest.log, the builds in $work/store"
  fi
  echo "PASS: reprotest finds the package reproducible"
}

# build_site TREE JOBS [COMMAND...]: the web build of TREE, into TREE/build/web/site, its
# steps run through COMMAND (faketime) when given.
build_site() {
  local tree=$1 jobs=$2
  shift 2
  (cd "$tree" && "$@" cmake --preset web -DZV_WERROR=ON >/dev/null &&
    "$@" cmake --build --preset web -j "$jobs" --target zv_web_page) >>"$work/web.log" 2>&1 ||
    fail "the web build in $tree failed; the whole log is $work/web.log"
}

web() {
  if ! command -v emcc >/dev/null 2>&1; then
    echo "SKIP: Emscripten (emcc) is not installed"
    exit 77
  fi
  command -v faketime >/dev/null 2>&1 || fail "faketime is not installed"
  local jobs
  jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
  local first=$work/a/$name
  local second=$work/another/place/zv
  export_to "$work/a"

  echo "== the web build in $first, now, umask 022, UTC, C.UTF-8, $jobs jobs"
  (umask 022 && export TZ=UTC LC_ALL=C.UTF-8 && build_site "$first" "$jobs")

  local site=$first/build/web/site
  local archive=$site/zorbvelk-source.tar.gz
  [ -f "$archive" ] || fail "the page has no source archive beside it: $(ls "$site")"
  grep -qF 'href="zorbvelk-source.tar.gz"' "$site/index.html" || fail "the page does not link its source"
  if grep -qF "zorbvelk-source.tar.gz" "$site/service_worker.js"; then
    fail "the service worker keeps the source archive"
  fi
  # The archive holds the export's files, no more, no fewer.
  diff <(tar -tzf "$archive" | LC_ALL=C sort) \
    <(cd "$work/a" && find "$name" \( -type f -o -type l \) ! -path "$name/build/*" | LC_ALL=C sort) ||
    fail "the source archive and the export hold different files"

  # A locale that sorts otherwise, where one is installed.
  local other_locale=C
  if locale -a 2>/dev/null | grep -qix 'et_EE.utf8'; then other_locale=et_EE.UTF-8; fi
  # Fewer jobs than the first, but not one alone where there are more, which on a busy machine
  # would double the test's time.
  local few=$((jobs > 3 ? 2 : 1))
  echo "== the web build from that archive in $second, 400 days on, umask 002, GMT-14, $other_locale, $few jobs"
  mkdir -p "$second"
  tar -C "$second" --strip-components=1 -xzf "$archive"
  (umask 002 && export TZ=GMT-14 LC_ALL=$other_locale && build_site "$second" "$few" faketime -f +400d)

  echo "== the two sites, file by file"
  diff <(cd "$site" && find . -type f | LC_ALL=C sort) \
    <(cd "$second/build/web/site" && find . -type f | LC_ALL=C sort) ||
    fail "the two sites hold different files"
  local differ=0 file
  while IFS= read -r file; do
    cmp "$site/$file" "$second/build/web/site/$file" || differ=1
  done < <(cd "$site" && find . -type f | LC_ALL=C sort)
  [ "$differ" -eq 0 ] || fail "the web builds differ"
  echo "PASS: the web build is the same, byte for byte: $(cd "$site" && find . -type f | wc -l) files"
}

case "$what" in
  package) package ;;
  web) web ;;
  *) fail "usage: reproducible_test.sh package|web SOURCE_DIR WORK_DIR" ;;
esac
