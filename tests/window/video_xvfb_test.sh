#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# --video in a real window under a virtual X server: the animating cover for three seconds into
# a .webm at --scale 2 and into an .mkv, then the credits after a key: the frames come at their
# real times, about 70 a second, none is left out, each kind at its size, and SIGTERM ends the
# run with the video whole. ffprobe (Debian's ffmpeg) reads the files.
#
# usage: video_xvfb_test.sh ZVKCOVER X_PROBE
set -u

cover=$(realpath "$1")
probe=$(realpath "$2")

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb_session.sh"
keptPrefix=video-window
require_tools Xvfb xdotool xprop ffprobe
start_xvfb

# frames FILE: the frames of FILE's video stream, decoded.
frames() {
  ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$1"
}
# size FILE: WIDTHxHEIGHT of FILE's video stream.
size() {
  ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$1"
}
# increasing FILE: whether the frames' times rise from packet to packet.
increasing() {
  ffprobe -v error -show_entries packet=pts -of csv=p=0 "$1" |
    awk 'NR > 1 && $1 <= last { bad = 1 } { last = $1 } END { exit bad }'
}

for kind in webm mkv; do
  d="$work/$kind"
  if start zvkcover "$d" "$cover" --scale 2 --video "w.$kind" -- 0; then
    sleep 3
    xdotool key --clearmodifiers space
    sleep 1
    kill -TERM "$programPid"
    wait "$programPid"
    code=$?
    programPid=
    [ "$code" -eq 255 ] || fail "$kind: exit code $code, not 255 ($(cat "$d/stderr"))"
    grep -q "left out" "$d/stderr" && fail "$kind: $(cat "$d/stderr")"
    case $kind in
      webm) files=(w.webm) sizes=(640x480) ;;
      mkv) files=(w.mkv w-2.mkv) sizes=(320x240 720x400) ;;
    esac
    total=0
    for i in "${!files[@]}"; do
      f="$d/${files[$i]}"
      n=$(frames "$f" 2>/dev/null)
      [ -n "$n" ] || { fail "$kind: ${files[$i]} does not decode"; continue; }
      total=$((total + n))
      got=$(size "$f")
      [ "$got" = "${sizes[$i]}" ] || fail "$kind: ${files[$i]} is $got, not ${sizes[$i]}"
      increasing "$f" || fail "$kind: the frames' times of ${files[$i]} do not rise"
    done
    # About four seconds at 70 frames a second: the window's frames, at their real times.
    if [ "$total" -ge 220 ] && [ "$total" -le 320 ]; then
      pass "$kind: $total frames in about four seconds, none left out"
    else
      fail "$kind: $total frames in about four seconds"
    fi
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all video window checks passed"
