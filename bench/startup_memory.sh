#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Start-up time to the first presented frame and peak resident memory of both programs and the
# launcher, headless and in a window under Xvfb (median of RUNS starts each).
#
#   headless: the run of `--headless --script wait:0`, which presents its first frame at its
#             first idle point and ends at the next: wall time from start to exit, and the peak
#             resident set that /usr/bin/time reports;
#   window:   a run of `--script wait:1` at 960x720 (--scale 3), side by side with the bare SDL2
#             floor (sdlfloor.c, the same window size, one second) under one Xvfb: the starts
#             of the floor, the walker, the cover and the launcher take turns. Peak resident
#             set, and the time from the start (exec_stamp.c) to the first presented frame
#             (present_stamp.c, preloaded). The launcher shows the whole issue: the cover,
#             two keys on, then the walker for a second; for a launcher that starts the programs
#             as processes of their own, /usr/bin/time reports the largest of them.
#
# usage: bench/startup_memory.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  where roamer, zvkcover and zorbvelk are (default build/release, then build/debug)
#   RUNS       starts of each program and mode (default 7)
# The floor's source is looked up in ZV_SHARED_DIR (default: ../shared beside the repository).
# Goal: each window at most 1.10 times the floor's peak resident memory.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
runs=${2:-7}
shared=${ZV_SHARED_DIR:-$repo/../shared}
[ -n "$build" ] || { echo "no build with roamer and zvkcover found" >&2; exit 2; }
for f in roamer zvkcover zorbvelk; do
  [ -x "$build/$f" ] || { echo "missing: $build/$f" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed (Debian package time)" >&2; exit 2; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { grep -o "$2 [0-9]*" "$1" | head -1 | cut -d' ' -f2; }

# headless NAME PROGRAM ARGS...: prints "NAME ms kib".
headless() {
  local name=$1
  shift
  : >"$work/t" ; : >"$work/m"
  for i in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    (cd "$build" && /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1) || true
    t1=$(date +%s%N)
    echo $((t1 - t0)) >>"$work/t"
    tail -n 1 "$work/rss" >>"$work/m"
  done
  printf '%s %s %s\n' "$name" "$(median <"$work/t" | awk '{printf "%.1f", $1 / 1e6}')" \
    "$(median <"$work/m")"
}

echo "start-up to the first presented frame and peak resident memory, median of $runs starts"
echo "headless (whole run of --script wait:0)"
headless roamer ./roamer --headless --script wait:0 |
  awk '{printf "  %-9s %8s ms %8s KiB\n", $1, $2, $3}'
headless zvkcover ./zvkcover --headless --script wait:0 0 |
  awk '{printf "  %-9s %8s ms %8s KiB\n", $1, $2, $3}'

if ! command -v Xvfb >/dev/null; then
  echo "window: Xvfb is not installed; skipped"
  exit 0
fi
floorSource=$shared/bench/sdlfloor.c
[ -e "$floorSource" ] || { echo "missing: $floorSource" >&2; exit 2; }
cc -O2 -o "$work/exec_stamp" "$here/exec_stamp.c"
cc -O2 -o "$work/sdlfloor" "$floorSource" $(sdl2-config --cflags --libs)
cc -O2 -shared -fPIC -o "$work/present_stamp.so" "$here/present_stamp.c" $(sdl2-config --cflags) -ldl
start_xvfb
sleep 0.5

names=(floor roamer zvkcover zorbvelk)
# command NAME: sets cmd to the run of NAME.
command_of() {
  case $1 in
    floor) cmd=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
             SDLFLOOR_FORMAT=RGB888 "$work/sdlfloor" 1) ;;
    roamer) cmd=(./roamer --scale 3 --script wait:1) ;;
    zvkcover) cmd=(./zvkcover --scale 3 --script wait:1 0) ;;
    zorbvelk) cmd=(./zorbvelk --scale=3 --cover-script=wait:0.5,space,wait:0.5,space
                --walker-script=wait:1 0) ;;
  esac
}
for name in "${names[@]}"; do : >"$work/$name.t"; : >"$work/$name.m"; done
for i in $(seq "$runs"); do
  for name in "${names[@]}"; do
    command_of "$name"
    (cd "$build" && /usr/bin/time -f '%M' -o "$work/rss" "$work/exec_stamp" \
      env "LD_PRELOAD=$work/present_stamp.so" "${cmd[@]}" >/dev/null 2>"$work/w.log") || true
    first=$(field "$work/w.log" first_present_ns)
    exec=$(field "$work/w.log" exec_ns)
    [ -n "$first" ] || { echo "$name: no first_present_ns: $(cat "$work/w.log")" >&2; exit 1; }
    echo $((first - exec)) >>"$work/$name.t"
    tail -n 1 "$work/rss" >>"$work/$name.m"
    grep -o 'path [a-z0-9]*' "$work/w.log" | head -1 | cut -d' ' -f2 >"$work/$name.path"
  done
done

floorKib=$(median <"$work/floor.m")
echo "window at 960x720 under Xvfb, side by side with the bare SDL2 floor"
echo "(first frame: start to first present; memory: peak of the run; goal: at most 1.10 x floor)"
for name in "${names[@]}"; do
  kib=$(median <"$work/$name.m")
  ms=$(median <"$work/$name.t" | awk '{printf "%.1f", $1 / 1e6}')
  if [ "$name" = floor ]; then
    printf '  %-9s %8s ms %8s KiB  (path %s)\n' "$name" "$ms" "$kib" "$(cat "$work/$name.path")"
  else
    r=$(awk -v a="$kib" -v b="$floorKib" 'BEGIN {printf "%.3f", a / b}')
    v=$(awk -v r="$r" 'BEGIN {print (r <= 1.10) ? "met" : "MISSED"}')
    printf '  %-9s %8s ms %8s KiB  %s x floor (%s)  (path %s)\n' "$name" "$ms" "$kib" "$r" "$v" \
      "$(cat "$work/$name.path")"
  fi
done
