#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The launcher in a real window under a virtual X server with a window manager: the cover, its
# credits and the walker in one window (the same X window from the first frame to the walker's
# Escape, at the place and size the reader gave it, and full screen when Alt+Enter made it so
# during the cover); closing it or SIGTERM during the cover ends the issue with one calm line;
# a bad walker script is refused before the launcher talks to the X server at all.
#
# usage: launcher_xvfb_test.sh ZORBVELK ROAMER ZVKCOVER X_PROBE
# Needs Xvfb, xdotool, xprop and openbox (./quickstart test installs them): without one of them,
# or when the virtual server or the window manager does not start, the test fails; it is never
# skipped.
set -u

launcher=$(realpath "$1")
roamer=$(realpath "$2")
cover=$(realpath "$3")
probe=$(realpath "$4")

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb_session.sh"
keptPrefix=launcher-window
require_tools Xvfb xdotool xprop xev openbox

# Its audit trail names every client that connects, by process.
start_xvfb -audit 1

# A window mapped before the manager has taken the screen is not managed by it.
start_wm || exit 1

# --- Headless shots of the screens the window must show ------------------------------------
h="$work/headless"
mkdir -p "$h"
# (The launcher hands the cover its default date word.)
(cd "$h" && "$cover" --headless --script shot:cover.png,space,shot:credits.png 0 DECEMBER)
[ $? = 255 ] || fail "zvkcover: headless shots"
(cd "$h" && "$roamer" --headless --script shot:walker-start.png,right,shot:walker-right.png) ||
  fail "roamer: headless shots"

# --- A bad walker script: refused before any window ----------------------------------------
d="$work/refused"
mkdir -p "$d"
(cd "$d" && exec "$launcher" --walker-script=bogus 2>"$d/stderr") &
refusedPid=$!
wait "$refusedPid"
code=$?
want="zorbvelk: --walker-script: bad script step 'bogus' (step 1): unknown key name (try 'zorbvelk --help')"
sleep 0.2  # the server's audit line of a connection, had there been one
if [ "$code" != 2 ] || [ "$(cat "$d/stderr")" != "$want" ]; then
  fail "a bad walker script gave exit code $code and said: $(cat "$d/stderr")"
elif grep -q "pid=$refusedPid )" "$work/xvfb.log"; then
  fail "a bad walker script was refused only after the launcher connected to the X server"
else
  pass "a bad walker script: exit code 2, one line, no connection to the X server"
fi

# --- The issue in one window ---------------------------------------------------------------
# finish WHAT CODE LINES: waits for the launcher's end; checks its exit code and what it said on
# standard error.
finish() {
  local what=$1 want=$2 wantSaid=$3 end=$((SECONDS + 10))
  while kill -0 "$programPid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
  if kill -0 "$programPid" 2>/dev/null; then
    fail "$what: the launcher is still running"
    end_program
    return
  fi
  wait "$programPid"
  local code=$?
  programPid=
  local said
  said=$(cat "$programDir/stderr")
  if [ "$code" = "$want" ] && [ "$said" = "$wantSaid" ]; then
    pass "$what: exit code $code${said:+, and it said: $said}"
  else
    fail "$what: exit code $code (want $want), and it said: '$said' (want '$wantSaid')"
  fi
}

# The launcher's windows on the screen, one id a line.
windows_of() { xdotool search --onlyvisible --pid "$programPid" 2>/dev/null | sort; }

expect_one_window() {
  local what=$1 now
  now=$(windows_of | tr '\n' ' ')
  if [ "$now" = "$window " ]; then pass "$what: still the one window $window"; else
    fail "$what: the launcher's windows are '$now', want only $window"; fi
}

geometry() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/^ *\(Position\|Geometry\): //p' | tr '\n' ' '; }
size_is() { [ "$("$probe" size "$window")" = "$1" ]; }
title() { xdotool getwindowname "$window" 2>/dev/null; }


# shot_file FILE: presses F12 and waits for the shot to be complete.
shot_file() {
  xdotool key --clearmodifiers F12
  wait_for 5 "$probe" same "$1" "$1" || fail "F12 wrote no readable $1"
}

# The cover's first screen, shown in the window: its palette cycles from frame to frame, so
# an F12 shot is compared by its pixels.
expect_cover() {
  shot_file "$programDir/zvkcover-0001.png"
  if "$probe" same "$programDir/zvkcover-0001.png" "$h/cover.png" --indices; then
    pass "$1: the window shows the cover"
  else
    fail "$1: the window does not show the cover"
  fi
}

# The whole issue at a place and size of the reader's, through to the walker's Escape.
d="$work/issue"
if start zvkcover "$d" "$launcher" --scale 2 0; then
  first=$window
  coverTitle=$(title)
  xdotool windowmove --sync "$window" 100 60 windowsize --sync "$window" 800 600 2>/dev/null
  wait_for 10 size_is 800x600
  placed=$(geometry)
  echo "cover window $window: $placed[$coverTitle]"
  expect_cover "the cover"
  xdotool key space
  expect_picture "the credits" "$h/credits.png"
  xdotool key space
  expect_picture "the walker after the credits" "$h/walker-start.png"
  expect_one_window "the walker"
  if [ "$(geometry)" = "$placed" ]; then pass "the walker's window kept its place and size: $placed"; else
    fail "the walker's window is at $(geometry), the cover's was at $placed"; fi
  walkerTitle=$(title)
  if [ "$coverTitle" = "$(title_of zvkcover)" ] && [ "$walkerTitle" = "$(title_of roamer)" ]; then
    pass "the title went from '$coverTitle' to '$walkerTitle'"
  else
    fail "the titles were '$coverTitle' and '$walkerTitle'"
  fi
  xdotool key Right
  expect_picture "the walker takes the window's keys" "$h/walker-right.png"
  shot_file "$d/roamer-0001.png"
  if "$probe" same "$d/roamer-0001.png" "$h/walker-right.png"; then
    pass "F12 in the walker shoots the walker"
  else
    fail "F12 in the walker shoots the walker"
  fi
  expect_one_window "before Escape"
  [ "$window" = "$first" ] || fail "the window changed"
  xdotool key Escape
  finish "Escape in the walker" 0 ""
fi

# Full screen from an Alt+Enter during the cover holds for the walker.
d="$work/fullscreen"
if start zvkcover "$d" "$launcher" --scale 2 0; then
  xdotool key alt+Return
  if wait_for 10 size_is 1280x1024; then pass "Alt+Enter on the cover: full screen"; else
    fail "Alt+Enter on the cover: the window is $("$probe" size "$window")"; fi
  expect_cover "the cover in full screen"
  xdotool key space
  expect_picture "the credits in full screen" "$h/credits.png"
  xdotool key space
  expect_picture "the walker in full screen" "$h/walker-start.png"
  expect_one_window "the walker in full screen"
  if size_is 1280x1024; then pass "the walker is still full screen"; else
    fail "the walker's window is $("$probe" size "$window"), not full screen"; fi
  xdotool key alt+Return
  if wait_for 10 size_is 640x480; then pass "Alt+Enter in the walker: back to 640x480"; else
    fail "Alt+Enter in the walker: the window is $("$probe" size "$window")"; fi
  "$probe" close "$window"
  finish "closing the walker's window" 0 ""
fi

# Closing the window or SIGTERM during the cover: the issue ends, calmly.
d="$work/close"
if start zvkcover "$d" "$launcher" --scale 2 0; then
  "$probe" close "$window"
  finish "closing the cover's window" 255 "zorbvelk: closed"
fi
d="$work/term"
if start zvkcover "$d" "$launcher" --scale 2 0; then
  kill -TERM "$programPid"
  finish "SIGTERM during the cover" 255 "zorbvelk: interrupted"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all launcher window checks passed"
