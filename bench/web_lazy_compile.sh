#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the page compiles of its WebAssembly before its first frame (bench/web_lazy_compile.mjs):
# the functions V8 compiles lazily before the first putImageData, their count and code bytes,
# for each site given, in one run.
#
# usage: bench/web_lazy_compile.sh [ROUNDS] [SITE_DIR...]
#   ROUNDS    loads of each site (default 3; the figure is the same from load to load)
#   SITE_DIR  built sites (default build/web/site)
# ZV_LAZY_LIST=N lists the N largest functions. Needs the browser tests' npm packages (bash
# tests/web/run.sh installs them into build/web-tests).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
rounds=${1:-3}
shift || true
sites=("$@")
[ ${#sites[@]} -gt 0 ] || sites=("$repo/build/web/site")
playwright=$repo/build/web-tests/node_modules/playwright-core/index.mjs
[ -f "$playwright" ] || { echo "web_lazy_compile: no $playwright (bash tests/web/run.sh installs the packages)" >&2; exit 2; }
for site in "${sites[@]}"; do
  [ -f "$site/index.html" ] || { echo "web_lazy_compile: no site in $site" >&2; exit 2; }
done
chromium=${ZV_CHROMIUM:-$(command -v chromium)} || { echo "web_lazy_compile: chromium is not installed" >&2; exit 2; }
ZV_CHROMIUM=$chromium ZV_PLAYWRIGHT=$playwright ZV_WEB_TESTS=$repo/tests/web \
  node "$here/web_lazy_compile.mjs" "$rounds" "${sites[@]}"
