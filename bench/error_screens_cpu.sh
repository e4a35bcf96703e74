#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# CPU share of the two screens that wait on a failure, in a window at 960x720 under Xvfb: the
# cover's error path (PLASPIC.DAT refused; it waits for Enter) and the walker's fatal-error
# report (data that run out; it waits for a key). window_cpu.sh measures the other screens.
# The programs' first presents are stamped by present_stamp.c, preloaded.
#
# usage: bench/error_screens_cpu.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR  a build with the tests (default build/release): zvkcover, and the test program
#              tests/signals/fatal_walker, the walker on failing data
#   SECONDS    length of the CPU interval (default 10)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
seconds=${2:-10}
cover=$build/zvkcover
fatal=$build/tests/signals/fatal_walker
for f in "$cover" "$fatal"; do [ -x "$f" ] || { echo "missing: $f" >&2; exit 2; }; done


cc -O2 -shared -fPIC -o "$work/present_stamp.so" "$here/present_stamp.c" $(sdl2-config --cflags) -ldl
stamp="LD_PRELOAD=$work/present_stamp.so"
start_xvfb
sleep 0.5

# A directory in the picture's place: the open is refused and the cover takes its error path.
mkdir -p "$work/error/PLASPIC.DAT"
(cd "$work/error" && exec env "$stamp" "$cover" --scale 3 0 2>"$work/error.log" \
  </dev/null >/dev/null) &
errorPid=$!
pids+=($errorPid)
# Standard input and output the null device are the console, so the report waits for a key.
(cd "$work" && exec env "$stamp" "$fatal" --scale 3 2>"$work/fatal.log" \
  </dev/null >/dev/null) &
fatalPid=$!
pids+=($fatalPid)
for log in error fatal; do
  for _ in $(seq 400); do grep -q first_present_ns "$work/$log.log" && break; sleep 0.025; done
done
sleep 1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
e0=$(cpu_ticks $errorPid); f0=$(cpu_ticks $fatalPid); t0=$(date +%s%N)
sleep "$seconds"
e1=$(cpu_ticks $errorPid); f1=$(cpu_ticks $fatalPid); t1=$(date +%s%N)
share() { awk -v d="$1" -v hz="$ticks" -v ns=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * d / hz / (ns / 1e9)}'; }
echo "window at 960x720 under Xvfb, $seconds s, CPU share of one core"
printf '  %-34s %7s%%\n' "cover error path, waiting for Enter" "$(share $((e1 - e0)))" \
  "walker fatal report, waiting" "$(share $((f1 - f0)))"
