#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The stop message's box, under a virtual X server with a window manager, as a desktop has one: a
# user without a terminal (standard error in a file) who starts the cover without a data file
# gets the message in a dialog of the window, titled with the program the user started, no wider
# than the screen and on it, whatever the length of the directory's path; Enter or its button
# ends the program with the data file's exit code; SIGTERM or SIGINT ends it within a second with
# the box up. A run that was closed or asked to end shows no box, and neither does a run whose
# standard error is a terminal.
#
# usage: stop_box_xvfb_test.sh ZVKCOVER X_PROBE FONT7X7.DAT [ZORBVELK]
# Needs Xvfb, xdotool, xprop, xwininfo, xev, openbox and script (./quickstart test installs them).
set -u

cover=$(realpath "$1")
probe=$(realpath "$2")
font=$(realpath "$3")
launcher=${4:+$(realpath "$4")}

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb_session.sh"
require_tools Xvfb xdotool xprop xwininfo xev openbox script

start_xvfb
read -r screenW screenH < <(xdotool getdisplaygeometry)
start_wm || exit 1

# box_of WINDOW: the dialog shown for WINDOW, by its id; none when there is none.
box_of() {
  local parent id
  parent=$(printf '0x%x' "$1")
  for id in $(xwininfo -root -tree 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q "# $parent\$"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# ended_within SECONDS: whether the program under test ends within SECONDS; code is then its
# exit code.
ended_within() {
  local end=$((SECONDS + $1))
  while kill -0 "$programPid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.02; done
  kill -0 "$programPid" 2>/dev/null && return 1
  wait "$programPid"
  code=$?
  programPid=
}

# box_gone_within_ms MS: whether the box is gone within MS milliseconds.
box_gone_within_ms() {
  local end=$(($(date +%s%N) / 1000000 + $1))
  while xwininfo -id "$box" >/dev/null 2>&1; do
    [ $(($(date +%s%N) / 1000000)) -ge "$end" ] && return 1
    sleep 0.02
  done
}

# expect_box NAME TITLE: the box appears for the window within 10 seconds, titled TITLE, no wider
# than the screen and wholly on it; its id in box, its geometry in X, Y, WIDTH, HEIGHT.
expect_box() {
  local name=$1 title=$2
  box=
  wait_for 10 box_of "$window" && box=$(box_of "$window")
  if [ -z "$box" ]; then
    fail "$name: no box appeared; standard error: $(cat "$programDir/stderr")"
    return 1
  fi
  # Found as soon as it exists; used once the manager shows it.
  wait_for 10 sh -c "xwininfo -id $box 2>/dev/null | grep -q IsViewable" ||
    fail "$name: the box was made but not shown"
  if xprop -id "$box" _NET_WM_NAME WM_NAME 2>/dev/null | grep -qF "= \"$title\""; then
    pass "$name: the box is titled $title"
  else
    fail "$name: the box is titled $(xprop -id "$box" WM_NAME 2>/dev/null), want $title"
  fi
  # xwininfo's absolute place: xdotool's counts the manager's frame twice.
  local info
  info=$(xwininfo -id "$box")
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  if [ "$WIDTH" -le "$screenW" ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screenW" ] &&
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$screenH" ]; then
    pass "$name: the box, ${WIDTH}x$HEIGHT at $X,$Y, is on the ${screenW}x$screenH screen"
  else
    fail "$name: the box, ${WIDTH}x$HEIGHT at $X,$Y, leaves the ${screenW}x$screenH screen"
  fi
}

# press_return_on_box: focuses the box and types Enter on it, again after a while when a busy
# manager had not yet given it the focus (at most three times).
press_return_on_box() {
  local attempt
  for attempt in 1 2 3; do
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    wait_for 3 sh -c "! kill -0 $programPid" && return 0
  done
  return 1
}

# at_halt NAME: waits for the cover's halt, whose prompt goes to standard error as the screen
# shows it, and for its wait for Enter.
at_halt() {
  if ! wait_for 20 grep -q "Program halted" "$programDir/stderr"; then
    fail "$1: the cover did not halt; standard error: $(cat "$programDir/stderr")"
    return 1
  fi
  sleep 0.3
}

# dismiss_box: Enter on the box, and when a busy manager keeps the focus from it, its button.
dismiss_box() {
  press_return_on_box && return 0
  local info
  info=$(xwininfo -id "$box" 2>/dev/null) || return 0
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  echo "note: Enter did not reach the box; its button instead"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 42)) click 1
}

# expect_end NAME SECONDS CODE: the program ends within SECONDS with exit code CODE.
expect_end() {
  if ! ended_within "$2"; then
    fail "$1: still running after $2 s"
    end_program
  elif [ "$code" = "$3" ]; then
    pass "$1: ends with exit code $3"
  else
    fail "$1: exit code $code, want $3"
  fi
}

# A cover without its font, in a directory of the length a build's path has, and in one of over
# 150 characters, whose "looked for" line is wider than any screen.
long="$work/$(printf 'a-build-directory-%.0s' {1..5})/$(printf 'of-some-length-%.0s' {1..5})"
for dismiss in Return button SIGTERM SIGINT; do
  d="$work/no-font-$dismiss"
  [ "$dismiss" != Return ] && d="$long/no-font-$dismiss"
  mkdir -p "$d"
  cp "$cover" "$d/zvkcover"
  name="zvkcover without a font (${#d}-character path, $dismiss)"
  start zvkcover "$d" ./zvkcover --scale 1 || continue
  expect_box "$name" zvkcover || { end_program; continue; }
  want="zvkcover: Error: Font file FONT7X7.DAT not found."
  [ "$(head -n 1 "$d/stderr")" = "$want" ] || fail "$name: standard error holds $(cat "$d/stderr")"
  case $dismiss in
    Return) press_return_on_box ;;
    # The box's one button is centred at its foot, some 45 pixels high, 20 above the edge.
    button) xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 42)) click 1 ;;
    SIG*) kill -s "${dismiss#SIG}" "$programPid" ;;
  esac
  # A signal closes the box within a second (the program's end may take longer under the
  # sanitizers, whose leak check runs at the exit).
  if [[ $dismiss == SIG* ]]; then
    if box_gone_within_ms 1000; then pass "$name: the box closes within a second"; else
      fail "$name: the box is still shown a second after $dismiss"; fi
  fi
  expect_end "$name" 10 2
  wait_for 2 sh -c "! xwininfo -id $box >/dev/null 2>&1" || fail "$name: the box is still shown"
done

# The cover with its font and without its picture halts on the text screen until Enter; the box
# comes after it. Closing the window there, or SIGTERM, ends the cover as closed, with no box.
d="$work/no-picture"
mkdir -p "$d"
cp "$cover" "$font" "$d/"
for ending in Enter close SIGTERM; do
  name="zvkcover without its picture ($ending at the halt)"
  start zvkcover "$d" ./zvkcover --scale 1 || continue
  at_halt "$name" || { end_program; continue; }
  case $ending in
    Enter)
      xdotool key --window "$window" Return
      if expect_box "$name" zvkcover; then
        dismiss_box
        expect_end "$name" 10 2
      fi
      ;;
    close | SIGTERM)
      if [ "$ending" = close ]; then "$probe" close "$window"; else kill "$programPid"; fi
      if box_of "$window" >/dev/null || { sleep 1 && box_of "$window" >/dev/null; }; then
        fail "$name: a box appeared"
      else
        pass "$name: no box"
      fi
      expect_end "$name" 3 255
      ;;
  esac
  end_program
done

# The launcher's cover halts the same way: the box is titled with the program the user started.
if [ -n "$launcher" ]; then
  d="$work/issue-no-picture"
  mkdir -p "$d"
  cp "$launcher" "$font" "$d/"
  name="zorbvelk without the cover's picture"
  if start zvkcover "$d" ./zorbvelk --scale 1 && at_halt "$name"; then
    xdotool key --window "$window" Return
    if expect_box "$name" zorbvelk; then
      dismiss_box
      expect_end "$name" 10 2
    fi
    end_program
  fi
fi

# With standard error on a terminal the message is there, and no box holds the program.
d="$work/terminal"
mkdir -p "$d"
cp "$cover" "$d/zvkcover"
(cd "$d" && exec script -qefc "./zvkcover --scale 1" "$d/typescript" </dev/null >/dev/null 2>&1) &
programPid=$!
started+=("$programPid")
code=
if ended_within 10 && [ "$code" = 2 ] && grep -q "Font file FONT7X7.DAT not found" "$d/typescript"; then
  pass "zvkcover without a font, on a terminal: the message there, no box, exit code 2"
else
  fail "zvkcover without a font, on a terminal: ${code:+exit code $code, }${code:-still running after 10 s, }typescript: $(cat "$d/typescript")"
  end_program
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all stop box checks passed"
