#!/bin/bash
# Start-up time to the first presented frame and peak resident memory of both programs,
# headless and in a window under Xvfb (median of RUNS starts each).
#
#   headless: the run of `--headless --script wait:0`, which presents its first frame at its
#             first idle point and ends at the next: wall time from start to exit, and the peak
#             resident set that /usr/bin/time reports;
#   window:   ZV_REPORT_FIRST_PRESENT=1 makes the window print the monotonic time of its first
#             presented frame, exec_stamp the time just before the program starts; peak
#             resident set of a run of `--script wait:1` at 960x720 (--scale 3).
#
# usage: bench/startup_memory.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  where roamer and zvkcover are (default build/release, then build/debug)
#   RUNS       starts of each program and mode (default 7)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
runs=${2:-7}
[ -n "$build" ] || { echo "no build with roamer and zvkcover found" >&2; exit 2; }
roamer=$(realpath "$build/roamer")
cover=$(realpath "$build/zvkcover")
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed (Debian package time)" >&2; exit 2; }


cc -O2 -o "$work/exec_stamp" "$here/exec_stamp.c"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { grep -o "$2 [0-9]*" "$1" | head -1 | cut -d' ' -f2; }

# headless NAME PROGRAM ARGS...: prints "NAME ms kib".
headless() {
  local name=$1
  shift
  : >"$work/t" ; : >"$work/m"
  for i in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    (cd "$build" && /usr/bin/time -f '%M' -o "$work/rss" "$@" --headless --script wait:0 \
      "${programArgs[@]}" >/dev/null 2>&1) || true
    t1=$(date +%s%N)
    echo $((t1 - t0)) >>"$work/t"
    tail -n 1 "$work/rss" >>"$work/m"
  done
  printf '%s %s %s\n' "$name" "$(median <"$work/t" | awk '{printf "%.1f", $1 / 1e6}')" \
    "$(median <"$work/m")"
}

# window NAME PROGRAM: prints "NAME ms kib path".
window() {
  local name=$1
  shift
  : >"$work/t" ; : >"$work/m"
  for i in $(seq "$runs"); do
    (cd "$build" && /usr/bin/time -f '%M' -o "$work/rss" "$work/exec_stamp" \
      env ZV_REPORT_FIRST_PRESENT=1 "$@" --scale 3 --script wait:1 "${programArgs[@]}" \
      >/dev/null 2>"$work/w.log") || true
    local first exec
    first=$(field "$work/w.log" first_present_ns)
    exec=$(field "$work/w.log" exec_ns)
    [ -n "$first" ] || { echo "$name: no first_present_ns: $(cat "$work/w.log")" >&2; return 1; }
    echo $((first - exec)) >>"$work/t"
    tail -n 1 "$work/rss" >>"$work/m"
  done
  printf '%s %s %s %s\n' "$name" "$(median <"$work/t" | awk '{printf "%.1f", $1 / 1e6}')" \
    "$(median <"$work/m")" "$(grep -o 'path [a-z0-9]*' "$work/w.log" | cut -d' ' -f2)"
}

echo "start-up to the first presented frame and peak resident memory, median of $runs starts"
echo "headless (whole run of --script wait:0)"
programArgs=()
headless roamer "$roamer" | awk '{printf "  %-9s %8s ms %8s KiB\n", $1, $2, $3}'
programArgs=(0)
headless zvkcover "$cover" | awk '{printf "  %-9s %8s ms %8s KiB\n", $1, $2, $3}'

if ! command -v Xvfb >/dev/null; then
  echo "window: Xvfb is not installed; skipped"
  exit 0
fi
start_xvfb
sleep 0.5
echo "window at 960x720 under Xvfb (first frame: exec to first present; memory: run of wait:1)"
programArgs=()
window roamer "$roamer" | awk '{printf "  %-9s %8s ms %8s KiB  (path %s)\n", $1, $2, $3, $4}'
programArgs=(0)
window zvkcover "$cover" | awk '{printf "  %-9s %8s ms %8s KiB  (path %s)\n", $1, $2, $3, $4}'
