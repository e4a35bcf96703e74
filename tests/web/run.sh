#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The browser tests: builds the web preset (the page and both programs as WebAssembly) and a
# native headless build to hold the canvas against, installs the test's npm packages from the
# lock file into the build tree, and runs the tests in the system's Chromium.
#
# Installs nothing system-wide; needs emscripten, chromium and nodejs 18 or newer (npm) from the
# system. ZV_NATIVE_BUILD may name an existing native build with roamer, zvkcover and the data
# files.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$source_dir"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

# ZV_CHROMIUM may name the browser; otherwise it is the chromium on PATH.
for tool in emcc "${ZV_CHROMIUM:-chromium}" node npm; do
  command -v "$tool" >/dev/null || { echo "tests/web/run.sh: $tool is not installed" >&2; exit 1; }
done

# The node that runs the tests against the oldest that the locked playwright-core accepts (its
# "engines"), so that a node too old says so here in one line rather than in a failing test.
node_check="$(node -e '
  var pw = require(process.argv[1]).packages["node_modules/playwright-core"];
  var need = Number((pw.engines.node.match(/\d+/) || ["0"])[0]);
  if (Number(process.versions.node.split(".")[0]) < need) {
    console.log("node " + process.version + " (" + process.execPath + ") is too old: the " +
      "browser tests use playwright-core " + pw.version + ", which needs Node.js " + pw.engines.node);
  }' "$source_dir/tests/web/package-lock.json" 2>/dev/null)" ||
  node_check="node $(node --version 2>/dev/null) ($(command -v node)) cannot read the lock file"
if [[ -n "$node_check" ]]; then
  echo "tests/web/run.sh: $node_check" >&2
  exit 1
fi

echo "== web preset"
cmake --preset web -DZV_WERROR=ON >/dev/null
cmake --build --preset web -j "$jobs" --target zv_web_page
echo "== web-file preset (single files, for file://)"
cmake --preset web-file -DZV_WERROR=ON >/dev/null
cmake --build --preset web-file -j "$jobs" --target zv_web_page

if [[ -z "${ZV_NATIVE_BUILD:-}" ]]; then
  echo "== native headless build for the reference shots"
  ZV_NATIVE_BUILD="$source_dir/build/web-native"
  cmake -S . -B "$ZV_NATIVE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_WINDOW=OFF \
    -DZV_TESTS=OFF -DZV_BENCH=OFF -DZV_WERROR=ON >/dev/null
  cmake --build "$ZV_NATIVE_BUILD" -j "$jobs" --target roamer zvkcover zv_data
fi
export ZV_NATIVE_BUILD
export ZV_WEB_SITE="$source_dir/build/web/site"
export ZV_WEB_FILE_SITE="$source_dir/build/web-file/site"

echo "== npm packages"
test_dir="$source_dir/build/web-tests"
mkdir -p "$test_dir"
cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs "$test_dir/"
(cd "$test_dir" && npm ci --no-audit --no-fund --loglevel=error)

echo "== browser tests"
export ZV_WEB_FIGURES="$test_dir/figures.json"
cd "$test_dir"
node --test --test-concurrency=1 browser.test.mjs record.test.mjs
