// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Put into the page's head (web_program.cmake): the module's WebAssembly, fetched and compiled
// while the page's scripts load; issue.js hands the compiled module to the module's JavaScript.
// A server that does not send it as application/wasm gets it compiled from its bytes.
'use strict';
window.zvWasm = fetch('zorbvelk.wasm', { credentials: 'same-origin' }).then((response) => {
  if (!response.ok) throw new Error('zorbvelk.wasm: ' + response.status);
  const bytes = () => response.arrayBuffer().then((buffer) => WebAssembly.compile(buffer));
  if (!WebAssembly.compileStreaming) return bytes();
  return WebAssembly.compileStreaming(response.clone()).catch(bytes);
});
