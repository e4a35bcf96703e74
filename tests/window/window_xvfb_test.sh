#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Both programs in a real window under a virtual X server: the window's size, F12 shots
# against headless shots of the same screens, what the window shows (letterboxed, at 4:3, in
# the frame's colours), keys reaching the walker, closing the window as a window manager does,
# with the exit codes of the run contract, and, under a window manager, full screen and
# Alt+Enter. (The stop message's box has a test of its own: stop_box_xvfb_test.sh.)
#
# usage: window_xvfb_test.sh ROAMER ZVKCOVER X_PROBE
# Needs Xvfb, xdotool, xprop, xwininfo and openbox (./quickstart test installs them): without one
# of them, or when the virtual server does not start, the test fails; it is never skipped.
set -u

roamer=$(realpath "$1")
cover=$(realpath "$2")
probe=$(realpath "$3")

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb_session.sh"
require_tools Xvfb xdotool xprop xwininfo xev openbox

# GL's drivers are unloaded at the end, so their leaks have no stack to suppress by: runs on
# the GL renderer are not checked for leaks (the other runs are).
glEnv=(env SDL_RENDER_DRIVER=opengl "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# No display at all: a one-line message that points to --headless, and exit code 2, with
# nothing of SDL's or its libraries' before it (without a runtime directory, the Wayland client
# library that SDL tries has a line of its own to say).
noDisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  timeout 20 "$roamer" 2>&1 >/dev/null)
code=$?
if [ "$code" != 2 ] || [ "$(printf '%s\n' "$noDisplay" | wc -l)" != 1 ] ||
  [[ "$noDisplay" != *--headless* ]]; then
  fail "without a display roamer gave exit code $code and said: $noDisplay"
else
  pass "without a display: $noDisplay"
fi

start_xvfb

# expect_title WHAT TITLE: the window's title becomes TITLE within a few seconds.
expect_title() {
  local what=$1 want=$2
  title_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$want" ]; }
  if wait_for 5 title_is; then
    pass "$what: the title reads '$want'"
  else
    fail "$what: the title reads '$(xdotool getwindowname "$window" 2>/dev/null)', want '$want'"
  fi
}

# wait_exit LIMIT: waits up to LIMIT seconds for the program to end.
wait_exit() {
  local end=$((SECONDS + $1))
  while kill -0 "$programPid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
  ! kill -0 "$programPid" 2>/dev/null
}

# close_and_expect NAME CODE: closes the window and checks the program's exit code.
close_and_expect() {
  local name=$1 want=$2
  "$probe" close "$window"
  if ! wait_exit 10; then
    fail "$name: still running after its window was closed"
    end_program
    return
  fi
  wait "$programPid"
  local code=$?
  programPid=
  if [ "$code" = "$want" ]; then
    pass "$name: closing the window ends it with exit code $want"
  else
    fail "$name: closing the window gave exit code $code, want $want; it said: $(cat "$programDir/stderr")"
  fi
}

size_is() { [ "$("$probe" size "$window")" = "$1" ]; }

expect_size() {
  local name=$1 want=$2 got
  got=$("$probe" size "$window")
  if [ "$got" = "$want" ]; then pass "$name: client area $got"; else fail "$name: client area $got, want $want"; fi
}

expect_same() {
  local what=$1
  shift
  if "$probe" same "$@"; then pass "$what"; else fail "$what"; fi
}


# expect_phase WHAT SHOT: the window shows SHOT at some moment within a few seconds, for a
# picture that blinks: one look that matches is enough, since the next may see the other phase.
expect_phase() {
  local what=$1 shotFile=$2 report kept
  if wait_for 10 "$probe" picture "$window" "$shotFile"; then
    pass "$what"
  else
    report=$("$probe" picture "$window" "$shotFile" 2>&1)
    kept="$PWD/window-failed-$((++keptCount)).png"
    "$probe" grab "$window" "$kept"
    fail "$what: $report (the window is in $kept)"
  fi
}

# --- The walker ---------------------------------------------------------------------------
h="$work/headless"
mkdir -p "$h"
(cd "$h" && "$roamer" --headless --script shot:walker-start.png,right,shot:walker-right.png) ||
  fail "roamer: headless shots"
(cd "$h" && "$cover" --headless --script shot:cover.png,space,shot:credits.png 0)
[ $? = 255 ] || fail "zvkcover: headless shots"
# The credits' cursor blinks, 8 frames on and 8 off: a shot of the other phase, 8 frames on.
(cd "$h" && "$cover" --headless --fps 100 --script space,shot:credits-a.png,wait:0.08,shot:credits-b.png 0)
[ $? = 255 ] || fail "zvkcover: headless shots of the credits' two cursor phases"

d="$work/roamer"
if start roamer "$d" "$roamer" --scale 2; then
  expect_size roamer 640x480
  shot roamer "$d" 1
  expect_same "roamer: the F12 shot equals the headless shot" "$d/roamer-0001.png" "$h/walker-start.png"
  # F12 says what it did in the title, for two seconds.
  expect_title "roamer: after F12" "roamer: saved roamer-0001.png"
  expect_title "roamer: two seconds after F12" "$(title_of roamer)"
  expect_picture "roamer: the window shows the picture at 4:3" "$h/walker-start.png"

  xdotool key Right
  expect_picture "roamer: the window shows the moved walker" "$h/walker-right.png"
  shot roamer "$d" 2
  if "$probe" same "$d/roamer-0001.png" "$d/roamer-0002.png" 2>/dev/null; then
    fail "roamer: the right arrow did not change the screen"
  else
    expect_same "roamer: after the right arrow the F12 shot equals the headless shot" \
      "$d/roamer-0002.png" "$h/walker-right.png"
  fi

  # Wider than 4:3: bars left and right. Without a window manager the resize is immediate.
  xdotool windowmove "$window" 0 0 windowsize "$window" 1000 600
  wait_for 10 size_is 1000x600
  expect_size roamer 1000x600
  expect_picture "roamer: letterboxed in a resized window" "$h/walker-right.png"
  close_and_expect roamer 0
fi

# The default size: the largest scale that fits three quarters of the 1280x1024 desktop.
d="$work/roamer-default"
if start roamer "$d" "$roamer"; then
  expect_size "roamer, no --scale" 960x720
  close_and_expect roamer 0
fi

# A scale larger than the desktop is capped at the largest that fits it, and says so.
d="$work/roamer-16"
if start roamer "$d" "$roamer" --scale 16; then
  expect_size "roamer --scale 16 on a 1280x1024 desktop" 1280x960
  want="roamer: --scale 16 does not fit the desktop's usable area; the window opens at --scale 4"
  if [ "$(cat "$d/stderr")" = "$want" ]; then pass "roamer --scale 16 says: $want"; else
    fail "roamer --scale 16 said '$(cat "$d/stderr")', want '$want'"; fi
  close_and_expect roamer 0
fi

# A shot that cannot be written says why, in the title and on standard error: the program's
# directory is gone (as root, no permission bits would stop the write).
d="$work/roamer-gone"
programErr="$work/roamer-gone.stderr"
if start roamer "$d" "$roamer" --scale 1; then
  rmdir "$d"
  xdotool key --clearmodifiers F12
  want="roamer: cannot write 'roamer-0001.png': No such file or directory"
  expect_title "roamer: F12 in a directory that is gone" "$want"
  if grep -qxF "$want" "$work/roamer-gone.stderr"; then pass "roamer: the failed shot on standard error"; else
    fail "roamer: standard error after the failed shot: $(cat "$work/roamer-gone.stderr")"; fi
  programDir=$work
  close_and_expect roamer 0
fi

# A shot of the script that cannot be written ends the run at that step, in the window too: the
# reason on standard error and exit code 2 (the Escape after it is never typed).
d="$work/roamer-script-shot"
mkdir -p "$d"
said=$(cd "$d" && timeout 20 "$roamer" --scale 1 --script shot:no/such/x.png,esc 2>&1 >/dev/null)
code=$?
want="roamer: cannot write 'no/such/x.png': No such file or directory"
if [ "$code" = 2 ] && [ "$said" = "$want" ]; then
  pass "roamer: a script's shot that cannot be written ends the run with exit code 2"
else
  fail "roamer: a script's unwritable shot gave exit code $code and said '$said', want 2 and '$want'"
fi

# The GPU path, here on GL's software rasteriser, draws the same picture; after a step only the
# rows that changed are uploaded, and they must land where they belong.
d="$work/roamer-gl"
if start roamer "$d" "${glEnv[@]}" "$roamer" --scale 2; then
  expect_picture "roamer on the GL renderer" "$h/walker-start.png"
  xdotool key Right
  expect_picture "roamer on the GL renderer: the moved walker" "$h/walker-right.png"
  close_and_expect roamer 0
fi

# --- The cover ----------------------------------------------------------------------------
d="$work/zvkcover"
if start zvkcover "$d" "$cover" --scale 2 0; then
  expect_size zvkcover 640x480
  shot zvkcover "$d" 1
  # The palette cycles from frame to frame; the picture's pixels do not.
  expect_same "zvkcover: the F12 shot of the cover has the headless shot's pixels" \
    "$d/zvkcover-0001.png" "$h/cover.png" --indices
  xdotool key space
  expect_picture "zvkcover: the window shows the credits at 4:3" "$h/credits.png"
  shot zvkcover "$d" 2
  if "$probe" same "$d/zvkcover-0002.png" "$h/credits-a.png" 2>/dev/null ||
    "$probe" same "$d/zvkcover-0002.png" "$h/credits-b.png"; then
    pass "zvkcover: the F12 shot of the credits equals the headless shot of its cursor phase"
  else
    fail "zvkcover: the F12 shot of the credits equals the headless shot of its cursor phase"
  fi
  close_and_expect zvkcover 255
fi

# Ctrl+Pause reaches the keyboard as Ctrl-Break, which ends the cover by itself.
d="$work/zvkcover-3"
if start zvkcover "$d" "$cover" --scale 3 0; then
  expect_size "zvkcover --scale 3" 960x720
  xdotool key ctrl+Pause
  if wait_exit 10; then
    wait "$programPid"
    code=$?
    programPid=
    if [ "$code" = 255 ]; then pass "zvkcover: Ctrl+Pause ends it with exit code 255"; else
      fail "zvkcover: Ctrl+Pause gave exit code $code"; fi
  else
    fail "zvkcover: Ctrl+Pause did not end the cover"
    end_program
  fi
fi

# The credits through the GL renderer's two passes (nearest into a target, then linear).
d="$work/zvkcover-gl"
if start zvkcover "$d" "${glEnv[@]}" "$cover" --scale 2 --script space,wait:60 0; then
  expect_picture "zvkcover: the credits on the GL renderer" "$h/credits.png"
  # The cursor's blink uploads the cursor's rows alone: both phases show in turn.
  expect_phase "zvkcover: the credits' other cursor phase on the GL renderer" "$h/credits-b.png"
  expect_phase "zvkcover: the credits' first cursor phase again on the GL renderer" \
    "$h/credits-a.png"
  close_and_expect zvkcover 255
fi

# Full screen needs a window manager, so it comes last: the windows above are resized at once
# without one. A window that is made full screen while the manager is still taking over the
# screen may never be mapped, so the manager must have announced itself first; and start()
# ends a program whose window does not appear, so nothing here can hang.
if start_wm; then
  d="$work/roamer-full"
  if start roamer "$d" "$roamer" --scale 2 --fullscreen; then
    wait_for 10 size_is 1280x1024
    expect_size "roamer --fullscreen" 1280x1024
    expect_picture "roamer: full screen" "$h/walker-start.png"
    xdotool key alt+Return
    wait_for 10 size_is 640x480
    expect_size "roamer after Alt+Enter" 640x480
    shot roamer "$d" 1
    expect_same "roamer: Alt+Enter reaches the window, not the program" "$d/roamer-0001.png" \
      "$h/walker-start.png"
    close_and_expect roamer 0
  fi
fi
kill "$wmPid" 2>/dev/null
wait "$wmPid" 2>/dev/null

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window checks passed"
