// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue's page in a real browser (the system's Chromium, headless, driven by Playwright),
// served from the web build's site/ folder on 127.0.0.1, on a desktop and on an emulated phone
// (touch only). What the canvas shows is read back and held against the headless shots of the
// native programs, pixel for pixel; axe-core checks the page with each program running.
//
// ZV_WEB_SITE: the site folder (default build/web/site); ZV_NATIVE_BUILD: a native build with
// roamer, zvkcover and the data files (default build/web-native); ZV_WEB_FILE_SITE: the site of
// the single-file build, opened from file:// (its test is skipped without it); ZV_CANVAS_FLOOR: the
// canvas floor page (default ../shared/bench/canvasfloor.html beside the project); ZV_WEB_FIGURES:
// where the measured figures are written as JSON; ZV_CHROMIUM: the browser (default: chromium
// on PATH).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync }
  from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { FIRST_PUT, chromiumPath, launchOptions } from './browser_launch.mjs';
import { decodePng } from './png_decode.mjs';
import { startServer } from './static_server.mjs';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.ZV_WEB_SITE ?? join(sourceDir, 'build/web/site');
const nativeDir = process.env.ZV_NATIVE_BUILD ?? join(sourceDir, 'build/web-native');
const fileSiteDir = process.env.ZV_WEB_FILE_SITE ?? '';
const figuresFile = process.env.ZV_WEB_FIGURES ?? join(sourceDir, 'build/web-tests/figures.json');


const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };
const PHONE_LANDSCAPE = { ...PHONE, viewport: { width: 844, height: 390 } };

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8');

let server;
let browser;
let work;
const figures = {};

// --- Native shots ----------------------------------------------------------------------------

// Runs a native program headless with the script in cwd; the shots named in it, decoded.
function nativeRun(program, script, { args = [], cwd = work, binary } = {}) {
  const exe = binary ?? join(nativeDir, program);
  let code = 0;
  try {
    execFileSync(exe, ['--headless', '--script', script, ...(args.length ? ['--', ...args] : [])],
      { cwd, stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    code = error.status;
  }
  const shots = {};
  for (const step of script.split(',')) {
    if (step.startsWith('shot:') && step.endsWith('.png')) {
      const name = step.slice(5);
      shots[name] = decodePng(readFileSync(join(cwd, name)));
    }
  }
  return { code, shots };
}

// --- The page --------------------------------------------------------------------------------

// A page in a fresh browser context (closing the page closes the context); errors of the page
// are collected in page.zvErrors.
async function openPage(query, device = DESKTOP, url = server.url) {
  const page = await browser.newPage(device);
  watchErrors(page);
  await page.goto(url + 'index.html' + query);
  return page;
}

function watchErrors(page) {
  page.zvErrors = [];
  page.on('pageerror', (error) => {
    console.log('page error: ' + error.message);
    page.zvErrors.push(error.message);
  });
  page.on('console', (message) => {
    if (message.type() === 'error') page.zvErrors.push(message.text());
  });
}

function issueState(page) {
  return page.evaluate(() => ({
    state: zvIssue.state, program: zvIssue.program, frames: zvIssue.frames,
    ends: zvIssue.ends, messages: zvIssue.messages, keysTyped: zvIssue.keysTyped,
    frameWidth: zvIssue.frameCanvas.width,
  }));
}

// Waits until the running program has shown count more frames than it had at the call.
async function waitFrames(page, count, timeoutMs = 30000) {
  const { frames } = await issueState(page);
  return waitFor(page, `${count} frames`, (s) => s.frames >= frames + count, timeoutMs);
}

async function waitFor(page, what, predicate, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const state = await issueState(page);
    if (predicate(state)) return state;
    if (Date.now() - start > timeoutMs) {
      throw new Error('timed out waiting for ' + what + ': ' + JSON.stringify(state));
    }
    await page.waitForTimeout(20);
  }
}

const firstFrameOf = (program) => (s) => s.program === program && s.frames > 0;

async function readCanvas(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = zvIssue.frameCanvas;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(data, 'base64')) };
}

// How the canvas differs from a shot: null when it is the same picture; otherwise a line that
// says where. With onlyBelow, only pixels whose index in the shot is below it are compared.
function difference(canvas, shot, onlyBelow = 256) {
  if (canvas.width !== shot.width || canvas.height !== shot.height) {
    return `size ${canvas.width}x${canvas.height}, expected ${shot.width}x${shot.height}`;
  }
  let count = 0;
  let first = null;
  for (let i = 0; i < shot.width * shot.height; i++) {
    if (shot.indices && shot.indices[i] >= onlyBelow) continue;
    for (let c = 0; c < 4; c++) {
      if (canvas.rgba[i * 4 + c] !== shot.rgba[i * 4 + c]) {
        count++;
        first ??= { x: i % shot.width, y: Math.floor(i / shot.width),
          got: Array.from(canvas.rgba.subarray(i * 4, i * 4 + 4)),
          expected: Array.from(shot.rgba.subarray(i * 4, i * 4 + 4)) };
        break;
      }
    }
  }
  return count === 0 ? null : `${count} pixels differ, the first ${JSON.stringify(first)}`;
}

async function waitForPicture(page, what, shot, { onlyBelow = 256, timeoutMs = 30000 } = {}) {
  const start = Date.now();
  for (;;) {
    const diff = difference(await readCanvas(page), shot, onlyBelow);
    if (diff === null) return;
    if (Date.now() - start > timeoutMs) assert.fail(`the canvas never showed ${what}: ${diff}`);
    await page.waitForTimeout(20);
  }
}

// The frames a second that the page showed over the next count frames, by the page's clock.
async function frameRate(page, count) {
  const start = await page.evaluate(() => [performance.now(), zvIssue.frames]);
  await waitFor(page, `${count} frames`, (s) => s.frames >= start[1] + count, 60000);
  const end = await page.evaluate(() => [performance.now(), zvIssue.frames]);
  return ((end[1] - start[1]) * 1000) / (end[0] - start[0]);
}

// The share of one CPU that the page's renderer process used over ms: its CPU time (DevTools'
// ProcessTime), which, unlike the time its tasks took, a busy machine does not stretch.
async function cpuPercent(page, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'ProcessTime').value;
  };
  const t0 = await taskSeconds();
  const w0 = Date.now();
  await page.waitForTimeout(ms);
  const t1 = await taskSeconds();
  await cdp.detach();
  return Math.round(((t1 - t0) / ((Date.now() - w0) / 1000)) * 1000) / 10;
}

before(async () => {
  for (const name of ['roamer', 'zvkcover', 'FONT7X7.DAT', 'PLASPIC.DAT']) {
    readFileSync(join(nativeDir, name));  // fails early with the missing path
  }
  readFileSync(join(siteDir, 'index.html'));
  work = mkdtempSync(join(tmpdir(), 'zv-web-'));
  server = await startServer(siteDir);
  browser = await chromium.launch(launchOptions(chromiumPath()));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
  if (Object.keys(figures).length > 0) {
    writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
    console.log('figures: ' + JSON.stringify(figures));
  }
});

// --- The walker ------------------------------------------------------------------------------

describe('the walker in the page', () => {
  test('its first screen is the headless first screen, and closing ends it with code 0', async () => {
    const { shots } = nativeRun('roamer', 'shot:first.png');
    const page = await openPage('?program=roamer&script=wait:60');
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    assert.equal(difference(await readCanvas(page), shots['first.png']), null);
    await page.evaluate(() => { zvIssue.module.zvClose = true; });
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'roamer', code: 0 }]);
    await page.close();
  });

  test('a scripted walk ends on the headless walk\'s screen', async () => {
    const walk = 'up,up,up,left,left,left,left,down,right';
    const { shots } = nativeRun('roamer', walk + ',shot:walk.png');
    const page = await openPage(`?program=roamer&script=${walk},wait:60`);
    await waitForPicture(page, 'the walk', shots['walk.png']);
    await page.close();
  });

  test('a shot step writes the headless shot\'s PNG into the program\'s files', async () => {
    const { shots } = nativeRun('roamer', 'right,shot:right.png');
    const page = await openPage('?program=roamer&script=right,shot:right.png,wait:60');
    await waitForPicture(page, 'a step right', shots['right.png']);
    const file = await page.evaluate(() => btoa(String.fromCharCode.apply(null,
      zvIssue.module.zvShot('right.png'))));
    const shot = decodePng(Buffer.from(file, 'base64'));
    assert.deepEqual([shot.width, shot.height], [320, 200]);
    assert.deepEqual(shot.indices, shots['right.png'].indices);
    assert.deepEqual(shot.palette, shots['right.png'].palette);
    await page.close();
  });

  test('keys pressed in the page move the walker, and Escape ends it', async () => {
    const { shots } = nativeRun('roamer', 'shot:first.png,up,shot:up.png,left,shot:left.png');
    const page = await openPage('?program=roamer');
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    await waitForPicture(page, 'the first screen', shots['first.png']);
    await page.keyboard.press('ArrowUp');
    await waitForPicture(page, 'a step up', shots['up.png']);
    await page.keyboard.press('ArrowLeft');
    await waitForPicture(page, 'a step left', shots['left.png']);
    await page.keyboard.press('Escape');
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'roamer', code: 0 }]);
    await page.close();
  });
});

// --- The cover -------------------------------------------------------------------------------

describe('the cover in the page', () => {
  test('it animates: two reads differ, and only in the ramp colours', async () => {
    const { shots } = nativeRun('zvkcover', 'shot:cover.png', { args: ['0'] });
    const cover = shots['cover.png'];
    const page = await openPage('?program=zvkcover&timeout=0&script=wait:60');
    await waitFor(page, 'the first frame', firstFrameOf('zvkcover'));
    const first = await readCanvas(page);
    await waitFrames(page, 10);
    const second = await readCanvas(page);
    // Below index 32 nothing cycles: the panels, the frames and the lettering keep their
    // colours, the headless ones.
    assert.equal(difference(first, cover, 32), null);
    assert.equal(difference(second, cover, 32), null);
    let ramp = 0;
    let changed = 0;
    for (let i = 0; i < cover.width * cover.height; i++) {
      if (cover.indices[i] < 32) continue;
      ramp++;
      const a = first.rgba.subarray(i * 4, i * 4 + 3);
      const b = second.rgba.subarray(i * 4, i * 4 + 3);
      if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) changed++;
    }
    assert.ok(ramp > 0);
    assert.ok(changed > ramp / 4, `${changed} of ${ramp} ramp pixels changed`);
    await page.close();
  });

  test('it counts down, shows the credits and ends with code 0', async () => {
    const { shots, code } = nativeRun('zvkcover',
      'wait:0.5,shot:t2.png,wait:1,shot:t1.png,wait:1,shot:t0.png,wait:2,shot:credits.png,wait:5',
      { args: ['2'] });
    assert.equal(code, 0);
    assert.notEqual(difference(shots['t2.png'], shots['t1.png'], 32), null);
    const page = await openPage('?program=zvkcover&timeout=2&clock=12:00:00');
    await waitForPicture(page, 'the count 002', shots['t2.png'], { onlyBelow: 32 });
    await waitForPicture(page, 'the count 001', shots['t1.png'], { onlyBelow: 32 });
    await waitForPicture(page, 'the count 000', shots['t0.png'], { onlyBelow: 32 });
    await waitForPicture(page, 'the credits', shots['credits.png']);
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    await page.close();
  });

  test('with the browser\'s own clock its waits time out too', async () => {
    const page = await openPage('?program=zvkcover&timeout=1');
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended', 60000);
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    await page.close();
  });

  test('it paces its frames by the fps of the address', async () => {
    // Over 140 frames (4 s): never faster than 35 a second, however idle the machine (a few
    // frames of catching up aside), and not slower than half of it on a busy one.
    const page = await openPage('?program=zvkcover&timeout=0&fps=35&script=wait:60');
    await waitFor(page, 'the first frame', firstFrameOf('zvkcover'));
    const rate = await frameRate(page, 140);
    assert.ok(rate > 17.5 && rate < 37, `${rate} frames/s at --fps 35`);
    await page.close();
  });

  test('a missing data file shows the program\'s own message', async () => {
    const alone = mkdtempSync(join(work, 'nodata-'));
    copyFileSync(join(nativeDir, 'zvkcover'), join(alone, 'zvkcover'));
    copyFileSync(join(nativeDir, 'FONT7X7.DAT'), join(alone, 'FONT7X7.DAT'));
    const native = nativeRun('zvkcover', 'wait:0.5,shot:nodata.png,enter',
      { args: ['2'], cwd: alone, binary: join(alone, 'zvkcover') });
    assert.deepEqual(readdirSync(alone).filter((f) => f.endsWith('.DAT')), ['FONT7X7.DAT']);
    const page = await openPage('?program=zvkcover&timeout=2&nodata=PLASPIC.DAT');
    await waitForPicture(page, 'the message', native.shots['nodata.png']);
    const shown = await issueState(page);
    assert.ok(shown.messages.some((m) => m.stream === 'err' && m.text.includes('PLASPIC.DAT')),
      JSON.stringify(shown.messages));
    await page.keyboard.press('Enter');
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: native.code }]);
    await page.close();
  });
});

// --- The whole issue -------------------------------------------------------------------------

describe('the issue', () => {
  test('the cover, ended with code 0, is followed by the walker', async () => {
    const { shots } = nativeRun('roamer', 'down,shot:down.png');
    const page = await openPage('?cover-script=space,space&walker-script=down,wait:60');
    const state = await waitFor(page, 'the walker', firstFrameOf('roamer'));
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    await waitForPicture(page, 'the walker after a step down', shots['down.png']);
    await page.close();
  });

  test('a cover that ends with another code is not followed by the walker', async () => {
    const page = await openPage('?cover-script=ctrl-break');
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 255 }]);
    await page.close();
  });

  test('keys typed while the walker\'s instance is being made were the cover\'s: the walker ' +
    'starts where it starts', async () => {
    const { shots } = nativeRun('roamer', 'shot:first.png,up,shot:up.png');
    const page = await browser.newPage(DESKTOP);
    watchErrors(page);
    // Three arrows typed just as the page asks for the walker's instance.
    await page.addInitScript({ content: `(() => {
      let create = null;
      Object.defineProperty(window, 'createZorbvelk', {
        configurable: true,
        set(made) { create = made; },
        get() {
          return create && ((module) => {
            if (module.arguments.includes('--from')) {
              for (const code of ['ArrowUp', 'ArrowLeft', 'ArrowLeft']) {
                window.dispatchEvent(new KeyboardEvent('keydown', { code, key: code }));
              }
              window.zvTypedMeanwhile = window.zvIssue.keysTyped;
            }
            return create(module);
          });
        },
      });
    })();` });
    await page.goto(server.url + 'index.html?cover-script=space,space');
    await waitFor(page, 'the walker', firstFrameOf('roamer'));
    assert.equal(await page.evaluate(() => window.zvTypedMeanwhile), 3);
    await page.waitForTimeout(300);
    assert.equal(difference(await readCanvas(page), shots['first.png']), null);
    await page.keyboard.press('ArrowUp');
    await waitForPicture(page, 'a step up', shots['up.png']);
    assert.deepEqual(page.zvErrors, []);
    await page.close();
  });

  test('the single-file build runs the issue from a file:// folder',
    { skip: fileSiteDir === '' && 'ZV_WEB_FILE_SITE is not set' }, async () => {
      const { shots } = nativeRun('roamer', 'left,shot:left.png');
      const page = await openPage('?cover-script=space,space&walker-script=left,wait:60', DESKTOP,
        'file://' + resolve(fileSiteDir) + '/');
      const state = await waitFor(page, 'the walker', firstFrameOf('roamer'));
      assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
      await waitForPicture(page, 'the walker after a step left', shots['left.png']);
      // Browsers have no service worker for file:// pages; the page does not ask for one.
      assert.equal(await page.evaluate(() => zvIssue.offline), 'not for file: pages');
      assert.deepEqual(page.zvErrors, []);
      await page.close();
    });

  test('figures: download size, first frame, frame rate, idle CPU', async () => {
    const files = ['index.html', 'issue.js', 'issue.css', 'zorbvelk.js', 'zorbvelk.wasm'];
    let raw = 0;
    let gzip = 0;
    for (const name of files) {
      const bytes = readFileSync(join(siteDir, name));
      raw += bytes.length;
      gzip += gzipSync(bytes, { level: 9 }).length;
    }
    figures.downloadRawBytes = raw;
    figures.downloadGzipBytes = gzip;
    // 313,269 bytes when each program was a module of its own, with its own copy of the PC and
    // the host; one module for the issue halves that.
    assert.ok(gzip <= 160000, `the issue is ${gzip} bytes gzipped`);

    // The cover: time from navigation to its first frame, and its frame rate over 140 frames
    // (2 s at 70 a second; a busy machine's slower pace still passes above 20).
    const page = await openPage('?timeout=0&walker-script=wait:60');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    figures.firstCoverFrameMs = Math.round(await page.evaluate(() => zvIssue.firstFrameMs));
    // The way to the first frame: when each file was asked for and had come (ms from the
    // navigation), when the module began to run, and the frame.
    figures.firstFrameChain = await page.evaluate(() => {
      const chain = {};
      for (const entry of performance.getEntriesByType('resource')) {
        const name = new URL(entry.name).pathname.split('/').pop();
        chain[name] = [Math.round(entry.startTime), Math.round(entry.responseEnd)];
      }
      chain.moduleRunsMs = Math.round(zvIssue.moduleRunsMs);
      chain.firstFrameMs = Math.round(zvIssue.firstFrameMs);
      return chain;
    });
    figures.coverFramesPerSecond = Math.round(await frameRate(page, 140));
    figures.coverCpuPercent = await cpuPercent(page, 1000);
    assert.ok(figures.coverFramesPerSecond >= 20, `${figures.coverFramesPerSecond} frames/s`);
    const sentSoFar = server.sent.filter((s) => files.includes(s.path.slice(1)));
    assert.ok(sentSoFar.length >= 4);
    await page.keyboard.press('Space');
    await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
    await page.keyboard.press('Space');

    // The walker waiting for a key: the page's share of one CPU over 10 s.
    await waitFor(page, 'the walker', firstFrameOf('roamer'));
    figures.walkerIdleCpuPercent = await cpuPercent(page, 10000);
    assert.ok(figures.walkerIdleCpuPercent < 25, `${figures.walkerIdleCpuPercent} % of a CPU`);
    await page.close();
  });
});

// --- Beside the canvas floor ----------------------------------------------------------------

// The floor page (a bare canvas page that shows a palette-cycled picture at 70 frames a second)
// of the shared bench folder beside the project, when it is there.
const floorPage = process.env.ZV_CANVAS_FLOOR ??
  join(sourceDir, '../shared/bench/canvasfloor.html');
const haveFloor = (() => {
  try {
    readFileSync(floorPage);
    return true;
  } catch {
    return false;
  }
})();


// A page's load and its CPU over ms once it shows frames: the time from navigation to its first
// putImageData; the CPU time of the renderer's main thread (DevTools' ThreadTime), of the
// renderer process (ProcessTime) and of the whole browser (every process's), as shares of one
// CPU.
async function loadAndCpu(url, ms) {
  const page = await browser.newPage(DESKTOP);
  await page.addInitScript({ content: FIRST_PUT });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const whole = await browser.newBrowserCDPSession();
  await page.goto(url);
  await page.waitForFunction(() => window.zvFirstPutMs !== undefined, null, { timeout: 30000 });
  const firstPutMs = await page.evaluate(() => window.zvFirstPutMs);
  await page.waitForTimeout(500);
  const sample = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const { processInfo } = await whole.send('SystemInfo.getProcessInfo');
    return {
      main: metrics.find((m) => m.name === 'ThreadTime').value,
      renderer: metrics.find((m) => m.name === 'ProcessTime').value,
      browser: processInfo.reduce((sum, p) => sum + p.cpuTime, 0),
      wall: Date.now(),
    };
  };
  const a = await sample();
  await page.waitForTimeout(ms);
  const b = await sample();
  const seconds = (b.wall - a.wall) / 1000;
  const share = (key) => Math.round(((b[key] - a[key]) / seconds) * 1000) / 10;
  const result = { firstPutMs: Math.round(firstPutMs), main: share('main'),
    renderer: share('renderer'), browser: share('browser') };
  await whole.detach();
  await page.close();
  return result;
}

function medianAndRange(values) {
  const sorted = [...values].sort((x, y) => x - y);
  return { median: sorted[Math.floor(sorted.length / 2)], min: sorted[0],
    max: sorted[sorted.length - 1] };
}

describe('the page beside the canvas floor', () => {
  // The main thread's share is held to 0.8 of the floor's; the first frame and the whole
  // browser's share are measured beside the floor's and kept in the figures.
  test('main thread within 0.8 of the floor\'s while the cover animates; first frame and browser beside it',
    { skip: !haveFloor && 'no canvasfloor.html beside the project' }, async () => {
      const floorDir = mkdtempSync(join(work, 'floor-'));
      copyFileSync(floorPage, join(floorDir, 'canvasfloor.html'));
      const floorServer = await startServer(floorDir);
      const ours = [];
      const floor = [];
      try {
        // Taken in turns, so that a busy spell of the machine falls on both.
        for (let i = 0; i < 3; i++) {
          ours.push(await loadAndCpu(server.url + 'index.html?program=zvkcover&timeout=0&script=wait:60', 3000));
          floor.push(await loadAndCpu(floorServer.url + 'canvasfloor.html', 3000));
        }
      } finally {
        await floorServer.close();
      }
      const side = {};
      for (const key of ['firstPutMs', 'main', 'renderer', 'browser']) {
        side[key] = { page: medianAndRange(ours.map((r) => r[key])),
          floor: medianAndRange(floor.map((r) => r[key])) };
      }
      figures.besideTheFloor = side;
      console.log('beside the floor: ' + JSON.stringify(side));
      assert.ok(side.main.page.median <= 0.8 * side.main.floor.median,
        `main thread ${JSON.stringify(side.main)}`);
    });
});

// --- On a phone --------------------------------------------------------------------------------

// Touches through the browser's input pipeline, as a finger gives them: points in CSS pixels.
async function touch(page, points, { holdMs = 0 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await send('touchStart', points[0]);
  for (const step of points.slice(1)) {
    await send('touchMove', step);
    await page.waitForTimeout(16);
  }
  if (holdMs > 0) await page.waitForTimeout(holdMs);
  await send('touchEnd', []);
  await cdp.detach();
}

// A one-finger swipe over the middle of the picture, by dx, dy CSS pixels in eight moves.
async function swipe(page, dx, dy) {
  const box = await page.locator('#screen').boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const moves = [];
  for (let i = 0; i <= 8; i++) moves.push([{ x: x + (dx * i) / 8, y: y + (dy * i) / 8 }]);
  await touch(page, moves);
}

// Two fingers moving apart from the middle of the element: a pinch that zooms where it may.
async function pinch(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const moves = [];
  for (let i = 0; i <= 10; i++) {
    moves.push([{ x: x - 10 - i * 8, y, id: 0 }, { x: x + 10 + i * 8, y, id: 1 }]);
  }
  await touch(page, moves);
  await page.waitForTimeout(200);
  return page.evaluate(() => window.visualViewport.scale);
}

const padKey = (page, name) => page.getByRole('button', { name, exact: true });

async function boxes(page, selectors) {
  const found = {};
  for (const selector of selectors) found[selector] = await page.locator(selector).boundingBox();
  return found;
}

// The box lies within the viewport: reached without scrolling.
function assertInView(box, viewport, what) {
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
    box.y + box.height <= viewport.height, `${what} ${JSON.stringify(box)} is out of view`);
}

// --- Gamepads --------------------------------------------------------------------------------

// The page with navigator.getGamepads stubbed: one standard gamepad, pressed by pressPad.
// zvPadAsks counts the page's calls of getGamepads and its listeners for gamepadconnected.
async function openPadPage(query) {
  const page = await browser.newPage(DESKTOP);
  watchErrors(page);
  await page.addInitScript({ content: `
    window.zvTestPad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.zvPadAsks = 0;
    navigator.getGamepads = () => { window.zvPadAsks++; return [window.zvTestPad]; };
    const listen = window.addEventListener;
    window.addEventListener = function (type, ...rest) {
      if (type === 'gamepadconnected') window.zvPadAsks++;
      return listen.call(this, type, ...rest);
    };` });
  await page.goto(server.url + 'index.html' + query);
  return page;
}

// Presses and lets go the standard layout's button, each for a few display frames (well under
// the repeat's half second).
async function pressPad(page, button) {
  for (const pressed of [true, false]) {
    await page.evaluate(([b, p]) => {
      window.zvTestPad.buttons[b] = { pressed: p, value: p ? 1 : 0 };
    }, [button, pressed]);
    await page.waitForTimeout(120);
  }
}

describe('gamepads in the page', () => {
  test('a gamepad ends the cover and walks the walker to the native screens', async () => {
    const cover = nativeRun('zvkcover', 'enter,wait:1,shot:credits.png', { args: ['0'] });
    const walk = nativeRun('roamer', 'shot:first.png,down,shot:down.png,left,shot:left.png');
    const page = await openPadPage('?timeout=0');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    // Not a look at the pads before the reader's first key or click (the browser's gamepad
    // service costs a waiting page its CPU); a click on the page's text, then the pad.
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.zvPadAsks), 0);
    await page.locator('h1').first().click();
    await pressPad(page, 0);  // A: Enter
    await waitForPicture(page, 'the credits', cover.shots['credits.png']);
    await pressPad(page, 0);
    await waitFor(page, 'the walker', firstFrameOf('roamer'));
    await waitForPicture(page, 'the first screen', walk.shots['first.png']);
    await pressPad(page, 13);  // the D-pad's down
    await waitForPicture(page, 'a step down', walk.shots['down.png']);
    await pressPad(page, 14);  // left
    await waitForPicture(page, 'a step left', walk.shots['left.png']);
    await pressPad(page, 8);  // Back: Escape
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }, { program: 'roamer', code: 0 }]);
    assert.deepEqual(page.zvErrors, []);
    await page.close();
  });
  // A stick pushed to value on the axis and let go, each for a few display frames.
  async function pushStick(page, axis, value) {
    for (const at of [value, 0]) {
      await page.evaluate(([i, v]) => { window.zvTestPad.axes[i] = v; }, [axis, at]);
      await page.waitForTimeout(120);
    }
  }

  // The standard layout's buttons that type nothing: X, Y, the shoulders, the triggers and the
  // sticks' presses.
  const UNMAPPED = [2, 3, 4, 5, 6, 7, 10, 11];

  test('every button and axis: Start and A go on from the cover, the rest of it types nothing',
    async () => {
      const page = await openPadPage('?program=zvkcover&timeout=60');
      await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
      await page.locator('h1').first().click();  // the pads are looked at from the first click
      for (const button of UNMAPPED) await pressPad(page, button);
      for (const axis of [2, 3]) {
        await pushStick(page, axis, 1);
        await pushStick(page, axis, -1);
      }
      await waitFrames(page, 10);
      const still = await issueState(page);
      assert.deepEqual([still.state, still.frameWidth], ['running', 320], 'the cover went on');
      await pressPad(page, 9);  // Start: Space
      await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
      await pressPad(page, 0);  // A: Enter
      const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
      assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
      assert.deepEqual(page.zvErrors, []);
      await page.close();
    });

  test('every button and axis: the D-pad and the left stick walk, B ends, the guide button ' +
    'asks for full screen, the rest types nothing', async () => {
    const walk = nativeRun('roamer',
      'shot:0.png,up,shot:1.png,right,shot:2.png,down,shot:3.png,left,shot:4.png');
    const page = await openPadPage('?program=roamer');
    await waitForPicture(page, 'the first screen', walk.shots['0.png']);
    await page.locator('h1').first().click();  // the pads are looked at from the first click
    await page.evaluate(() => {
      window.zvFullscreenAsked = 0;
      Element.prototype.requestFullscreen = function () {
        window.zvFullscreenAsked += 1;
        return Promise.resolve();
      };
    });
    for (const button of UNMAPPED) await pressPad(page, button);
    for (const axis of [2, 3]) {
      await pushStick(page, axis, 1);
      await pushStick(page, axis, -1);
    }
    await page.waitForTimeout(200);
    assert.equal(difference(await readCanvas(page), walk.shots['0.png']), null,
      'a button or the right stick walked');
    assert.equal((await issueState(page)).state, 'running');
    await pressPad(page, 16);  // the guide button
    assert.equal(await page.evaluate(() => window.zvFullscreenAsked), 1);
    await pressPad(page, 12);  // the D-pad's up
    await waitForPicture(page, 'a step up', walk.shots['1.png']);
    await pressPad(page, 15);  // right
    await waitForPicture(page, 'a step right', walk.shots['2.png']);
    await pushStick(page, 1, 1);  // the left stick down
    await waitForPicture(page, 'a step down', walk.shots['3.png']);
    await pushStick(page, 0, -1);  // and left
    await waitForPicture(page, 'a step left', walk.shots['4.png']);
    await pressPad(page, 1);  // B: Escape
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'roamer', code: 0 }]);
    assert.deepEqual(page.zvErrors, []);
    await page.close();
  });
});

describe('the issue on a phone', () => {
  const KEYS = ['Up', 'Down', 'Left', 'Right', 'Escape'];

  test('portrait: taps on the pad under the picture walk as the keys do, and Escape ends', async () => {
    const { shots } = nativeRun('roamer',
      'shot:0.png,up,shot:1.png,left,shot:2.png,left,shot:3.png,down,shot:4.png,right,shot:5.png');
    const page = await openPage('?program=roamer', PHONE);
    await waitForPicture(page, 'the first screen', shots['0.png']);
    const screen = await page.locator('#screen').boundingBox();
    for (const name of KEYS) {
      const box = await padKey(page, name).boundingBox();
      assert.ok(box.width >= 48 && box.height >= 48, `${name}: ${JSON.stringify(box)}`);
      assert.ok(box.y >= screen.y + screen.height, `${name} is not under the picture`);
      assertInView(box, PHONE.viewport, name);
    }
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    const taps = ['Up', 'Left', 'Left', 'Down', 'Right'];
    for (let i = 0; i < taps.length; i++) {
      await padKey(page, taps[i]).tap();
      await waitForPicture(page, `the walker after ${taps.slice(0, i + 1)}`, shots[`${i + 1}.png`]);
    }
    assert.equal((await issueState(page)).keysTyped, taps.length);
    await padKey(page, 'Escape').tap();
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(state.ends, [{ program: 'roamer', code: 0 }]);
    assert.equal(await page.locator('#pad button:visible').count(), 0);
    await page.close();
  });

  test('the pad and its help: Escape fits its key, the key lists line up, no desktop keys, the help stays when the walk ends',
    async () => {
      const page = await openPage('?program=roamer', PHONE);
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      const esc = await padKey(page, 'Escape').evaluate((b) =>
        ({ scroll: b.scrollWidth, client: b.clientWidth }));
      assert.ok(esc.scroll <= esc.client, `the label overflows its key: ${JSON.stringify(esc)}`);
      assert.equal(await page.getByText('Alt+Enter').isVisible(), false);
      assert.equal(await page.getByText('F12').isVisible(), false);
      const desktop = await openPage('?program=roamer&script=wait:60');
      await waitFor(desktop, 'the first frame', firstFrameOf('roamer'));
      // The first description of each list starts at the same x.
      const starts = await desktop.evaluate(() => Array.from(document.querySelectorAll('#help dl'))
        .filter((dl) => dl.offsetParent !== null)
        .map((dl) => Math.round(dl.querySelector('dd').getBoundingClientRect().x)));
      assert.equal(starts.length, 2);
      assert.equal(starts[0], starts[1], `the lists' descriptions start at ${starts}`);
      assert.ok(await desktop.getByText('Alt+Enter').isVisible());
      await desktop.close();
      const before = await page.locator('#help').boundingBox();
      await padKey(page, 'Escape').tap();
      await waitFor(page, 'the end', (s) => s.state === 'ended');
      await page.waitForTimeout(100);
      assert.deepEqual(await page.locator('#help').boundingBox(), before);
      await page.close();
    });

  test('landscape: the pad beside the picture, all of it in view', async () => {
    const page = await openPage('?program=roamer&script=wait:60', PHONE_LANDSCAPE);
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    const screen = await page.locator('#screen').boundingBox();
    assertInView(screen, PHONE_LANDSCAPE.viewport, 'the picture');
    for (const name of KEYS) {
      const box = await padKey(page, name).boundingBox();
      assert.ok(box.width >= 48 && box.height >= 48, `${name}: ${JSON.stringify(box)}`);
      assert.ok(box.x >= screen.x + screen.width, `${name} is not beside the picture`);
      assert.ok(box.y < screen.y + screen.height && box.y + box.height > screen.y,
        `${name} is not beside the picture`);
      assertInView(box, PHONE_LANDSCAPE.viewport, name);
    }
    await page.close();
  });

  test('a held button repeats its key as a held key does; each repeat is a step', async () => {
    // The native steps down, one shot after each, to hold the page's screen against.
    const steps = Array.from({ length: 30 }, (_, i) => `down,shot:${i + 1}.png`).join(',');
    const { shots } = nativeRun('roamer', steps);
    const page = await openPage('?program=roamer', PHONE);
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    const box = await padKey(page, 'Down').boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await touch(page, [[at]], { holdMs: 1500 });
    const { keysTyped } = await issueState(page);
    // Half a second, then 10.9 a second: about 11 in 1.5 s; a busy machine's late timers fewer.
    assert.ok(keysTyped >= 3 && keysTyped <= 30, `${keysTyped} keys in 1.5 s`);
    await page.waitForTimeout(300);
    assert.equal((await issueState(page)).keysTyped, keysTyped, 'the key repeats after the release');
    await waitForPicture(page, `the walker after ${keysTyped} steps down`, shots[`${keysTyped}.png`]);
    await page.close();
  });

  test('a swipe on the picture types its arrow once; a slanted one or a pinch types nothing',
    async () => {
      const { shots } = nativeRun('roamer', 'left,shot:left.png,up,shot:up.png');
      const page = await openPage('?program=roamer', PHONE);
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      await swipe(page, -120, 10);
      await waitForPicture(page, 'a step left', shots['left.png']);
      await swipe(page, 5, -90);
      await waitForPicture(page, 'a step up', shots['up.png']);
      await swipe(page, 80, 80);
      await pinch(page, '#screen');
      await page.waitForTimeout(300);
      assert.equal((await issueState(page)).keysTyped, 2);
      await waitForPicture(page, 'still the step up', shots['up.png']);
      await page.close();
    });

  test('pinches on the picture and the pad do not zoom; elsewhere the page zooms', async () => {
    const page = await openPage('?program=roamer&script=wait:60', PHONE);
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    const viewport = await page.locator('meta[name=viewport]').getAttribute('content');
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/);
    assert.equal(await pinch(page, '#screen'), 1);
    assert.equal(await pinch(page, '#pad'), 1);
    assert.ok(await pinch(page, 'header') > 1, 'the page does not zoom');
    await page.close();
  });

  test('the whole issue by taps: the cover, the credits, the walker', async () => {
    const native = nativeRun('zvkcover', 'wait:0.5,enter,shot:credits.png,enter',
      { args: ['60', 'DECEMBER'] });
    assert.equal(native.code, 0);
    const { shots } = nativeRun('roamer', 'up,shot:up.png');
    const page = await openPage('?timeout=60', PHONE);
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    assert.equal(await padKey(page, 'Up').count(), 0);
    await page.locator('#screen').tap();
    await waitForPicture(page, 'the credits', native.shots['credits.png']);
    await padKey(page, 'Continue').tap();
    const state = await waitFor(page, 'the walker', firstFrameOf('roamer'));
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    assert.equal(await padKey(page, 'Continue').count(), 0);
    await padKey(page, 'Up').tap();
    await waitForPicture(page, 'the walker after a step up', shots['up.png']);
    await padKey(page, 'Escape').tap();
    const end = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.deepEqual(end.ends, [{ program: 'zvkcover', code: 0 }, { program: 'roamer', code: 0 }]);
    await page.close();
  });

  test('on a desktop the pad stays hidden, and a click on the cover types no key', async () => {
    const page = await openPage('?program=zvkcover&timeout=60');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    assert.equal(await page.locator('#pad').isVisible(), false);
    assert.equal(await page.getByRole('button', { name: 'Continue' }).count(), 0);
    await page.locator('#screen').click();
    await waitFrames(page, 10);
    const state = await issueState(page);
    assert.equal(state.keysTyped, 0);
    assert.equal(state.program, 'zvkcover');
    assert.equal(state.state, 'running');
    await page.close();
  });
});

// --- Where the page puts the picture ---------------------------------------------------------

// The picture's box in the page against the box the page keeps for it (#screen): inside it,
// 4:3, as wide or as high as it, and centred, each within a CSS pixel.
async function checkPlacement(page, what) {
  const [area, picture] = await Promise.all(['#screen', '#display']
    .map((selector) => page.locator(selector).boundingBox()));
  const where = `${what}: the picture ${JSON.stringify(picture)} in ${JSON.stringify(area)}`;
  assert.ok(picture, `${what}: no picture`);
  assert.ok(Math.abs(picture.width * 3 - picture.height * 4) <= 4, `${where} is not 4:3`);
  assert.ok(Math.abs(picture.width - area.width) <= 1 || Math.abs(picture.height - area.height) <= 1,
    `${where} does not fill it`);
  const left = picture.x - area.x;
  const right = area.x + area.width - picture.x - picture.width;
  const top = picture.y - area.y;
  const bottom = area.y + area.height - picture.y - picture.height;
  for (const gap of [left, right, top, bottom]) assert.ok(gap >= -1, `${where} sticks out`);
  assert.ok(Math.abs(left - right) <= 1 && Math.abs(top - bottom) <= 1, `${where} is off centre`);
  return picture;
}

async function enterFullscreen(page, byTouch) {
  const button = page.locator('#fullscreen');
  await (byTouch ? button.tap() : button.click());
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  // The picture is placed again in the next display frame.
  await page.waitForTimeout(200);
}

describe('where the page puts the picture', () => {
  const SIZES = [
    ['1280x800', DESKTOP],
    ['1280x800 at 2 device pixels a pixel', { ...DESKTOP, deviceScaleFactor: 2 }],
    ['800x600 at 1.5', { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1.5 }],
    ['1920x1080', { viewport: { width: 1920, height: 1080 } }],
    ['2560x1440', { viewport: { width: 2560, height: 1440 } }],
    ['a phone upright', PHONE],
    ['a phone on its side', PHONE_LANDSCAPE],
  ];
  for (const [name, device] of SIZES) {
    test(`${name}: centred in its place, in the window and in full screen`, async () => {
      const page = await openPage('?program=roamer&script=wait:60', device);
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      await page.waitForTimeout(100);
      const picture = await checkPlacement(page, name);
      const { width, height } = device.viewport;
      if (width >= 1920) {
        // A large window: the picture fills the height that the header leaves it.
        assert.ok(picture.height >= 0.7 * height, `${picture.height} of ${height} px high`);
      }
      await enterFullscreen(page, device.hasTouch === true);
      const full = await checkPlacement(page, `${name}, full screen`);
      if (!device.hasTouch) {
        // Nothing beside it: as large as the screen allows.
        assert.ok(Math.abs(full.width - width) <= 1 || Math.abs(full.height - height) <= 1,
          `${JSON.stringify(full)} in full screen on ${width}x${height}`);
      }
      await page.close();
    });
  }

  for (const [name, device] of [['upright', PHONE], ['on its side', PHONE_LANDSCAPE]]) {
    test(`full screen on a phone ${name} keeps the pad in view and working`, async () => {
      const { shots } = nativeRun('roamer', 'up,shot:up.png');
      const page = await openPage('?program=roamer', device);
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      await enterFullscreen(page, true);
      const picture = await page.locator('#display').boundingBox();
      for (const key of ['Up', 'Down', 'Left', 'Right', 'Escape']) {
        const box = await padKey(page, key).boundingBox();
        assertInView(box, device.viewport, key);
        assert.ok(box.x >= picture.x + picture.width || box.y >= picture.y + picture.height,
          `${key} ${JSON.stringify(box)} is on the picture ${JSON.stringify(picture)}`);
        // Nothing lies over it.
        const on = await page.evaluate(([x, y]) => {
          const button = document.elementFromPoint(x, y).closest('button');
          return button ? button.getAttribute('aria-label') || button.textContent : null;
        }, [box.x + box.width / 2, box.y + box.height / 2]);
        assert.equal(on, key);
      }
      await padKey(page, 'Up').tap();
      await waitForPicture(page, 'a step up in full screen', shots['up.png']);
      await padKey(page, 'Escape').tap();
      const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
      assert.deepEqual(state.ends, [{ program: 'roamer', code: 0 }]);
      await page.close();
    });
  }
});

// --- The issue kept for reading offline ----------------------------------------------------------

describe('the issue offline', () => {
  const CACHE_NAME = /^zorbvelk-\d+\.\d+\.\d+-[0-9a-f]{16}$/;

  async function cacheNames(page) {
    return page.evaluate(() => caches.keys());
  }

  async function workerReady(page) {
    const ready = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true),
      new Promise((resolve) => { setTimeout(() => resolve(false), 30000); })]));
    assert.ok(ready, 'no service worker became active');
  }

  // Polls what(page) until it is true; fails with what it last saw after 30 s.
  async function poll(page, label, what) {
    const start = Date.now();
    for (;;) {
      const seen = await what(page);
      if (seen === true) return;
      assert.ok(Date.now() - start < 30000, `${label}: ${JSON.stringify(seen)}`);
      await page.waitForTimeout(50);
    }
  }

  test('the manifest names the page, its two icons from the cover\'s first frame, standalone',
    async () => {
      const { shots } = nativeRun('zvkcover', 'shot:first.png,esc,esc', { args: ['0'] });
      const cover = shots['first.png'];
      const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.display, 'standalone');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
      assert.ok(manifest.name.includes('ZORB VELK'));
      assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const size = Number(icon.sizes.split('x')[0]);
        const png = decodePng(readFileSync(join(siteDir, icon.src)));
        assert.deepEqual([png.width, png.height], [size, size]);
        // The square of 153 pixels from (1, 1): the icon's corners are the shot's pixels
        // (1, 1) and (153, 153), each enlarged whole.
        for (const [ix, iy, sx, sy] of [[0, 0, 1, 1], [size - 1, size - 1, 153, 153]]) {
          const got = Array.from(png.rgba.subarray((iy * size + ix) * 4, (iy * size + ix) * 4 + 3));
          const at = (sy * cover.width + sx) * 4;
          assert.deepEqual(got, Array.from(cover.rgba.subarray(at, at + 3)), `${icon.src} (${ix}, ${iy})`);
        }
      }
      const page = await openPage('?program=roamer&script=wait:60', PHONE);
      const href = await page.locator('link[rel=manifest]').getAttribute('href');
      assert.equal(href, 'manifest.webmanifest');
      await page.close();
    });

  test('after a first load, a reload with the network gone runs the walker again', async () => {
    const { shots } = nativeRun('roamer', 'shot:first.png,right,shot:right.png');
    const own = await startServer(siteDir);
    try {
      const page = await openPage('?program=roamer', PHONE, own.url);
      await waitForPicture(page, 'the first screen', shots['first.png']);
      await workerReady(page);
      const names = await cacheNames(page);
      assert.equal(names.length, 1);
      assert.match(names[0], CACHE_NAME);
      const kept = await page.evaluate(async (name) => {
        const cache = await caches.open(name);
        let bytes = 0;
        const files = [];
        for (const request of await cache.keys()) {
          files.push(new URL(request.url).pathname.slice(1));
          bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
        }
        return { files: files.sort(), bytes };
      }, names[0]);
      for (const name of ['index.html', 'issue.js', 'issue.css', 'manifest.webmanifest',
        'icon-192.png', 'icon-512.png', 'zorbvelk.js', 'zorbvelk.wasm']) {
        assert.ok(kept.files.includes(name), `${name} is not kept: ${kept.files}`);
      }
      // Whatever else the page loaded of its site is kept too: a file that the page starts to
      // load and the worker's list leaves out would stop the issue offline.
      const loaded = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => new URL(entry.name))
        .filter((url) => url.origin === location.origin)
        .map((url) => url.pathname.slice(1)));
      assert.ok(loaded.includes('issue.js') && loaded.includes('zorbvelk.wasm'), loaded.join());
      for (const name of loaded) {
        if (name === 'service_worker.js') continue;
        assert.ok(kept.files.includes(name), `${name} is loaded and not kept: ${kept.files}`);
      }
      figures.offlineKeptFiles = kept.files.length;
      figures.offlineKeptBytes = kept.bytes;
      figures.offlineKeptGzipBytes = kept.files.reduce((sum, name) =>
        sum + gzipSync(readFileSync(join(siteDir, name)), { level: 9 }).length, 0);

      await page.context().setOffline(true);
      await own.close();
      await page.reload();
      await waitForPicture(page, 'the first screen offline', shots['first.png']);
      await padKey(page, 'Right').tap();
      await waitForPicture(page, 'a step right offline', shots['right.png']);
      assert.deepEqual(page.zvErrors, []);
      await page.close();
    } finally {
      await own.close();
    }
  });

  test('the first visit sends each file once; the worker\'s copies are the browser\'s, asked ' +
    'again (304)', async () => {
    for (const address of ['', 'index.html?program=roamer&script=wait:60']) {
      const own = await startServer(siteDir, { revalidate: true });
      try {
        const page = await browser.newPage(DESKTOP);
        watchErrors(page);
        await page.goto(own.url + address);
        await workerReady(page);
        await poll(page, 'the kept page', (p) => p.evaluate(async () =>
          (await caches.keys()).length === 1 &&
          (await (await caches.open((await caches.keys())[0])).match('index.html')) !== undefined));
        const whole = own.sent.filter((s) => s.status === 200).map((s) => s.path);
        for (const name of ['/index.html', '/issue.js', '/zorbvelk.wasm']) {
          assert.equal(whole.filter((p) => p === name).length, 1, `${address}: ${name}: ${whole}`);
        }
        // Offline, the kept page is the page.
        await page.context().setOffline(true);
        await page.reload();
        await waitFor(page, 'the first frame offline', (s) => s.frames > 0);
        assert.deepEqual(page.zvErrors, []);
        await page.close();
      } finally {
        await own.close();
      }
    }
  });

  test('a new build\'s worker replaces the cache once the old build\'s pages are closed',
    async () => {
      const copy = mkdtempSync(join(work, 'site-'));
      cpSync(siteDir, copy, { recursive: true });
      const own = await startServer(copy);
      const context = await browser.newContext(DESKTOP);
      const visit = async () => {
        const page = await context.newPage();
        watchErrors(page);
        await page.goto(own.url + 'index.html?program=roamer&script=wait:60');
        await waitFor(page, 'the first frame', firstFrameOf('roamer'));
        return page;
      };
      try {
        let page = await visit();
        await workerReady(page);
        const [first] = await cacheNames(page);
        assert.match(first, CACHE_NAME);
        await page.close();

        // The next build: its worker names another cache.
        const workerFile = join(copy, 'service_worker.js');
        const worker = readFileSync(workerFile, 'utf8');
        assert.ok(worker.includes(`'${first}'`));
        writeFileSync(workerFile, worker.replace(`'${first}'`, "'zorbvelk-9.9.9-0123456789abcdef'"));
        // A visit finds it; it waits while a page of the old build is open ...
        page = await visit();
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update();
        });
        await poll(page, 'the new worker waiting', (p) => p.evaluate(async () =>
          (await navigator.serviceWorker.getRegistration()).waiting !== null));
        assert.ok((await cacheNames(page)).includes(first));
        await page.close();
        // ... and takes over after it: the next visit sees only the new cache.
        page = await visit();
        await poll(page, 'the caches', async (p) => {
          const names = await cacheNames(p);
          return names.join() === 'zorbvelk-9.9.9-0123456789abcdef' || names;
        });
        await page.close();
      } finally {
        await context.close();
        await own.close();
      }
    });

  test('the page links its source under the licence\'s name; it downloads whole, and the ' +
    'worker does not keep it', async () => {
    const own = await startServer(siteDir);
    const context = await browser.newContext({ ...DESKTOP, acceptDownloads: true });
    try {
      const page = await context.newPage();
      watchErrors(page);
      await page.goto(own.url + 'index.html?program=roamer&script=wait:60');
      await workerReady(page);
      const link = page.locator('a[href="zorbvelk-source.tar.gz"]');
      assert.match(await link.innerText(), /GPL-2\.0-or-later/);
      const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
      const bytes = readFileSync(await download.path());
      assert.ok(bytes.equals(readFileSync(join(siteDir, 'zorbvelk-source.tar.gz'))));
      // A tar in gzip whose first member lies in the tree's folder, zorbvelk-VERSION/.
      const firstName = gunzipSync(bytes).subarray(0, 100).toString('latin1').split('\0')[0];
      assert.match(firstName, /^zorbvelk-\d+\.\d+\.\d+\/./);
      const kept = await page.evaluate(async () => {
        const files = [];
        for (const name of await caches.keys()) {
          for (const request of await (await caches.open(name)).keys()) {
            files.push(new URL(request.url).pathname.slice(1));
          }
        }
        return files;
      });
      assert.ok(kept.includes('index.html'), kept.join());
      assert.ok(!kept.includes('zorbvelk-source.tar.gz'), kept.join());
      assert.deepEqual(page.zvErrors, []);
      await page.close();
    } finally {
      await context.close();
      await own.close();
    }
  });
});

// --- Accessibility -------------------------------------------------------------------------------

describe('the page for every reader', () => {
  // The text of the accessibility tree under the element of selector, a line for each piece of
  // text in order, its runs of blanks read as one.
  async function axLines(page, selector) {
    const cdp = await page.context().newCDPSession(page);
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { node } = await cdp.send('DOM.describeNode', { nodeId });
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const top = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
    assert.ok(top, `${selector} is not in the accessibility tree`);
    const lines = [];
    const walk = (n) => {
      if (n.role?.value === 'StaticText') lines.push(n.name.value.trim().replace(/\s+/g, ' '));
      for (const id of n.childIds ?? []) walk(byId.get(id));
    };
    walk(top);
    return { lines: lines.filter((l) => l !== ''), live: top.properties?.find((p) => p.name === 'live')?.value.value };
  }

  async function pictureName(page) {
    return page.locator('#display').getAttribute('aria-label');
  }

  test('the credits\' rows are read from the accessibility tree as the text shot has them, once',
    async () => {
      nativeRun('zvkcover', 'wait:0.5,enter,shot:credits.txt,enter', { args: ['60'] });
      const shot = readFileSync(join(work, 'credits.txt'), 'utf8').split('\n')
        .map((l) => l.trim().replace(/\s+/g, ' ')).filter((l) => l !== '');
      assert.ok(shot.length > 3, JSON.stringify(shot));
      const page = await openPage('?program=zvkcover&timeout=60&script=wait:0.5,enter,wait:60');
      await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
      assert.equal(await pictureName(page), 'The cover');
      assert.deepEqual((await axLines(page, '#screen-text')).lines, []);
      await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
      await page.evaluate(() => {
        window.zvTextChanges = 0;
        new MutationObserver(() => { window.zvTextChanges += 1; })
          .observe(document.getElementById('screen-text'), { childList: true, subtree: true });
      });
      assert.equal(await pictureName(page), 'The credits');
      const read = await axLines(page, '#screen-text');
      assert.equal(read.live, 'polite');
      assert.deepEqual(read.lines, shot);
      // The cursor blinks on: the text, and so what the live region says, stays.
      await waitFrames(page, 70);
      assert.equal(await page.evaluate(() => window.zvTextChanges), 0);
      await page.close();
    });

  test('the pictures\' names: the walker, and the cover\'s message without its picture',
    async () => {
      let page = await openPage('?program=roamer&script=wait:60');
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      assert.equal(await pictureName(page), 'The walker');
      await page.close();
      page = await openPage('?program=zvkcover&timeout=60&nodata=PLASPIC.DAT');
      await waitFor(page, 'the message', firstFrameOf('zvkcover'));
      assert.equal(await pictureName(page), 'The cover\'s message');
      const { lines } = await axLines(page, '#screen-text');
      assert.ok(lines.some((l) => l.includes('PLASPIC.DAT')), JSON.stringify(lines));
      await page.close();
    });

  // The page's text is laid out in the display frame after the first picture's (issue.css).
  async function textShown(page) {
    await page.waitForFunction(() => !document.documentElement.classList.contains('starting'));
  }

  // What the page's keyboard reader can reach: every control in view (buttons, links, the
  // picture), named by its id or its text; a new control joins without a change here.
  async function controlsInView(page) {
    return page.evaluate(() => Array.from(document.querySelectorAll(
      'button, a[href], input, select, textarea, [tabindex]:not([tabindex="-1"])'))
      .filter((el) => !el.disabled && el.getClientRects().length > 0 &&
        getComputedStyle(el).visibility === 'visible')
      .map((el) => el.id || el.getAttribute('aria-label') || el.textContent.trim()));
  }

  // The controls that count presses of Tab (Shift+Tab with back) reach, in order.
  async function tabThrough(page, count, back = false) {
    const reached = [];
    for (let i = 0; i < count; i++) {
      await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
      reached.push(await page.evaluate(() => {
        const el = document.activeElement;
        return el === document.body ? 'BODY'
          : el.id || el.getAttribute('aria-label') || el.textContent.trim();
      }));
    }
    return reached;
  }

  for (const [deviceName, device] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    test(`${deviceName}: Tab and Shift+Tab reach every control, while the walker runs and after ` +
      'its end; the picture shows a focus ring', async () => {
      const page = await openPage('?program=roamer', device);
      await waitFor(page, 'the first frame', firstFrameOf('roamer'));
      await textShown(page);
      for (const phase of ['running', 'ended']) {
        const controls = await controlsInView(page);
        assert.ok(controls.includes('screen') && controls.includes('fullscreen') &&
          controls.includes('save'), JSON.stringify(controls));
        assert.equal(controls.includes('again'), phase === 'ended', JSON.stringify(controls));
        if (deviceName === 'phone' && phase === 'running') assert.ok(controls.includes('Up'));
        const typedBefore = (await issueState(page)).keysTyped;
        const forward = await tabThrough(page, controls.length + 1);
        for (const control of controls) {
          assert.ok(forward.includes(control), `${phase}: Tab never reached ${control}: ${forward}`);
        }
        const backward = await tabThrough(page, controls.length + 1, true);
        for (const control of controls) {
          assert.ok(backward.includes(control), `${phase}: Shift+Tab never reached ${control}`);
        }
        // Only each Shift+Tab's Shift reached the running program, as a modifier does.
        assert.equal((await issueState(page)).keysTyped - typedBefore,
          phase === 'running' ? controls.length + 1 : 0, 'Tab reached the program');
        if (phase === 'running') {
          // From the picture, reached with Tab, the keys go to the walker; Escape ends it.
          for (let i = 0; i < controls.length + 1; i++) {
            if (await page.evaluate(() => document.activeElement.id) === 'screen') break;
            await page.keyboard.press('Tab');
          }
          const outline = await page.evaluate(() => {
            const style = getComputedStyle(document.getElementById('screen'));
            return [document.activeElement.id, style.outlineStyle, style.outlineWidth];
          });
          assert.equal(outline[0], 'screen');
          assert.notEqual(outline[1], 'none', `no focus ring: ${outline}`);
          await page.keyboard.press('Escape');
          await waitFor(page, 'the end', (s) => s.state === 'ended');
          await page.waitForTimeout(100);
        }
      }
      assert.deepEqual(page.zvErrors, []);
      await page.close();
    });
  }

  test('at 800x600 the keyboard reaches the help below the picture: PageDown and Home scroll ' +
    'while the walker runs, Tab brings the source link into view', async () => {
    const viewport = { width: 800, height: 600 };
    const page = await openPage('?program=roamer', { viewport });
    await waitFor(page, 'the first frame', firstFrameOf('roamer'));
    await textShown(page);
    assert.ok(await page.evaluate(() => document.documentElement.scrollHeight) > 600);
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => window.scrollY > 0, null, { timeout: 5000 });
    await page.keyboard.press('Home');
    await page.waitForFunction(() => window.scrollY === 0, null, { timeout: 5000 });
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press('Tab');
      if (await page.evaluate(() => document.activeElement.tagName) === 'A') break;
    }
    const link = await page.locator('a[href="zorbvelk-source.tar.gz"]').boundingBox();
    assertInView(link, viewport, 'the source link');
    await page.close();
  });

  // Each key pressed on the running program: whether the page cancelled it (the browser then
  // does nothing with it) and how many keys reached the program, the modifiers included.
  async function pressAndSee(page, key) {
    await page.evaluate(() => {
      window.zvSeen = [];
      if (!window.zvWatching) {
        window.zvWatching = true;
        // After the page's own listener (a capturing one on the window).
        window.addEventListener('keydown', (e) => {
          window.zvSeen.push({ code: e.code, prevented: e.defaultPrevented });
        });
      }
    });
    const before = (await issueState(page)).keysTyped;
    await page.keyboard.press(key);
    const seen = await page.evaluate(() => window.zvSeen);
    return { seen, typed: (await issueState(page)).keysTyped - before };
  }

  test('the browser keeps its own keys (zoom, find, address bar, history, Tab); the programs ' +
    'get theirs', async () => {
    // [key, modifiers typed with it (a modifier alone reaches the program, as a PC's would),
    // the program's key (cancelled and typed), what it does (waited for)]. The walker's keys
    // walk it as the native walker's do.
    const { shots } = nativeRun('roamer', 'char:H,down,left,up,shot:keys.png');
    const browserKeys = [['Control+Equal', 1], ['Control+Minus', 1], ['Control+Digit0', 1],
      ['Control+NumpadAdd', 1], ['Control+KeyF', 1], ['Control+KeyL', 1], ['Alt+ArrowLeft', 1],
      ['Tab', 0], ['Shift+Tab', 1]];
    const cases = {
      roamer: [...browserKeys, ['PageDown', 0], ['Space', 0], ['Home', 0], ['Shift+KeyH', 1, true],
        ['ArrowDown', 0, true], ['ArrowLeft', 0, true], ['Numpad8', 0, true],
        ['KeyK', 0, true, (p) => waitForPicture(p, 'H, down, left, up', shots['keys.png'])],
        ['Escape', 0, true]],
      // PageDown goes on to the credits; Ctrl+Break, last, ends the cover.
      zvkcover: [...browserKeys,
        ['PageDown', 0, true, (p) => waitFor(p, 'the credits', (st) => st.frameWidth === 720)],
        ['Control+Pause', 1, true]],
    };
    for (const [program, keys] of Object.entries(cases)) {
      const page = await openPage(`?program=${program}&timeout=60`);
      await waitFor(page, 'the first frame', firstFrameOf(program));
      for (const [key, modifiers, programs, then] of keys) {
        const { seen, typed } = await pressAndSee(page, key);
        const last = seen[seen.length - 1];
        assert.equal(last.prevented, programs === true, `${program}: ${key}: ${JSON.stringify(seen)}`);
        assert.equal(typed, modifiers + (programs ? 1 : 0), `${program}: ${key} typed ${typed}`);
        // A modifier alone is the browser's too.
        for (const event of seen.slice(0, -1)) assert.equal(event.prevented, false, key);
        if (then) await then(page);
      }
      const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
      // The walker's Escape and the cover's Ctrl+Break ended them.
      assert.deepEqual(state.ends, [{ program, code: program === 'roamer' ? 0 : 255 }]);
      await page.close();
    }
  });

  test('after a click on the source link Enter goes on from the credits; on a button reached ' +
    'with Tab, Enter is the button\'s', async () => {
    const context = await browser.newContext({ ...DESKTOP, acceptDownloads: true });
    const page = await context.newPage();
    watchErrors(page);
    await page.goto(server.url + 'index.html?program=zvkcover&timeout=60');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.locator('a[href="zorbvelk-source.tar.gz"]').click()]);
    await download.cancel();
    await page.keyboard.press('Enter');
    await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
    // Tab to the picture's button: Enter saves the picture and types no key.
    let typed = (await issueState(page)).keysTyped;
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press('Tab');
      if (await page.evaluate(() => document.activeElement.id) === 'save') break;
    }
    const [shot] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.equal(shot.suggestedFilename(), 'zvkcover-0001.png');
    assert.equal((await issueState(page)).keysTyped, typed);
    // Clicked, the button leaves Enter to the program again.
    await page.locator('#save').click();
    typed = (await issueState(page)).keysTyped;
    await page.keyboard.press('Enter');
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended');
    assert.equal(state.keysTyped, typed + 1);
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    assert.deepEqual(page.zvErrors, []);
    await context.close();
  });

  test('the live region follows the program: the credits\' rows, then nothing under the walker',
    async () => {
      const page = await openPage('?timeout=60&cover-script=wait:0.5,enter,wait:1.5,enter' +
        '&walker-script=wait:60');
      await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
      const credits = await axLines(page, '#screen-text');
      assert.ok(credits.lines.length > 3, JSON.stringify(credits));
      await waitFor(page, 'the walker', firstFrameOf('roamer'));
      assert.equal(await pictureName(page), 'The walker');
      assert.deepEqual((await axLines(page, '#screen-text')).lines, []);
      await page.close();
    });

  test('a picture saved is counted per program and said on the page for two seconds', async () => {
    const context = await browser.newContext({ ...DESKTOP, acceptDownloads: true });
    const page = await context.newPage();
    watchErrors(page);
    await page.goto(server.url + 'index.html?timeout=60');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    const save = async (how) => {
      const [download] = await Promise.all([page.waitForEvent('download'), how()]);
      return download.suggestedFilename();
    };
    const status = () => page.locator('#status').innerText();
    assert.equal(await save(() => page.keyboard.press('F12')), 'zvkcover-0001.png');
    const saidAt = Date.now();
    assert.equal(await status(), 'Saved zvkcover-0001.png.');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the credits', (s) => s.frameWidth === 720);
    await page.keyboard.press('Enter');
    await waitFor(page, 'the walker', firstFrameOf('roamer'));
    // The notice stays for its two seconds, and then the line says what runs.
    if (Date.now() - saidAt < 1500) assert.equal(await status(), 'Saved zvkcover-0001.png.');
    await page.waitForFunction(() => document.getElementById('status').textContent ===
      'The walker is running.', null, { timeout: 5000 });
    assert.ok(Date.now() - saidAt >= 1900, `the notice went after ${Date.now() - saidAt} ms`);
    assert.equal(await save(() => page.keyboard.press('F12')), 'roamer-0001.png');
    assert.equal(await save(() => page.locator('#save').click()), 'roamer-0002.png');
    assert.equal(await status(), 'Saved roamer-0002.png.');
    assert.deepEqual(page.zvErrors, []);
    await context.close();
  });

  // What the page says when the address or the build stops the issue: the program's own line,
  // once, on the page (over the empty picture) and in the console.
  const BAD_ADDRESSES = [
    ['?script=bogus', /^zvkcover: .*bogus/, 'The cover ended with code 2.'],
    ['?fps=0', /^zorbvelk: .*fps/, 'The issue did not start.'],
    ['?program=bogus', /program=bogus.*no such program.*zvkcover or roamer\.$/, 'The issue did not start.'],
  ];
  for (const [query, reason, status] of BAD_ADDRESSES) {
    test(`the page says why ${query} does not run`, async () => {
      const page = await openPage(query);
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
      await waitFor(page, 'the end', (s) => s.state === 'ended');
      await page.waitForTimeout(100);
      assert.equal(await page.locator('#status').innerText(), status);
      assert.ok(await page.locator('#reason').isVisible());
      assert.match(await page.locator('#reason').innerText(), reason);
      for (const line of warnings) assert.doesNotMatch(line, /^(\w+): \1:/);
      assert.ok(await page.locator('#again').isVisible());
      await page.close();
    });
  }

  test('the served build opened from a file says how to open it', async () => {
    const page = await openPage('', DESKTOP, 'file://' + resolve(siteDir) + '/');
    await waitFor(page, 'the end', (s) => s.state === 'ended');
    await page.waitForTimeout(100);
    const reason = await page.locator('#reason').innerText();
    assert.match(reason, /python3 -m http\.server/);
    assert.match(reason, /web-file/);
    await page.close();
  });

  for (const [deviceName, device] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    for (const [program, query] of [['zvkcover', '?program=zvkcover&timeout=60'],
      ['roamer', '?program=roamer&script=wait:60']]) {
      test(`axe-core finds no violation on the ${deviceName} page with ${program} running`,
        async () => {
          const page = await openPage(query, device);
          await waitFor(page, 'the first frame', firstFrameOf(program));
          await page.addScriptTag({ content: axeSource });
          const violations = await page.evaluate(async () => {
            const results = await window.axe.run(document, { resultTypes: ['violations'] });
            return results.violations.map((v) => ({
              id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')),
            }));
          });
          assert.deepEqual(violations, []);
          await page.close();
        });
    }
  }
});
