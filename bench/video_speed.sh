#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What --video costs, measured side by side in one run:
#
#   1. headless: 10 simulated seconds of the cover (time-out 0, --fps 70) without a video, into
#      an .mkv and into a .webm, in turns, RUNS times each: the median wall time, the simulated
#      seconds written a wall second, and the files' sizes;
#   2. a window under Xvfb (960x720): the animating cover for SECONDS without a video, with an
#      .mkv and with a .webm, in turns: the window's frame pacing (the times between presents,
#      stamped by present_stamp.c, preloaded), and the frames that the video left out.
#
# usage: bench/video_speed.sh [BUILD_DIR] [RUNS] [SECONDS]
# Goal: at least 10 simulated seconds of the cover a wall second to .mkv; in a window the same
# pacing with a video as without, and no frame left out.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
runs=${2:-5}
seconds=${3:-10}
cover=$build/zvkcover
[ -x "$cover" ] || { echo "missing: $cover" >&2; exit 2; }
cd "$work"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== headless: 10 s of the cover at --fps 70, median of $runs runs, taken in turns"
declare -A times
kinds=(none mkv webm)
for _ in $(seq "$runs"); do
  for kind in "${kinds[@]}"; do
    video=()
    [ "$kind" = none ] || video=(--video "cover.$kind")
    start=$(date +%s.%N)
    "$cover" --headless "${video[@]}" --script wait:10 -- 0 >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times[$kind]+="$(echo "$end - $start" | bc) "
  done
done
for kind in "${kinds[@]}"; do
  wall=$(echo "${times[$kind]}" | tr ' ' '\n' | grep . | median)
  size=-
  [ "$kind" = none ] || size=$(stat -c %s "cover.$kind")
  printf '%-5s wall %6.3f s  %6.1f simulated s a wall second  file %s bytes\n' "$kind" "$wall" \
    "$(echo "10 / $wall" | bc -l)" "$size"
done

command -v Xvfb >/dev/null || { echo "(no Xvfb: the window's pacing is not measured)"; exit 0; }
cc -O2 -shared -fPIC -o "$work/present_stamp.so" "$here/present_stamp.c" $(sdl2-config --cflags) -ldl
start_xvfb
sleep 0.5
echo "== window 960x720: the animating cover for $seconds s, times between presents in ms"
for kind in "${kinds[@]}"; do
  video=()
  [ "$kind" = none ] || video=(--video "window.$kind")
  LD_PRELOAD="$work/present_stamp.so" "$cover" --scale 3 "${video[@]}" -- 0 \
    >/dev/null 2>"$work/$kind.err" &
  pid=$!
  sleep "$seconds"
  kill -TERM "$pid"
  wait "$pid" || true
  pacing=$(grep '^intervals' "$work/$kind.err" || echo "intervals none")
  left=$(grep -o 'left out [0-9]* frames' "$work/$kind.err" || echo "left out 0 frames")
  frames=-
  [ "$kind" = none ] || frames=$(ffprobe -v error -count_frames -show_entries \
    stream=nb_read_frames -of csv=p=0 "window.$kind" 2>/dev/null || echo "?")
  printf '%-5s %s; video frames %s, %s\n' "$kind" "$pacing" "$frames" "$left"
done
