// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the browser compiles of the page's WebAssembly on its way to the first frame: V8
// compiles each function lazily, on the main thread, at its first call. From a trace of each
// load (Chromium's wasm.CompileLazy events before the page's first putImageData), the number
// of functions and their code bytes (the module's code section), medians over ROUNDS loads of
// the cover alone; with ZV_LAZY_LIST=N, the N largest, by name where the module has a name
// section (a build linked with --profiling-funcs).
//
// usage: node bench/web_lazy_compile.mjs ROUNDS SITE_DIR...
// Run by bench/web_lazy_compile.sh, which finds the browser tests' playwright-core.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
const [roundsArg, ...sites] = process.argv.slice(2);
const rounds = Number(roundsArg);
const { chromium } = await import(process.env.ZV_PLAYWRIGHT);
const { startServer } = await import(join(process.env.ZV_WEB_TESTS, 'static_server.mjs'));
const { launchOptions } = await import(join(process.env.ZV_WEB_TESTS, 'browser_launch.mjs'));

function leb(bytes, at) {
  let v = 0, shift = 0, b;
  do { b = bytes[at++]; v += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80);
  return [v, at];
}
// Function index -> body size, and names from the name section if any.
function wasmFunctions(path) {
  const bytes = readFileSync(path);
  let at = 8, imports = 0;
  const sizes = new Map(), names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    let size; [size, at] = leb(bytes, at);
    const end = at + size;
    if (id === 2) {
      let n, p = at; [n, p] = leb(bytes, p);
      for (let i = 0; i < n; i++) {
        let len; [len, p] = leb(bytes, p); p += len; [len, p] = leb(bytes, p); p += len;
        const kind = bytes[p++];
        if (kind === 0) { imports++; [, p] = leb(bytes, p); }
        else if (kind === 1) { p++; const f = bytes[p++]; [, p] = leb(bytes, p); if (f & 1) [, p] = leb(bytes, p); }
        else if (kind === 2) { const f = bytes[p++]; [, p] = leb(bytes, p); if (f & 1) [, p] = leb(bytes, p); }
        else if (kind === 3) { p += 2; }
      }
    } else if (id === 10) {
      let n, p = at; [n, p] = leb(bytes, p);
      for (let i = 0; i < n; i++) { let len; [len, p] = leb(bytes, p); sizes.set(imports + i, len); p += len; }
    } else if (id === 0) {
      let len, p = at; [len, p] = leb(bytes, p);
      const name = bytes.subarray(p, p + len).toString(); p += len;
      if (name === 'name') {
        while (p < end) {
          const sub = bytes[p++]; let subSize; [subSize, p] = leb(bytes, p);
          const subEnd = p + subSize;
          if (sub === 1) {
            let n; [n, p] = leb(bytes, p);
            for (let i = 0; i < n; i++) { let idx, l; [idx, p] = leb(bytes, p); [l, p] = leb(bytes, p); names.set(idx, bytes.subarray(p, p + l).toString()); p += l; }
          }
          p = subEnd;
        }
      }
    }
    at = end;
  }
  return { sizes, names };
}

const browser = await chromium.launch(launchOptions(process.env.ZV_CHROMIUM));
try {
  for (const site of sites) {
    const wasmName = ['zorbvelk.wasm', 'zvkcover.wasm'].find((n) => { try { readFileSync(join(site, n)); return true; } catch { return false; } });
    const { sizes, names } = wasmFunctions(join(site, wasmName));
    const server = await startServer(site);
    const counts = [], totals = [];
    const seen = new Map();
    for (let round = 0; round < rounds; round++) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.addInitScript({ content: `(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          if (window.zvFirstPutMs === undefined) { window.zvFirstPutMs = performance.now(); console.timeStamp('zv-first-put'); }
          return put.apply(this, args);
        };
      })();` });
      await browser.startTracing(page, { categories: ['v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'devtools.timeline'] });
      await page.goto(server.url + 'index.html?program=zvkcover&timeout=0&script=wait:60');
      await page.waitForFunction(() => window.zvFirstPutMs !== undefined, null, { timeout: 30000 });
      await page.waitForTimeout(200);
      const trace = JSON.parse((await browser.stopTracing()).toString());
      await page.close();
      const events = trace.traceEvents;
      const put = events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'zv-first-put');
      if (!put) throw new Error('no first-put mark in the trace');
      const lazy = events.filter((e) => e.name === 'wasm.CompileLazy' && e.ts < put.ts && e.pid === put.pid);
      const funcs = new Set(lazy.map((e) => e.args.func_index));
      let bytes = 0;
      for (const f of funcs) { bytes += sizes.get(f) ?? 0; seen.set(f, (seen.get(f) ?? 0) + 1); }
      counts.push(funcs.size); totals.push(bytes);
    }
    await server.close();
    const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    console.log(`${site}: compiled lazily before the first frame: ${median(counts)} functions, ` +
      `${(median(totals) / 1000).toFixed(1)} KB (median of ${rounds}; ${Math.min(...totals)}-${Math.max(...totals)} B)`);
    if (process.env.ZV_LAZY_LIST) {
      const list = [...seen.keys()].sort((a, b) => (sizes.get(b) ?? 0) - (sizes.get(a) ?? 0));
      for (const f of list.slice(0, Number(process.env.ZV_LAZY_LIST))) console.log(`  ${sizes.get(f)} B  #${f} ${names.get(f) ?? ''}`);
    }
  }
} finally {
  await browser.close();
}
