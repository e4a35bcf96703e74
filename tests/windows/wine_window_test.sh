#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows build's window under Wine, openbox and a virtual X server, as a user meets it: on
# the drawing path that a double click takes (no renderer named in the environment). The cover's
# first frame, shot in the window, is the native headless shot; the walker's window takes a key
# typed into it (Up, then F12 for a shot, then Escape) and shows what the native walker shows
# after Up. The cover animating costs at most 5 times the CPU of the native window doing the
# same, measured in turns; Alt+Enter fills the screen; without PLASPIC.DAT, started as a
# desktop launcher starts it, the cover's stop message is a box that is mapped after Enter on
# the halted screen and ends the program with exit code 2 on Enter; and the window manager is
# idle after each program has gone.
#
#   tests/windows/wine_window_test.sh LINUX_DIR WINDOWS_DIR [WINE [NATIVE_WINDOW_DIR]]
#
# LINUX_DIR holds the native headless programs, NATIVE_WINDOW_DIR (default: build/release of
# the source tree) a native zvkcover with its window and data files. Needs Xvfb, xdotool,
# xwininfo and openbox (./quickstart test installs them): without one, it fails.
set -uo pipefail

linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
wine=${3:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
nativeWindow=${4:-$(dirname "$0")/../../build/release}
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "$0")/../window/xvfb_session.sh"
require_tools Xvfb xdotool xwininfo openbox "$wine"
if [ ! -x "$nativeWindow/zvkcover" ] || [ ! -f "$nativeWindow/PLASPIC.DAT" ]; then
  echo "FAIL: no native zvkcover with its window in '$nativeWindow' (cmake --preset release &&" \
    "cmake --build --preset release --target zvkcover zv_data)"
  exit 1
fi
nativeWindow=$(cd "$nativeWindow" && pwd)
# The default drawing path, whatever the environment of the test says.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER

# The title of a program's window, read from its ProgramSpec: the cross build has no native window
# probe to ask.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
title_of() {
  local folder
  case $1 in roamer) folder=walker ;; zvkcover) folder=cover ;; *) return 1 ;; esac
  sed -n 's/.*\.title = "\(.*\)",$/\1/p' "$source_dir/$folder/program.cpp"
}
for program in roamer zvkcover; do
  [ -n "$(title_of "$program")" ] || { echo "FAIL: no title in $program's ProgramSpec"; exit 1; }
done

start_xvfb
openbox >"$work/wm.log" 2>&1 &
wmPid=$!

# A Wine configuration of this test's own, made with the display at hand: Wine's desktop process
# keeps the display of the configuration's first program.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" "$windows/zvkcover.exe" --version >/dev/null 2>&1 </dev/null ||
  { echo "FAIL: zvkcover.exe --version does not run under $wine"; exit 1; }

mkdir -p "$work/native" "$work/cover" "$work/walker"
(cd "$work/native" && "$linux/zvkcover" --headless --script shot:first.png,esc,esc -- 0 &&
  "$linux/roamer" --headless --script up,shot:up.png,esc) >/dev/null 2>&1 ||
  fail "the native programs did not run"

# The cover in a window: its scripted shot of the first frame.
code=0
(cd "$work/cover" && timeout 60 "$wine" "$windows/zvkcover.exe" --script shot:first.png,esc,esc \
  -- 0 </dev/null >"$work/cover.out" 2>&1) || code=$?
if [ "$code" -ne 0 ]; then
  fail "zvkcover.exe in a window ended with code $code: $(cat "$work/cover.out")"
elif cmp -s "$work/native/first.png" "$work/cover/first.png"; then
  pass "the cover's first frame in the window under Wine is the native headless one"
else
  fail "the cover's first frame in the window under Wine differs from the native headless one"
fi

# The walker in a window, with keys from the X server.
(cd "$work/walker" && exec timeout 60 "$wine" "$windows/roamer.exe" </dev/null \
  >"$work/walker.out" 2>&1) &
walkerPid=$!
started+=("$walkerPid")
title=$(title_of roamer)
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.05
done
if [ -z "$window" ]; then
  fail "no window titled '$title' appeared: $(cat "$work/walker.out")"
else
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  xdotool key Up
  sleep 0.5
  xdotool key F12
  wait_for 10 test -s "$work/walker/roamer-0001.png" || fail "F12 wrote no roamer-0001.png"
  sleep 0.3
  xdotool key Escape
  code=0
  wait "$walkerPid" || code=$?
  if [ "$code" -eq 0 ]; then
    pass "roamer.exe ended on Escape with code 0"
  else
    fail "roamer.exe ended with code $code: $(cat "$work/walker.out")"
  fi
  if cmp -s "$work/native/up.png" "$work/walker/roamer-0001.png"; then
    pass "the walker's window took Up: its shot is the native one after Up"
  else
    fail "the walker's shot after Up in the window differs from the native one"
  fi
fi

# ticks PID: the CPU time a process has used, in clock ticks.
ticks() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'; }
# wine_ticks: "PID TICKS" of every process of this test's Wine configuration: the program, the
# Wine server and the services Wine starts beside it, all of which work for the program.
wine_ticks() {
  local p
  for p in /proc/[0-9]*; do
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      echo "${p#/proc/} $(ticks "${p#/proc/}")"
  done
}
# ticks_between BEFORE AFTER: the ticks used from the first "PID TICKS" list to the second.
ticks_between() {
  awk 'NR == FNR { before[$1] = $2; next } { total += $2 - ($1 in before ? before[$1] : 0) }
       END { print total + 0 }' "$1" "$2"
}
# wm_idle WHAT: openbox takes (next to) no CPU over two seconds once a program has gone.
wm_idle() {
  local before after
  before=$(ticks "$wmPid")
  sleep 2
  after=$(ticks "$wmPid")
  if [ -z "$before" ] || [ -z "$after" ]; then
    fail "after $1: the window manager is gone ($(tail -n 3 "$work/wm.log"))"
  elif [ $((after - before)) -le $((hz / 10)) ]; then
    pass "after $1: the window manager is idle ($((after - before)) ticks in 2 s)"
  else
    fail "after $1: the window manager took $((after - before)) ticks of CPU in 2 s (${hz} a second)"
  fi
}
hz=$(getconf CLK_TCK)
# cover_window [PID]: waits up to 30 s for the cover's shown window, of the process PID when
# given (natively and under Wine a window carries its process's id), and puts it in window.
cover_window() {
  local w
  local by=(--name .)
  [ -n "${1:-}" ] && by=(--pid "$1")
  window=
  for _ in $(seq 600); do
    for w in $(xdotool search --onlyvisible "${by[@]}" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$(title_of zvkcover)" ] && window=$w
    done
    [ -n "$window" ] && return 0
    sleep 0.05
  done
  return 1
}
wm_idle "the walker"

# The cover animating (time-out 0) for 6 s in a window at its default size: natively and under
# Wine, in turns, twice. Wine's side counts every process of its configuration.
nativeTicks=0
wineTicks=0
mkdir -p "$work/cpu"
for round in 1 2; do
  for side in native wine; do
    if [ "$side" = native ]; then
      (cd "$work/cpu" && exec "$nativeWindow/zvkcover" -- 0 </dev/null >"$work/cpu/$side.out" 2>&1) &
    else
      (cd "$work/cpu" && exec "$wine" "$windows/zvkcover.exe" -- 0 </dev/null \
        >"$work/cpu/$side.out" 2>&1) &
    fi
    pid=$!
    started+=("$pid")
    cover_window "$pid" ||
      fail "cover ($side, round $round): no window appeared: $(cat "$work/cpu/$side.out")"
    sleep 1
    if [ "$side" = native ]; then
      before=$(ticks "$pid")
      sleep 6
      used=$(($(ticks "$pid") - before))
      nativeTicks=$((nativeTicks + used))
    else
      wine_ticks >"$work/cpu/before"
      sleep 6
      wine_ticks >"$work/cpu/after"
      used=$(ticks_between "$work/cpu/before" "$work/cpu/after")
      wineTicks=$((wineTicks + used))
    fi
    echo "cover animating 6 s, $side, round $round: $used ticks of CPU (${hz} a second)"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    wait_for 10 sh -c "! xdotool search --onlyvisible --pid $pid"
  done
done
if [ "$nativeTicks" -le 0 ]; then
  fail "the native cover used no CPU while animating: nothing was measured"
elif [ "$wineTicks" -le $((5 * nativeTicks)) ]; then
  pass "the cover animating under Wine: $wineTicks ticks against $nativeTicks natively, at most 5 times"
else
  fail "the cover animating under Wine: $wineTicks ticks against $nativeTicks natively, over 5 times"
fi
wm_idle "the cover's CPU turns"

# Alt+Enter: the window fills the 1280x1024 screen, and Alt+Enter again gives the window back.
geometry() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
(cd "$work/cpu" && exec "$wine" "$windows/zvkcover.exe" -- 0 </dev/null >"$work/full.out" 2>&1) &
pid=$!
started+=("$pid")
cover_window "$pid"
if [ -z "$window" ]; then
  fail "full screen: no cover window appeared: $(cat "$work/full.out")"
else
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  xdotool key alt+Return
  wait_for 5 test "$(geometry "$window")" = 1280x1024
  size=$(geometry "$window")
  if [ "$size" = 1280x1024 ]; then pass "Alt+Enter under Wine: the window is 1280x1024 on the 1280x1024 screen"; else
    fail "Alt+Enter under Wine: the window is $size on the 1280x1024 screen"; fi
  xdotool key alt+Return
  wait_for 5 test "$(geometry "$window")" = 960x720
  size=$(geometry "$window")
  if [ "$size" = 960x720 ]; then pass "Alt+Enter again under Wine: the window is 960x720 again"; else
    fail "Alt+Enter again under Wine: the window is $size"; fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
wm_idle "the full-screen cover"

# Without PLASPIC.DAT, started as a desktop launcher starts a Windows program under Wine (start
# /unix: no console, no standard handles): the cover halts with its message on the screen; Enter
# there shows the message in a box, mapped; Enter on the box ends the program, exit code 2.
mkdir -p "$work/no-picture"
cp "$windows/zvkcover.exe" "$windows/FONT7X7.DAT" "$work/no-picture/"
(cd "$work/no-picture" && exec timeout 60 "$wine" start /wait /unix "$work/no-picture/zvkcover.exe" \
  </dev/null >"$work/no-picture.out" 2>&1) &
pid=$!
started+=("$pid")
cover_window  # the program is start's child, of a process id of its own
# A shown window that was not there before, by its id.
new_window() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ " $1 " == *" $w "* ]] || { echo "$w"; return 0; }
  done
  return 1
}
if [ -z "$window" ]; then
  fail "no PLASPIC.DAT: no cover window appeared"
else
  shown=$(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' ')
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key Return
  box=
  wait_for 10 new_window "$shown" && box=$(new_window "$shown")
  if [ -z "$box" ] || ! xwininfo -id "$box" | grep -q "Map State: IsViewable"; then
    fail "no PLASPIC.DAT: after Enter on the halted screen no box is mapped" \
      "(the program $(kill -0 "$pid" 2>/dev/null && echo "runs on" || echo "has ended"))"
  else
    pass "no PLASPIC.DAT: after Enter on the halted screen the box '$(xdotool getwindowname "$box")' is mapped"
    xdotool windowfocus --sync "$box" 2>/dev/null
    sleep 0.3
    xdotool key Return
    end=$((SECONDS + 10))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
      fail "no PLASPIC.DAT: still running after Enter on the box"
    else
      code=0
      wait "$pid" || code=$?
      if [ "$code" -eq 2 ]; then pass "no PLASPIC.DAT: Enter on the box ends the program with exit code 2"; else
        fail "no PLASPIC.DAT: the program ended with exit code $code, want 2"; fi
    fi
  fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
wm_idle "the cover's stop message"

WINEPREFIX=$work/wineprefix "$(dirname "$wine")/wineserver" -k 2>/dev/null
[ "$failures" -eq 0 ]
