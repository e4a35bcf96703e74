# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the bench scripts share: finding the build, a scratch folder cleaned up at the end with
# the processes the script started, and an Xvfb of their own. Sourced, not run.

# The build directory given, or build/release, then build/debug, with roamer in it.
find_build() {
  local given=${1:-} candidate
  if [ -n "$given" ]; then realpath "$given"; return; fi
  for candidate in "$repo/build/release" "$repo/build/debug"; do
    [ -x "$candidate/roamer" ] && { realpath "$candidate"; return; }
  done
}

work=$(mktemp -d)
pids=()
xvfbPid=
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a 1920x1440 Xvfb on a free display and points DISPLAY at it.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }
  Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfbPid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$(cat "$work/display")"
}
