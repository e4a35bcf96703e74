#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows build on a Debian 12 machine, in one command: installs the Debian packages it needs,
# builds SDL2, libpng, zlib and FFmpeg's libraries for Windows from Debian's source packages
# (tools/windows_deps.sh, kept once built), then zorbvelk.exe, zvkcover.exe and roamer.exe with
# their data files (the `windows` preset, build/windows), and packs the release archive:
# build/windows/zorbvelk-VERSION-windows-x86_64.zip.
#
#   tools/windows_build.sh          build and pack
#   tools/windows_build.sh test     the same, then the programs' tests under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  "" | test) ;;
  *)
    echo "usage: tools/windows_build.sh [test]" >&2
    exit 2
    ;;
esac

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The cross compiler, the native build of the tools that write the data files and embed the
# console fonts, dpkg-dev for apt-get source, groff for the manual pages as HTML, zip; Wine for
# the tests, with a virtual X server and its tools for the window's, and SDL2's headers for the
# native window that the Windows window's CPU is measured against.
packages=(g++-mingw-w64-x86-64-posix mingw-w64 dpkg-dev build-essential cmake ninja-build
  zlib1g-dev libpng-dev console-setup-linux console-data groff zip)
[ "$mode" = test ] && packages+=(wine64 wine xvfb xauth xdotool x11-utils openbox libsdl2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows_build: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
CMAKE_BUILD_PARALLEL_LEVEL=$jobs tools/windows_deps.sh build/windows-deps
echo "windows_build: the programs (build/windows)"
cmake --preset windows -DZV_WERROR="${ZV_WERROR:-OFF}" >/dev/null
cmake --build --preset windows -j "$jobs" >build/windows/build.log 2>&1 || {
  tail -n 60 build/windows/build.log >&2
  exit 1
}

# The release archive: the programs and their data files at the top, where the programs look for
# them first after the current directory; the README, the licence and the licences of the
# libraries linked in; the manual pages as HTML. Every file dated by the last commit, so that
# the same tree packs the same archive.
version=$(sed -n 's/^project(zorbvelk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=zorbvelk-$version-windows-x86_64
stage=build/windows/$name
rm -rf "$stage" "build/windows/$name.zip"
mkdir -p "$stage/manual" "$stage/licenses"
cp build/windows/zorbvelk.exe build/windows/zvkcover.exe build/windows/roamer.exe \
  build/windows/FONT7X7.DAT build/windows/PLASPIC.DAT README.md "$stage/"
[ -f COPYING ] && cp COPYING "$stage/"
[ -d LICENSES ] && cp LICENSES/* "$stage/licenses/"
for library in build/windows-deps/share/licenses/*/; do
  cp "$library"* "$stage/licenses/$(basename "$library")-$(basename "$library"/*)"
done
for page in zorbvelk roamer zvkcover; do
  groff -man -Thtml "man/$page.6" | sed '/^<!-- CreationDate:/d' >"$stage/manual/$page.html"
done
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
find "$stage" -exec touch -h -d "@$epoch" {} +
(cd build/windows && find "$name" | LC_ALL=C sort | TZ=UTC zip -X -q "$name.zip" -@)
echo "windows_build: build/windows/$name.zip ($(du -k "build/windows/$name.zip" | cut -f1) KiB)"

if [ "$mode" = test ]; then
  # The window test measures the Windows cover's CPU against the native window's: the release
  # preset's zvkcover (build/release), built here when it is not there.
  echo "windows_build: the native cover's window (build/release)"
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target zvkcover zv_data >build/windows/native.log 2>&1 || {
    tail -n 60 build/windows/native.log >&2
    exit 1
  }
  echo "windows_build: the programs under Wine"
  ctest --preset windows
fi
