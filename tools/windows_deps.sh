#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the libraries that the Windows programs link, SDL2, libpng, zlib and FFmpeg's (the parts
# that an FFV1 video in Matroska needs), from Debian 12's own
# source packages with Debian's mingw-w64 cross compiler, as static libraries, into PREFIX
# (default build/windows-deps, where the `windows` preset looks for them). Nothing comes from
# anywhere but Debian's archive: `apt-get source` fetches each package at its pinned version and
# checks it against the archive's signed index, and dpkg-source applies Debian's patches.
#
#   tools/windows_deps.sh [PREFIX]
#
# A PREFIX that already holds these versions, built by this script as it is, is kept as it is.
# The source packages need a deb-src line for bookworm in apt's sources: when apt knows none,
# this script writes /etc/apt/sources.list.d/zorbvelk-deb-src.sources (as root, or through sudo).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build/windows-deps}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

# The versions Debian 12 ships in its main archive.
packages=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 libsdl2=2.26.5+dfsg-1
  ffmpeg=7:5.1.9-0+deb12u1)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The stamp names the versions and this script's and the toolchain file's contents, so that a
# change to any of them builds the libraries again.
stamp_text=$(printf '%s\n' "${packages[@]}"; cat "$0" "$toolchain" | sha256sum)
stamp=$prefix/zorbvelk-deps.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "windows_deps: the libraries in $prefix are built"
  exit 0
fi

for tool in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source; do
  command -v "$tool" >/dev/null || {
    echo "windows_deps: $tool is not installed (apt-get install g++-mingw-w64-x86-64-posix mingw-w64 cmake ninja-build dpkg-dev)" >&2
    exit 1
  }
done

# apt-get source needs the archive's source index; the line for it is written when none is known.
if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Version: 1:1.2.13.dfsg-1$'; then
  sources=/etc/apt/sources.list.d/zorbvelk-deb-src.sources
  echo "windows_deps: writing $sources (deb-src for bookworm)"
  as_root tee "$sources" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get update -qq
fi

work=$prefix/src
rm -rf "$work" "${prefix:?}/include" "${prefix:?}/lib" "${prefix:?}/bin" "${prefix:?}/share" "$stamp"
mkdir -p "$work"
(cd "$work" && apt-get source -qq "${packages[@]}" >"$work/apt-get-source.log" 2>&1) || {
  cat "$work/apt-get-source.log" >&2
  exit 1
}

# configure_and_build NAME SOURCE_DIR TARGET CMAKE_ARGS...: one library's CMake build in
# work/build-NAME, of TARGET (all when empty).
configure_and_build() {
  local name=$1 source=$2 target=${3:+--target $3}
  shift 3
  cmake -S "$source" -B "$work/build-$name" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DZV_WINDOWS_DEPS="$prefix" \
    -Wno-dev "$@" >"$work/build-$name.log" 2>&1 || failed "$name"
  # shellcheck disable=SC2086 # the target is two words or none
  cmake --build "$work/build-$name" -j "$jobs" $target >>"$work/build-$name.log" 2>&1 ||
    failed "$name"
}

# failed NAME: the end of NAME's build log, and the script's end.
failed() {
  echo "windows_deps: building $1 failed; the end of $work/build-$1.log:" >&2
  tail -n 40 "$work/build-$1.log" >&2
  exit 1
}

echo "windows_deps: zlib"
zlib_source=$(echo "$work"/zlib-*/)
# zlib's build makes a DLL and a static library side by side; the DLL's resource script is not
# in Debian's source, and only the static library is wanted: it is kept under the name that
# CMake's FindZLIB looks for first.
configure_and_build zlib "$zlib_source" zlibstatic
mkdir -p "$prefix/include" "$prefix/lib"
cp "$zlib_source/zlib.h" "$work/build-zlib/zconf.h" "$prefix/include/"
cp "$work/build-zlib/libzlibstatic.a" "$prefix/lib/libz.a"

echo "windows_deps: libpng"
configure_and_build libpng "$(echo "$work"/libpng1.6-*/)" "" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_ROOT="$prefix"
cmake --install "$work/build-libpng" >>"$work/build-libpng.log" 2>&1 || failed libpng

# The programs use SDL's video, events, timers and game controllers; the rest is left out.
echo "windows_deps: SDL2"
configure_and_build sdl2 "$(echo "$work"/libsdl2-*/)" "" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF
cmake --install "$work/build-sdl2" >>"$work/build-sdl2.log" 2>&1 || failed sdl2

# FFmpeg's libraries for --video: the FFV1 encoder, the Matroska muxer, the file protocol and the
# picture converter, with Windows' own threads; everything else is left out (VP9 needs libvpx,
# which is not built here: the Windows programs write .mkv videos only). Its own configure
# script, not CMake. LGPL 2.1 or later, as built without its GPL parts.
echo "windows_deps: FFmpeg"
ffmpeg_source=$(echo "$work"/ffmpeg-*/)
(cd "$ffmpeg_source" && ./configure --prefix="$prefix" --target-os=mingw32 --arch=x86_64 \
  --enable-cross-compile --cross-prefix=x86_64-w64-mingw32- --cc=x86_64-w64-mingw32-gcc-posix \
  --cxx=x86_64-w64-mingw32-g++-posix --disable-everything --disable-autodetect \
  --disable-programs --disable-doc --disable-network --disable-avdevice --disable-avfilter \
  --disable-swresample --disable-postproc --disable-x86asm --enable-static --disable-shared \
  --enable-w32threads --enable-swscale --enable-encoder=ffv1 --enable-decoder=ffv1 \
  --enable-muxer=matroska --enable-demuxer=matroska --enable-protocol=file \
  >"$work/build-ffmpeg.log" 2>&1 && make -j "$jobs" >>"$work/build-ffmpeg.log" 2>&1 &&
  make install >>"$work/build-ffmpeg.log" 2>&1) || failed ffmpeg

# The licence texts of the four, which go with the programs that carry them.
for source in zlib:"$zlib_source/LICENSE" libpng:"$(echo "$work"/libpng1.6-*/LICENSE)" \
  SDL2:"$(echo "$work"/libsdl2-*/LICENSE.txt)" FFmpeg:"$ffmpeg_source/COPYING.LGPLv2.1"; do
  mkdir -p "$prefix/share/licenses/${source%%:*}"
  cp "${source#*:}" "$prefix/share/licenses/${source%%:*}/"
done

rm -rf "$work"
echo "$stamp_text" >"$stamp"
echo "windows_deps: SDL2, libpng, zlib and FFmpeg for Windows are in $prefix"
