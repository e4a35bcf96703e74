#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# clang-tidy-14 with the repository's .clang-tidy over every source of ours in a build's compile
# database, all files at once; every finding is an error. Prints the findings, then their count
# per check and per file, and exits 1 when there is any (2 when it cannot run).
#
#   tools/tidy.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/release, which must have been built (cmake --preset release &&
# cmake --build --preset release): the generated headers are part of what clang-tidy reads.
# CLANG_TIDY names another clang-tidy binary; TIDY_JOBS the number of parallel runs.
set -euo pipefail

tidy=${CLANG_TIDY:-clang-tidy-14}
jobs=${TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
# shellcheck source=tools/compile_database.sh
. "$(dirname "$0")/compile_database.sh"
compile_database tidy "$tidy" clang-tidy-14 "${1:-}"

# Our own folders; the generated sources in the build directory are not ours to tidy.
ours="^$root/(pc|host|walker|cover|launcher|tools|tests|fuzz|bench|packaging)/"
sources_of "$ours"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# One log per file, so that parallel runs do not mix their lines. The compile commands are
# g++'s: clang does not know some of its warning options.
for i in "${!files[@]}"; do printf '%s\t%s\n' "$i" "${files[$i]}"; done |
  xargs -d '\n' -n 1 -P "$jobs" bash -c '"$0" -p "$1" --quiet --header-filter="$2" \
      --extra-arg=-Wno-unknown-warning-option "${4#*	}" >"$3/${4%%	*}.log" 2>&1 ||
      echo "$?" >"$3/${4%%	*}.status"' "$tidy" "$build" "$ours" "$logs" || true

# A header's findings come once per file that includes it: each is counted once.
findings=$logs/findings
cat "$logs"/*.log | grep -E '^/[^:]+:[0-9]+:[0-9]+: (warning|error): .*\[[^]]+\]$' | sort -u \
  >"$findings" || true
failed=0
for status in "$logs"/*.status; do
  [ -e "$status" ] || continue
  i=$(basename "$status" .status)
  # A run that failed without a finding of its own (a crash, a missing header) is shown whole.
  if ! grep -qE '^/[^:]+:[0-9]+:[0-9]+: (warning|error): ' "$logs/$i.log"; then
    echo "tidy: clang-tidy failed on ${files[$i]}:" >&2
    cat "$logs/$i.log" >&2
    failed=1
  fi
done

count=$(wc -l <"$findings")
if [ "$count" -eq 0 ] && [ $failed -eq 0 ]; then
  echo "tidy: ${#files[@]} files, no findings"
  exit 0
fi
sed "s|^$root/||" "$findings"
echo
echo "tidy: $count findings in ${#files[@]} files"
echo "per check:"
sed -E 's/.*\[([^],]+)[^]]*\]$/\1/' "$findings" | sort | uniq -c | sort -rn
echo "per file:"
sed -E "s|^$root/||; s/:[0-9]+:[0-9]+: .*//" "$findings" | sort | uniq -c | sort -rn
exit 1
