#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Checks that every C++ file of the repository is as clang-format (the repository's
# .clang-format) writes it. Names each file that drifts, with its number of differing places, and
# exits 1 when there is any (2 when it cannot run). `clang-format -i FILE` mends a file.
#
#   tools/format_check.sh
#
# CLANG_FORMAT names another clang-format binary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "format: $format is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi

# The files git knows of; outside a git checkout, every one under the source folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git -C "$root" ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \
    -o -name '*.cc' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ files found" >&2
  exit 2
fi

drifting=0
for f in "${files[@]}"; do
  # --dry-run -Werror reports each place that would change as an error line.
  if ! out=$("$format" --dry-run -Werror --style=file "$f" 2>&1); then
    places=$(grep -c ': error: ' <<<"$out" || true)
    echo "$f: $places places differ from clang-format"
    drifting=$((drifting + 1))
  fi
done
if [ $drifting -ne 0 ]; then
  echo "format: $drifting of ${#files[@]} files drift (clang-format -i FILE mends one)"
  exit 1
fi
echo "format: ${#files[@]} files, all as clang-format writes them"
