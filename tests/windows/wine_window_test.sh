#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows build's window under Wine and a virtual X server: the cover's first frame, shot in
# the window, is the native headless shot; the walker's window takes a key typed into it (Up,
# then F12 for a shot, then Escape) and shows what the native walker shows after Up.
#
#   tests/windows/wine_window_test.sh LINUX_DIR WINDOWS_DIR [WINE]
#
# Needs Xvfb, xdotool and openbox (./quickstart test installs them): without one, it fails.
set -uo pipefail

linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
wine=${3:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "$0")/../window/xvfb_session.sh"
require_tools Xvfb xdotool openbox "$wine"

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

WINEPREFIX=$work/wineprefix "$(dirname "$wine")/wineserver" -k 2>/dev/null
[ "$failures" -eq 0 ]
