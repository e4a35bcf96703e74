// The issue's page in a real browser (the system's Chromium, headless, driven by Playwright),
// served from the web build's site/ folder on 127.0.0.1. What the canvas shows is read back
// and held against the headless shots of the native programs, pixel for pixel.
//
// ZV_WEB_SITE: the site folder (default build/web/site); ZV_NATIVE_BUILD: a native build with
// roamer, zvkcover and the data files (default build/web-native); ZV_WEB_FILE_SITE: the site of
// the single-file build, opened from file:// (its test is skipped without it); ZV_WEB_FIGURES:
// where the measured figures are written as JSON.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, execSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { decodePng } from './png_decode.mjs';
import { startServer } from './static_server.mjs';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.ZV_WEB_SITE ?? join(sourceDir, 'build/web/site');
const nativeDir = process.env.ZV_NATIVE_BUILD ?? join(sourceDir, 'build/web-native');
const fileSiteDir = process.env.ZV_WEB_FILE_SITE ?? '';
const figuresFile = process.env.ZV_WEB_FIGURES ?? join(sourceDir, 'build/web-tests/figures.json');

const CHROMIUM_ARGS = ['--headless', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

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

async function openPage(query) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.goto(server.url + 'index.html' + query);
  return page;
}

function issueState(page) {
  return page.evaluate(() => ({
    state: zvIssue.state, program: zvIssue.program, frames: zvIssue.frames,
    ends: zvIssue.ends, messages: zvIssue.messages,
  }));
}

async function waitFor(page, what, predicate, timeoutMs = 15000) {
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

async function waitForPicture(page, what, shot, { onlyBelow = 256, timeoutMs = 15000 } = {}) {
  const start = Date.now();
  for (;;) {
    const diff = difference(await readCanvas(page), shot, onlyBelow);
    if (diff === null) return;
    if (Date.now() - start > timeoutMs) assert.fail(`the canvas never showed ${what}: ${diff}`);
    await page.waitForTimeout(20);
  }
}

// The share of one CPU that the page's main thread was busy (DevTools' TaskDuration) over ms.
async function cpuPercent(page, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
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
  const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
  browser = await chromium.launch({ executablePath, args: CHROMIUM_ARGS, headless: true });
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
      zvIssue.module.FS.readFile('/right.png'))));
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
    await page.waitForTimeout(300);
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
    const state = await waitFor(page, 'the end', (s) => s.state === 'ended', 10000);
    assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
    await page.close();
  });

  test('it paces its frames by the fps of the address', async () => {
    const page = await openPage('?program=zvkcover&timeout=0&fps=35&script=wait:60');
    await waitFor(page, 'the first frame', firstFrameOf('zvkcover'));
    const start = await page.evaluate(() => [performance.now(), zvIssue.frames]);
    await page.waitForTimeout(2000);
    const end = await page.evaluate(() => [performance.now(), zvIssue.frames]);
    const rate = ((end[1] - start[1]) * 1000) / (end[0] - start[0]);
    assert.ok(rate > 30 && rate < 38, `${rate} frames/s at --fps 35`);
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

  test('the single-file build runs the issue from a file:// folder',
    { skip: fileSiteDir === '' && 'ZV_WEB_FILE_SITE is not set' }, async () => {
      const { shots } = nativeRun('roamer', 'left,shot:left.png');
      const page = await browser.newPage();
      await page.goto('file://' + join(resolve(fileSiteDir), 'index.html') +
        '?cover-script=space,space&walker-script=left,wait:60');
      const state = await waitFor(page, 'the walker', firstFrameOf('roamer'));
      assert.deepEqual(state.ends, [{ program: 'zvkcover', code: 0 }]);
      await waitForPicture(page, 'the walker after a step left', shots['left.png']);
      await page.close();
    });

  test('figures: download size, first frame, frame rate, idle CPU', async () => {
    const files = ['index.html', 'issue.js', 'issue.css', 'zvkcover.js', 'zvkcover.wasm',
      'roamer.js', 'roamer.wasm'];
    let raw = 0;
    let gzip = 0;
    for (const name of files) {
      const bytes = readFileSync(join(siteDir, name));
      raw += bytes.length;
      gzip += gzipSync(bytes, { level: 9 }).length;
    }
    figures.downloadRawBytes = raw;
    figures.downloadGzipBytes = gzip;
    assert.ok(gzip < 300 * 1024, `the issue is ${gzip} bytes gzipped`);

    // The cover: time from navigation to its first frame, and the frames shown in 3 s.
    const page = await openPage('?timeout=0&cover-script=wait:4.5,space,space&walker-script=wait:60');
    await waitFor(page, 'the cover', firstFrameOf('zvkcover'));
    figures.firstCoverFrameMs = Math.round(await page.evaluate(() => zvIssue.firstFrameMs));
    const start = await page.evaluate(() => [performance.now(), zvIssue.frames]);
    await page.waitForTimeout(2000);
    const end = await page.evaluate(() => [performance.now(), zvIssue.frames]);
    figures.coverFramesPerSecond = Math.round(((end[1] - start[1]) * 1000) / (end[0] - start[0]));
    figures.coverCpuPercent = await cpuPercent(page, 1000);
    assert.ok(figures.coverFramesPerSecond >= 30, `${figures.coverFramesPerSecond} frames/s`);
    const sentSoFar = server.sent.filter((s) => files.includes(s.path.slice(1)));
    assert.ok(sentSoFar.length >= 5);

    // The walker waiting for a key: the page's share of one CPU over 10 s.
    await waitFor(page, 'the walker', firstFrameOf('roamer'));
    figures.walkerIdleCpuPercent = await cpuPercent(page, 10000);
    assert.ok(figures.walkerIdleCpuPercent < 25, `${figures.walkerIdleCpuPercent} % of a CPU`);
    await page.close();
  });
});
