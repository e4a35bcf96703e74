#!/bin/bash
# What the window costs, measured side by side with the bare SDL2 floor under one Xvfb:
#
#   1. time from start to the first presented frame, the cover against the floor, each started
#      alone and in turns (median of RUNS starts each);
#   2. CPU share of one core over SECONDS, all at once at 960x720 (--scale 3): the walker's
#      idle screen, the animating cover (time-out 0), the credits screen, and the floor.
#
# usage: bench/window_cpu.sh [BUILD_DIR] [SECONDS] [RUNS]
#   BUILD_DIR  where roamer and zvkcover are (default build/release, then build/debug)
#   SECONDS    length of the CPU interval (default 10)
#   RUNS       starts of each program for the first-frame times (default 7)
# The floor's source is looked up in ZV_SHARED_DIR (default: ../shared beside the repository).
# Goals: walker idle under 1% of a core; cover at most 1.1x the floor; first frame at most 1.2x.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
source "$here/common.sh"
build=$(find_build "${1:-}")
seconds=${2:-10}
runs=${3:-7}
shared=${ZV_SHARED_DIR:-$repo/../shared}
roamer=$(realpath "$build/roamer")
cover=$(realpath "$build/zvkcover")
floorSource=$shared/bench/sdlfloor.c
for f in "$roamer" "$cover" "$floorSource"; do
  [ -e "$f" ] || { echo "missing: $f" >&2; exit 2; }
done


cc -O2 -o "$work/sdlfloor" "$floorSource" $(sdl2-config --cflags --libs)
cc -O2 -o "$work/exec_stamp" "$here/exec_stamp.c"

start_xvfb
sleep 0.5

floorEnv=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDLFLOOR_FORMAT=RGB888)
ticks=$(getconf CLK_TCK)

# Starts a program from the data directory with its start stamped; its stderr goes to $1.
launch() {
  local log=$1
  shift
  (cd "$build" && exec "$work/exec_stamp" "$@" 2>"$log" >"$log.out") &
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
: >"$work/cover-first" ; : >"$work/floor-first"
for i in $(seq "$runs"); do
  launch "$work/c$i.log" env ZV_REPORT_FIRST_PRESENT=1 "$cover" --scale 3 0
  pid=$lastPid
  wait_line "$work/c$i.log" first_present_ns
  echo $(( $(field "$work/c$i.log" first_present_ns) - $(field "$work/c$i.log" exec_ns) )) >>"$work/cover-first"
  stop "$pid"

  launch "$work/f$i.log" "${floorEnv[@]}" "$work/sdlfloor" 0.3
  pid=$lastPid
  wait "$pid" || true
  echo $(( $(field "$work/f$i.log.out" first_present_ns) - $(field "$work/f$i.log" exec_ns) )) >>"$work/floor-first"
done
coverFirst=$(median <"$work/cover-first")
floorFirst=$(median <"$work/floor-first")
coverPath=$(grep -o 'path [a-z0-9]*' "$work/c1.log" | cut -d' ' -f2)

# --- 2. CPU shares, all at once -------------------------------------------------------------
launch "$work/walker.log" env ZV_REPORT_FIRST_PRESENT=1 "$roamer" --scale 3
walkerPid=$lastPid
launch "$work/cover.log" env ZV_REPORT_FIRST_PRESENT=1 "$cover" --scale 3 0
coverPid=$lastPid
launch "$work/credits.log" env ZV_REPORT_FIRST_PRESENT=1 "$cover" --scale 3 --script space,wait:3600 0
creditsPid=$lastPid
launch "$work/floor.log" "${floorEnv[@]}" "$work/sdlfloor" $((seconds + 30))
floorPid=$lastPid
for log in walker cover credits; do wait_line "$work/$log.log" first_present_ns; done
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
declare -A before after
for pid in $walkerPid $coverPid $creditsPid $floorPid; do before[$pid]=$(cpu_ticks "$pid"); done
t0=$(date +%s%N)
sleep "$seconds"
for pid in $walkerPid $coverPid $creditsPid $floorPid; do after[$pid]=$(cpu_ticks "$pid"); done
t1=$(date +%s%N)

share() {  # percent of one core, two decimals
  awk -v d=$(( after[$1] - before[$1] )) -v hz="$ticks" -v ns=$((t1 - t0)) \
    'BEGIN {printf "%.2f", 100 * d / hz / (ns / 1e9)}'
}
walkerShare=$(share $walkerPid)
coverShare=$(share $coverPid)
creditsShare=$(share $creditsPid)
floorShare=$(share $floorPid)
for pid in $walkerPid $coverPid $creditsPid $floorPid; do stop "$pid"; done
coverFps=$(grep -o 'fps [0-9.]*' "$work/cover.log" | cut -d' ' -f2)
floorFps=$(grep -o 'fps [0-9.]*' "$work/floor.log.out" | cut -d' ' -f2)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "inf"}'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "met" : "MISSED"}'; }

coverRatio=$(ratio "$coverShare" "$floorShare")
firstRatio=$(ratio "$coverFirst" "$floorFirst")
echo "window at 960x720 under Xvfb, $seconds s, CPU share of one core (our path: $coverPath)"
printf '  %-28s %7s%%\n' "walker, idle" "$walkerShare" "cover, animating" "$coverShare" \
  "credits, idle" "$creditsShare" "floor (sdlfloor, 70 fps)" "$floorShare"
echo "  cover / floor               $coverRatio   (goal <= 1.10: $(verdict "$coverRatio" 1.10))"
echo "  frames presented per second: cover ${coverFps:-?}, floor ${floorFps:-?}"
echo "  walker idle                 $walkerShare%  (goal < 1%: $(verdict "$walkerShare" 0.99))"
echo "start to first presented frame, median of $runs starts"
printf '  %-28s %7.1f ms\n' "cover" "$(awk -v n="$coverFirst" 'BEGIN {print n / 1e6}')" \
  "floor" "$(awk -v n="$floorFirst" 'BEGIN {print n / 1e6}')"
echo "  cover / floor               $firstRatio   (goal <= 1.20: $(verdict "$firstRatio" 1.20))"
