#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs libFuzzer targets for a given time each, all at once, and prints per target its
# executions and findings (crashes, time-outs, out-of-memory inputs). Exits non-zero on any
# finding or when a target could not run.
#
#   fuzz/run.sh [TARGET...] SECONDS
#
# Targets: script options command_tail font picture data_store keys session launcher_options
# (all when none is given).
# The binaries come from the `fuzz` preset's build (cmake --preset fuzz && cmake --build
# --preset fuzz), or from FUZZ_BUILD_DIR. Each target starts from the seeds in
# fuzz/corpus/TARGET and grows a working corpus in the build directory; findings are written
# to the build directory's fuzz-findings/TARGET/ and named in the output. A run goes on past a
# finding, so one run shows all it finds.
set -u

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build/fuzz}
all_targets=(script options command_tail font picture data_store keys session launcher_options)

if [ $# -lt 1 ] || ! [[ ${!#} =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [TARGET...] SECONDS" >&2
  exit 2
fi
seconds=${!#}
targets=("${@:1:$#-1}")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

# Options a target needs beyond the common ones.
extra_options() {
  case $1 in
    picture) echo "-max_len=77000 -len_control=0" ;;  # a whole picture is 76,800 bytes
    font) echo "-max_len=1024" ;;
    *) echo "-max_len=4096" ;;
  esac
}

work=$build_dir/fuzz-work
findings=$build_dir/fuzz-findings
mkdir -p "$work"
started=$work/.started-$$
touch "$started"
pids=()
for t in "${targets[@]}"; do
  bin=$build_dir/fuzz/fuzz_$t
  if [ ! -x "$bin" ]; then
    echo "$t: no binary at $bin (build the fuzz preset first)" >&2
    exit 2
  fi
  mkdir -p "$work/$t" "$findings/$t"
  rm -f "$work/$t.log"
  # The seeds may change between runs; the working corpus keeps what earlier runs found.
  # -fork=1 runs the inputs in a child, so that the run outlives a finding and counts them all.
  # shellcheck disable=SC2046
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
      "$bin" "$work/$t" "$here/corpus/$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 -timeout=20 -rss_limit_mb=2048 -max_total_time="$seconds" \
      -artifact_prefix="$findings/$t/" -print_final_stats=1 $(extra_options "$t") \
      >"$work/$t.log" 2>&1) &
  pids+=($!)
done

status=0
printf '%-14s %12s %10s %8s  %s\n' target executions seconds findings "finding files"
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}"
  log=$work/$t.log
  # Fork mode's progress lines: "#EXECS: cov: ... oom/timeout/crash: O/T/C time: Ss ...".
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
  time_s=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$last")
  counts=$(sed -nE 's|.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*|\1 \2 \3|p' <<<"$last")
  read -r ooms timeouts crashes <<<"${counts:-0 0 0}"
  found=$((ooms + timeouts + crashes))
  # Each finding is kept once, named after its content's hash.
  mapfile -t files < <(find "$findings/$t" -type f -newer "$started" -printf '%f\n' | sort)
  found=$(( ${#files[@]} > found ? ${#files[@]} : found ))
  if [ -z "$last" ]; then
    echo "$t: the fuzzer did not run; its log: $log" >&2
    tail -n 20 "$log" >&2
    status=1
    continue
  fi
  shown="${files[*]:0:3}"
  [ ${#files[@]} -gt 3 ] && shown="$shown ..."
  printf '%-14s %12s %10s %8s  %s\n' "$t" "${execs:-0}" "${time_s:-0}" "$found" "$shown"
  [ "$found" -ne 0 ] && status=1
done
if [ $status -ne 0 ]; then
  echo "findings (or a target that did not run): see $findings and the logs in $work" >&2
fi
rm -f "$started"
exit $status
