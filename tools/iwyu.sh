#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# include-what-you-use over the sources of pc/ and host/ in a build's compile database: lists
# every #include that a file of those folders (a source, or a header through the sources that
# include it) does not use, and exits 1 when there is one (2 when it cannot run). What iwyu
# would add is not asked for: the compilers are the judge of what is missing.
#
#   tools/iwyu.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/release, which must have been built: the generated headers are
# part of what iwyu reads. An include that iwyu cannot see used (one that only the other
# system's branch needs, say) carries `// IWYU pragma: keep` with its reason beside it.
set -euo pipefail

# shellcheck source=tools/compile_database.sh
. "$(dirname "$0")/compile_database.sh"
compile_database iwyu include-what-you-use iwyu "${1:-}"
ours="^$root/(pc|host)/"
sources_of "$ours"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The compile commands are g++'s: clang does not know some of its warning options.
iwyu_tool -p "$build" -j "$(nproc 2>/dev/null || echo 2)" "${files[@]}" -- \
  -Wno-unknown-warning-option -Xiwyu --no_fwd_decls -Xiwyu --quoted_includes_first \
  -Xiwyu --mapping_file="$root/tools/iwyu.imp" \
  >"$logs/all" 2>&1 || true

# The removals of each file of ours, a header's counted once however many sources include it.
awk -v ours="$ours" '
  / should remove these lines:$/ { file = $1; keep = (file ~ ours); next }
  /^The full include-list/ || /should add these lines:$/ || /^---$/ { keep = 0; next }
  keep && /^- #include/ { print file ": " substr($0, 3) }
' "$logs/all" | sed "s|^$root/||" | sort -u >"$logs/removals"

if grep -q 'fatal error\|error:' "$logs/all"; then
  echo "iwyu: include-what-you-use could not read every file:" >&2
  grep 'fatal error\|error:' "$logs/all" | sort -u >&2
  exit 2
fi
count=$(wc -l <"$logs/removals")
if [ "$count" -eq 0 ]; then
  echo "iwyu: ${#files[@]} sources of pc/ and host/, no unused include"
  exit 0
fi
cat "$logs/removals"
echo "iwyu: $count unused includes"
exit 1
