#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Recorded sessions under a virtual X server: live runs of both programs in the window with
# --record, driven by keys that xdotool sends, then --replay of each recording, headless and in
# the window, in other directories. A replay must write the window's F12 shots byte for byte and
# end with the live run's exit code. With ZORBVELK, the launcher's session of both programs too.
#
# usage: record_replay_xvfb_test.sh ROAMER ZVKCOVER X_PROBE [ZORBVELK]
# Needs Xvfb and xdotool (./quickstart test installs them): without one of them, or when the
# virtual server does not start, the test fails; it is never skipped.
set -u

roamer=$(realpath "$1")
cover=$(realpath "$2")
probe=$(realpath "$3")
launcher=
[ $# -ge 4 ] && launcher=$(realpath "$4")

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb_session.sh"
require_tools Xvfb xdotool
start_xvfb

# finish NAME: waits for the program to end; its exit code in $code.
finish() {
  local end=$((SECONDS + 20))
  while kill -0 "$programPid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
  if kill -0 "$programPid" 2>/dev/null; then
    fail "$1: still running"
    stop_pid "$programPid" "$1"
  fi
  wait "$programPid"
  code=$?
}

# replay NAME RECORDING DIR CODE SHOTS ARGS...: runs the program with ARGS in DIR (a fresh one)
# and checks its exit code and that it wrote each of the live run's SHOTS (in the directory of
# the recording's live run, $liveDir) byte for byte, and nothing else.
replay() {
  local name=$1 dir=$3 want=$4 shots=$5
  shift 5
  mkdir -p "$dir"
  (cd "$dir" && exec "$@" 2>"$dir/stderr")
  local got=$?
  if [ "$got" = "$want" ]; then
    pass "$name: exit code $got, as live"
  else
    fail "$name: exit code $got, live $want; it said: $(cat "$dir/stderr")"
  fi
  local file
  for file in $shots; do
    if cmp -s "$liveDir/$file" "$dir/$file"; then
      pass "$name: $file is the window's F12 shot, byte for byte"
    else
      fail "$name: $file differs from the window's F12 shot"
    fi
  done
  local written
  written=$(cd "$dir" && ls | grep -v '^stderr$' | sort | tr '\n' ' ')
  [ "$written" = "$(echo $shots | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "$name: wrote $written, the live run $shots"
}

# contains WHAT FILE LINE...: each LINE is a line of FILE.
contains() {
  local what=$1 file=$2 line
  shift 2
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || fail "$what: no line '$line' in the recording"
  done
}

# --- The walker: arrows, a bump into the wall below the start, F12, Escape ---------------
liveDir="$work/roamer-live"
if start roamer "$liveDir" "$roamer" --record "$work/roamer.rec" --scale 2; then
  for key in Right Right Down Up Up; do
    xdotool key "$key"
    sleep 0.1
  done
  shot roamer "$liveDir" 1
  # Two keys in one command: they may arrive in one wait, and so be typed at one idle point.
  xdotool key Left Left
  sleep 0.2
  shot roamer "$liveDir" 2
  xdotool key Escape
  finish roamer
  [ "$code" = 0 ] || fail "roamer: the live run ended with exit code $code"
  contains roamer "$work/roamer.rec" "right" "down" "up" "left" "esc" \
    "shot:roamer-0001.png" "shot:roamer-0002.png" "# the run ended with exit code 0"
  head -1 "$work/roamer.rec" | grep -q '^zorbvelk session 1 roamer ' ||
    fail "roamer: the recording's first line: $(head -1 "$work/roamer.rec")"
  cmp -s "$liveDir/roamer-0001.png" "$liveDir/roamer-0002.png" &&
    fail "roamer: the left arrows did not change the screen"
  replay "roamer --headless --replay" "$work/roamer.rec" "$work/roamer-headless" "$code" \
    "roamer-0001.png roamer-0002.png" "$roamer" --headless --replay "$work/roamer.rec"
fi

# --- The cover: F12 during the countdown, a key, F12 on the credits, a key ---------------
liveDir="$work/zvkcover-live"
if start zvkcover "$liveDir" "$cover" --record "$work/zvkcover.rec" --scale 2 -- 5; then
  sleep 1.2
  shot zvkcover "$liveDir" 1
  xdotool key space
  # The credits' cursor blinks: the shot catches it in whatever phase its frame count gives.
  sleep 0.7
  shot zvkcover "$liveDir" 2
  xdotool key x
  finish zvkcover
  [ "$code" = 0 ] || fail "zvkcover: the live run ended with exit code $code"
  contains zvkcover "$work/zvkcover.rec" "-- 5" "space" "char:x" "shot:zvkcover-0001.png" \
    "shot:zvkcover-0002.png"
  grep -q '^time:' "$work/zvkcover.rec" || fail "zvkcover: no time notes in the recording"
  liveCode=$code
  replay "zvkcover --headless --replay" "$work/zvkcover.rec" "$work/zvkcover-headless" \
    "$liveCode" "zvkcover-0001.png zvkcover-0002.png" \
    "$cover" --headless --replay "$work/zvkcover.rec"
  # In the window the replay paces itself to real time and still writes the same shots.
  replay "zvkcover --replay (window)" "$work/zvkcover.rec" "$work/zvkcover-window" \
    "$liveCode" "zvkcover-0001.png zvkcover-0002.png" \
    "$cover" --scale 1 --replay "$work/zvkcover.rec"
fi

# --- The cover's window closed: close, and the cover's exit code 255 ----------------------
liveDir="$work/closed-live"
if start zvkcover "$liveDir" "$cover" --record "$work/closed.rec" --scale 2 -- 0; then
  shot zvkcover "$liveDir" 1
  "$probe" close "$window"
  finish zvkcover
  [ "$code" = 255 ] || fail "zvkcover: closing the window gave exit code $code"
  contains "zvkcover, closed" "$work/closed.rec" "close" "# the run ended with exit code 255"
  replay "zvkcover --headless --replay, closed" "$work/closed.rec" "$work/closed-headless" \
    "$code" "zvkcover-0001.png" "$cover" --headless --replay "$work/closed.rec"
fi

# --- The launcher: the cover and the walker in one window, a section each -----------------
title_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }
liveDir="$work/zorbvelk-live"
if [ -n "$launcher" ] &&
  start zvkcover "$liveDir" "$launcher" --record "$work/zorbvelk.rec" --scale 2 -- 5 MAY; then
  sleep 0.8
  shot zvkcover "$liveDir" 1
  xdotool key space
  sleep 0.5
  shot zvkcover "$liveDir" 2
  xdotool key space
  if wait_for 10 title_is "$(title_of roamer)"; then
    sleep 0.3
    for key in Right Down Up; do
      xdotool key "$key"
      sleep 0.1
    done
    shot roamer "$liveDir" 1
    xdotool key Escape
  else
    fail "zorbvelk: the walker did not follow the cover in the window"
  fi
  finish zorbvelk
  [ "$code" = 0 ] || fail "zorbvelk: the live run ended with exit code $code"
  contains zorbvelk "$work/zorbvelk.rec" "[zvkcover]" "-- 5 MAY" "[roamer]" \
    "shot:zvkcover-0001.png" "shot:zvkcover-0002.png" "shot:roamer-0001.png" "esc"
  head -1 "$work/zorbvelk.rec" | grep -q '^zorbvelk session 1 zorbvelk ' ||
    fail "zorbvelk: the recording's first line: $(head -1 "$work/zorbvelk.rec")"
  replay "zorbvelk --headless --replay" "$work/zorbvelk.rec" "$work/zorbvelk-headless" "$code" \
    "zvkcover-0001.png zvkcover-0002.png roamer-0001.png" \
    "$launcher" --headless --replay "$work/zorbvelk.rec"
fi

for recording in zvkcover zorbvelk; do
  echo "--- the recording of $recording:"
  cat "$work/$recording.rec" 2>/dev/null
done
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all record and replay checks passed"
