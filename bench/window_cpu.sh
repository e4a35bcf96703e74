#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the window costs, measured side by side with the bare SDL2 floor under one Xvfb:
#
#   1. time from start to the first presented frame, the cover against the floor, each started
#      alone and in turns (median of RUNS starts each);
#   2. CPU share of one core over SECONDS, all at once at 960x720 (--scale 3): the walker's
#      idle screen, the animating cover (time-out 0), the credits screen, and the floor.
#
# With BEFORE_DIR, a second build (another version's roamer, zvkcover and data files, e.g. a
# copy of an older build directory) is measured in the same run: its starts take turns with
# this build's, and its three programs run during the same CPU interval, so the two columns
# compare side by side.
#
# usage: bench/window_cpu.sh [BUILD_DIR] [SECONDS] [RUNS] [BEFORE_DIR]
#   BUILD_DIR  where roamer and zvkcover are (default build/release, then build/debug)
#   SECONDS    length of the CPU interval (default 10)
#   RUNS       starts of each program for the first-frame times (default 7)
# The floor's source is looked up in ZV_SHARED_DIR (default: ../shared beside the repository).
# The programs' presents are stamped by present_stamp.c, preloaded.
# With the tests built (virtual_pad_shim.so), a second walker runs with SDL's virtual game
# controller connected.
# Goals: walker idle under 1% of a core, and with a controller connected at most 1.1x that; cover at most 1.1x the floor; first frame at most 1.2x.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
seconds=${2:-10}
runs=${3:-7}
before=${4:-}
shared=${ZV_SHARED_DIR:-$repo/../shared}
floorSource=$shared/bench/sdlfloor.c
[ -e "$floorSource" ] || { echo "missing: $floorSource" >&2; exit 2; }
builds=(after)
declare -A dirOf=([after]=$build)
if [ -n "$before" ]; then
  builds+=(before)
  dirOf[before]=$(realpath "$before")
fi
for b in "${builds[@]}"; do
  for f in roamer zvkcover; do
    [ -x "${dirOf[$b]}/$f" ] || { echo "missing: ${dirOf[$b]}/$f" >&2; exit 2; }
  done
done

cc -O2 -o "$work/sdlfloor" "$floorSource" $(sdl2-config --cflags --libs)
cc -O2 -o "$work/exec_stamp" "$here/exec_stamp.c"
cc -O2 -shared -fPIC -o "$work/present_stamp.so" "$here/present_stamp.c" $(sdl2-config --cflags) -ldl

start_xvfb
sleep 0.5

floorEnv=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDLFLOOR_FORMAT=RGB888)
stampEnv=(env "LD_PRELOAD=$work/present_stamp.so")
ticks=$(getconf CLK_TCK)

# launch DIR LOG PROGRAM ARGS...: starts a program from DIR with its start stamped; its stderr
# goes to LOG.
launch() {
  local dir=$1 log=$2
  shift 2
  (cd "$dir" && exec "$work/exec_stamp" "$@" 2>"$log" >"$log.out") &
  pids+=($!)
  lastPid=$!
}

wait_line() {  # wait_line FILE PATTERN
  for _ in $(seq 400); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.025; done
  echo "no '$2' in $1: $(cat "$1")" >&2
  return 1
}

field() { grep -o "$2 [0-9]*" "$1" | head -1 | cut -d' ' -f2; }

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# --- 1. First presented frame ---------------------------------------------------------------
: >"$work/floor-first"
for b in "${builds[@]}"; do : >"$work/$b-first"; done
for i in $(seq "$runs"); do
  for b in "${builds[@]}"; do
    launch "${dirOf[$b]}" "$work/c$b$i.log" "${stampEnv[@]}" ./zvkcover --scale 3 0
    pid=$lastPid
    wait_line "$work/c$b$i.log" first_present_ns
    echo $(( $(field "$work/c$b$i.log" first_present_ns) - $(field "$work/c$b$i.log" exec_ns) )) >>"$work/$b-first"
    stop "$pid"
  done

  launch "$work" "$work/f$i.log" "${floorEnv[@]}" "$work/sdlfloor" 0.3
  pid=$lastPid
  wait "$pid" || true
  echo $(( $(field "$work/f$i.log.out" first_present_ns) - $(field "$work/f$i.log" exec_ns) )) >>"$work/floor-first"
done
floorFirst=$(median <"$work/floor-first")
declare -A coverFirst
for b in "${builds[@]}"; do coverFirst[$b]=$(median <"$work/$b-first"); done
coverPath=$(grep -o 'path [a-z0-9]*' "$work/cafter1.log" | cut -d' ' -f2)

# --- 2. CPU shares, all at once -------------------------------------------------------------
declare -A pidOf
for b in "${builds[@]}"; do
  launch "${dirOf[$b]}" "$work/walker-$b.log" "${stampEnv[@]}" ./roamer --scale 3
  pidOf[walker-$b]=$lastPid
  launch "${dirOf[$b]}" "$work/cover-$b.log" "${stampEnv[@]}" ./zvkcover --scale 3 0
  pidOf[cover-$b]=$lastPid
  launch "${dirOf[$b]}" "$work/credits-$b.log" "${stampEnv[@]}" ./zvkcover --scale 3 --script space,wait:3600 0
  pidOf[credits-$b]=$lastPid
done
padShim=$build/tests/host/virtual_pad_shim.so
if [ -e "$padShim" ]; then
  launch "$build" "$work/walker-pad.log" env "LD_PRELOAD=$work/present_stamp.so:$padShim" \
    ./roamer --scale 3
  pidOf[walker-pad]=$lastPid
fi
launch "$work" "$work/floor.log" "${floorEnv[@]}" "$work/sdlfloor" $((seconds + 30))
pidOf[floor]=$lastPid
for b in "${builds[@]}"; do
  for p in walker cover credits; do wait_line "$work/$p-$b.log" first_present_ns; done
done
[ -n "${pidOf[walker-pad]:-}" ] && wait_line "$work/walker-pad.log" first_present_ns
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
declare -A ticks0 ticks1
for k in "${!pidOf[@]}"; do ticks0[$k]=$(cpu_ticks "${pidOf[$k]}"); done
t0=$(date +%s%N)
sleep "$seconds"
for k in "${!pidOf[@]}"; do ticks1[$k]=$(cpu_ticks "${pidOf[$k]}"); done
t1=$(date +%s%N)
for k in "${!pidOf[@]}"; do stop "${pidOf[$k]}"; done

share() {  # percent of one core, two decimals
  awk -v d=$(( ticks1[$1] - ticks0[$1] )) -v hz="$ticks" -v ns=$((t1 - t0)) \
    'BEGIN {printf "%.2f", 100 * d / hz / (ns / 1e9)}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "inf"}'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "met" : "MISSED"}'; }
ms() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }

floorShare=$(share floor)
coverFps=$(grep -o 'fps [0-9.]*' "$work/cover-after.log" | cut -d' ' -f2)
floorFps=$(grep -o 'fps [0-9.]*' "$work/floor.log.out" | cut -d' ' -f2)

echo "window at 960x720 under Xvfb, $seconds s, CPU share of one core (our path: $coverPath)"
if [ -n "$before" ]; then
  printf '  %-28s %8s %8s\n' "" "this" "before"
  for p in walker cover credits; do
    case $p in walker) what="walker, idle" ;; cover) what="cover, animating" ;; credits) what="credits, idle" ;; esac
    printf '  %-28s %7s%% %7s%%\n' "$what" "$(share $p-after)" "$(share $p-before)"
  done
else
  printf '  %-28s %7s%%\n' "walker, idle" "$(share walker-after)" "cover, animating" \
    "$(share cover-after)" "credits, idle" "$(share credits-after)"
fi
printf '  %-28s %7s%%\n' "floor (sdlfloor, 70 fps)" "$floorShare"
coverRatio=$(ratio "$(share cover-after)" "$floorShare")
walkerShare=$(share walker-after)
echo "  cover / floor               $coverRatio   (goal <= 1.10: $(verdict "$coverRatio" 1.10))"
echo "  frames presented per second: cover ${coverFps:-?}, floor ${floorFps:-?}"
echo "  walker idle                 $walkerShare%  (goal < 1%: $(verdict "$walkerShare" 0.99))"
if [ -n "${pidOf[walker-pad]:-}" ]; then
  padRatio=$(ratio "$(share walker-pad)" "$walkerShare")
  echo "  walker idle, pad connected  $(share walker-pad)%  ($padRatio x; goal <= 1.10: $(verdict "$padRatio" 1.10))"
fi
echo "start to first presented frame, median of $runs starts"
printf '  %-28s %7s ms\n' "cover" "$(ms "${coverFirst[after]}")"
[ -n "$before" ] && printf '  %-28s %7s ms\n' "cover, before" "$(ms "${coverFirst[before]}")"
printf '  %-28s %7s ms\n' "floor" "$(ms "$floorFirst")"
firstRatio=$(ratio "${coverFirst[after]}" "$floorFirst")
echo "  cover / floor               $firstRatio   (goal <= 1.20: $(verdict "$firstRatio" 1.20))"
