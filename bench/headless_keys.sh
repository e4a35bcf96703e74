#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Headless pacing: how many keys a second the walker takes from a script, a key at each idle
# point, each one a move and a redraw of the window. The whole run counts: the start, every
# idle point on the simulated clock and the end when the script is used up. Both the wall time
# and the process's CPU time give a figure.
#
# With BEFORE_DIR, a second build (another version's roamer and data files) runs the same
# script in turns with this one, so the two figures and their ratio come from one run.
#
# usage: bench/headless_keys.sh [BUILD_DIR] [KEYS] [RUNS] [BEFORE_DIR]
#   BUILD_DIR  where roamer is (default build/release, then build/debug)
#   KEYS       keys in the script (default 24000; the script is one command-line word)
#   RUNS       runs of each build; the median counts (default 7)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
keys=${2:-24000}
runs=${3:-7}
before=${4:-}
builds=(this)
declare -A dirOf=([this]=$build)
if [ -n "$before" ]; then
  builds+=(before)
  dirOf[before]=$(realpath "$before")
fi
for b in "${builds[@]}"; do
  [ -x "${dirOf[$b]}/roamer" ] || { echo "missing: ${dirOf[$b]}/roamer" >&2; exit 2; }
done

# Up and down in turns: every key moves the player and redraws the window.
script=$(awk -v n="$keys" 'BEGIN {for (i = 0; i < n; ++i) printf "%s%s", (i ? "," : ""), (i % 2 ? "down" : "up")}')

[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed (Debian package time)" >&2; exit 2; }
for b in "${builds[@]}"; do : >"$work/$b.wall"; : >"$work/$b.cpu"; done
for _ in $(seq "$runs"); do
  for b in "${builds[@]}"; do
    (cd "${dirOf[$b]}" &&
      /usr/bin/time -f '%e %U %S' -o "$work/$b.time" ./roamer --headless --script "$script" \
        >/dev/null 2>"$work/$b.err") || {
      echo "roamer of $b failed: $(cat "$work/$b.err")" >&2
      exit 1
    }
    awk '{print $1; print $2 + $3 >"/dev/stderr"}' "$work/$b.time" >>"$work/$b.wall" 2>>"$work/$b.cpu"
  done
done

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
rate() { awk -v k="$keys" -v s="$1" 'BEGIN {printf "%.0f", k / s}'; }
declare -A wallRate cpuRate
echo "headless walker, $keys keys a run, median of $runs runs (a busy machine moves the wall"
echo "figure; the CPU one, keys a second of the process's own CPU time, much less)"
printf '  %-8s %14s %14s\n' "" "keys/s (wall)" "keys/s (CPU)"
for b in "${builds[@]}"; do
  wallRate[$b]=$(rate "$(median <"$work/$b.wall")")
  cpuRate[$b]=$(rate "$(median <"$work/$b.cpu")")
  printf '  %-8s %14s %14s\n' "$b" "${wallRate[$b]}" "${cpuRate[$b]}"
done
if [ -n "$before" ]; then
  awk -v a="${wallRate[this]}" -v b="${wallRate[before]}" -v c="${cpuRate[this]}" \
    -v d="${cpuRate[before]}" 'BEGIN {printf "  %-8s %14.3f %14.3f\n", "ratio", a / b, c / d}'
fi
