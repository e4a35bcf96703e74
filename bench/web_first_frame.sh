#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The page's first frame beside the canvas floor's, in one run (bench/web_first_frame.mjs):
# each site's time from navigation to its first putImageData, its median over ROUNDS loads
# and its ratio to the floor page's.
#
# usage: bench/web_first_frame.sh [ROUNDS] [SITE_DIR...]
#   ROUNDS    loads of each page (default 15)
#   SITE_DIR  built sites (default build/web/site); another version's site beside it gives
#             the two figures side by side
# Needs the browser tests' npm packages (bash tests/web/run.sh installs them into
# build/web-tests) and the floor page, ZV_CANVAS_FLOOR or ../shared/bench/canvasfloor.html.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
rounds=${1:-15}
shift || true
sites=("$@")
[ ${#sites[@]} -gt 0 ] || sites=("$repo/build/web/site")
floor=${ZV_CANVAS_FLOOR:-$repo/../shared/bench/canvasfloor.html}
playwright=$repo/build/web-tests/node_modules/playwright-core/index.mjs
for need in "$floor" "$playwright"; do
  [ -f "$need" ] || { echo "web_first_frame: no $need (bash tests/web/run.sh installs the packages)" >&2; exit 2; }
done
for site in "${sites[@]}"; do
  [ -f "$site/index.html" ] || { echo "web_first_frame: no site in $site" >&2; exit 2; }
done
chromium=${ZV_CHROMIUM:-$(command -v chromium)} || { echo "web_first_frame: chromium is not installed" >&2; exit 2; }
ZV_CHROMIUM=$chromium ZV_PLAYWRIGHT=$playwright ZV_WEB_TESTS=$repo/tests/web \
  node "$here/web_first_frame.mjs" "$rounds" "$floor" "${sites[@]}"
