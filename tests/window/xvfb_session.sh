# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Sourced by the window tests: the tools they need, a scratch directory, a virtual X server of
# their own, the programs they start ended with the test, and the pass and fail lines.
#
# Before sourcing: probe, the path of x_probe. After: require_tools TOOL...; start_xvfb
# [XVFB OPTION...] exports DISPLAY; started+=(PID) for every process the test starts; wmPid for a
# window manager; fail, pass, wait_for SECONDS COMMAND...; title_of roamer|zvkcover;
# start NAME DIR COMMAND... and end_program for the program under test; stop_pid PID WHAT, which
# ends any process within seconds; start_wm, the window manager once it frames windows; shot
# NAME DIR N; expect_picture WHAT SHOT, which keeps a failed window as $keptPrefix-failed-N.png.

# The Debian package of each tool is named in the failure, for whoever runs the window tests
# (label window) on a machine of their own.
require_tools() {
  local tool package
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      case "$tool" in
        Xvfb) package=xvfb ;;
        xprop | xwininfo | xev) package=x11-utils ;;
        *) package=$tool ;;
      esac
      echo "FAIL: $tool is not installed: the window tests need the Debian package $package" \
        "(or leave them out: ctest -LE window)"
      exit 1
    fi
  done
}

# Under the sanitizers, leaks inside the host's libraries are not the programs' faults.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/lsan.supp:print_suppressions=0"

work=$(mktemp -d)
xvfbPid=
wmPid=
programPid=
started=()
# stop_pid PID WHAT: ends PID with SIGTERM and, if it still runs 5 seconds later, with SIGKILL,
# saying so; nothing that a test started can hold it up.
stop_pid() {
  local pid=$1 what=$2 end=$((SECONDS + 5))
  kill "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $what (process $pid) still ran 5 s after SIGTERM: ended with SIGKILL"
    failures=$((failures + 1))
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  return 0
}
cleanup() {
  local pid
  for pid in "${started[@]}"; do stop_pid "$pid" "a process of the test"; done
  [ -n "$wmPid" ] && stop_pid "$wmPid" "the window manager"
  [ -n "$xvfbPid" ] && stop_pid "$xvfbPid" "the X server"
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.05
  done
}

# A free display of our own, so a test needs no xvfb-run and disturbs no other server. Without
# -noreset the server starts afresh whenever its last client leaves, and a program that connects
# just then finds no display.
start_xvfb() {
  Xvfb -displayfd 3 "$@" -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfbPid=$!
  if ! wait_for 10 test -s "$work/display"; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
  fi
  export DISPLAY=":$(cat "$work/display")"
  wait_for 10 xdotool getdisplaygeometry || { echo "FAIL: the display does not answer"; exit 1; }
  echo "display $DISPLAY"
}

# start_wm: starts openbox as the window manager (wmPid) and waits until it manages windows: it
# announces itself before it has taken the screen, and a window mapped in between may never be
# shown (SDL then waits for its map without end). A window of xev's (which needs no fonts),
# framed by the manager, says that it is ready; one that is not framed within 3 seconds may have
# come too early, and another takes its place. False, with a failure, when none is within 30 s.
start_wm() {
  openbox >"$work/wm.log" 2>&1 &
  wmPid=$!
  local end=$((SECONDS + 30)) probePid framed=0
  wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  if ! wait_for 15 wm_announced; then
    fail "the window manager did not announce itself ($(cat "$work/wm.log"))"
    return 1
  fi
  wm_frames() {
    local w
    for w in $(xdotool search --onlyvisible --name '^zv-wm-probe$' 2>/dev/null); do
      xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    done
    return 1
  }
  while [ "$framed" = 0 ] && [ $SECONDS -lt $end ]; do
    xev -name zv-wm-probe >/dev/null 2>&1 &
    probePid=$!
    wait_for 3 wm_frames && framed=1
    kill "$probePid" 2>/dev/null
    wait "$probePid" 2>/dev/null
  done
  [ "$framed" = 1 ] || fail "the window manager frames no window ($(cat "$work/wm.log"))"
  [ "$framed" = 1 ]
}

# The title of the program's window, as its ProgramSpec gives it: the magazine and the program.
title_of() {
  "$probe" title "$1"
}

# find_window PID TITLE: waits up to 30 seconds, while PID runs, for its shown window titled
# TITLE and puts its id in window; false when none appeared.
find_window() {
  local pid=$1 title=$2 end=$((SECONDS + 30)) w
  window=
  while [ -z "$window" ] && [ $SECONDS -lt $end ] && kill -0 "$pid" 2>/dev/null; do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && window=$w && break
    done
    [ -z "$window" ] && sleep 0.05
  done
  [ -n "$window" ]
}

window=
programDir=
# start NAME DIR COMMAND...: runs COMMAND in DIR (mkdir'ed), its standard error into $programErr
# when that is set (it is then cleared) and into DIR/stderr otherwise, and waits for its window,
# titled for the program NAME, to be shown; the window is then in window, focused. A program
# that shows none fails the test and is ended.
start() {
  local name=$1 dir=$2 title err
  shift 2
  title=$(title_of "$name")
  mkdir -p "$dir"
  programDir=$dir
  err=${programErr:-$dir/stderr}
  programErr=
  (cd "$dir" && exec "$@" 2>"$err") &
  programPid=$!
  started+=("$programPid")
  find_window "$programPid" "$title"
  if [ -z "$window" ]; then
    fail "$name: no window titled '$title' appeared ($(cat "$dir/stderr" 2>/dev/null))"
    end_program
    return 1
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null
  return 0
}

# Ends the program under test, if it still runs: SIGTERM, then SIGKILL after 5 seconds (a
# failure of its own).
end_program() {
  [ -n "$programPid" ] && stop_pid "$programPid" "the program under test"
  programPid=
}

# shot NAME DIR N: presses F12 and waits for the numbered shot to be complete.
shot() {
  local file
  file=$(printf '%s/%s-%04d.png' "$2" "$1" "$3")
  xdotool key --clearmodifiers F12
  wait_for 5 "$probe" same "$file" "$file" || fail "$1: F12 wrote no readable $file"
}

# expect_picture WHAT SHOT: the window shows SHOT (waiting a while for it to get there); on a
# failure the window is kept as a PNG in the current directory.
keptPrefix=window
keptCount=0
expect_picture() {
  local what=$1 shotFile=$2 report kept
  wait_for 15 "$probe" picture "$window" "$shotFile"
  if report=$("$probe" picture "$window" "$shotFile" 2>&1); then
    pass "$what: $report"
  else
    kept="$PWD/$keptPrefix-failed-$((++keptCount)).png"
    "$probe" grab "$window" "$kept"
    fail "$what: $report (the window is in $kept)"
  fi
}
