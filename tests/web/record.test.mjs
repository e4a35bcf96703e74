// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's "Record" button in a real browser: pressed from the keyboard, it records the
// canvas as the reader sees it, saves a WebM when pressed again, and says so for two seconds.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { chromiumPath, launchOptions } from './browser_launch.mjs';
import { startServer } from './static_server.mjs';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.ZV_WEB_SITE ?? join(sourceDir, 'build/web/site');

let server;
let browser;

before(async () => {
  server = await startServer(siteDir);
  browser = await chromium.launch(launchOptions(chromiumPath()));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('Record, pressed by the keyboard, saves a WebM of the canvas and says so for two seconds',
  async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 },
      acceptDownloads: true });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      // The cover, animating without a time-out.
      await page.goto(server.url + 'index.html?program=zvkcover&timeout=0');
      await page.waitForFunction(() => window.zvIssue && window.zvIssue.frames > 5,
        null, { timeout: 30000 });
      const button = page.locator('#record');
      assert.equal(await button.isVisible(), true);
      // Reached with Tab, as a reader without a mouse reaches it: the control then keeps Enter.
      for (let i = 0; i < 30; i += 1) {
        if (await page.evaluate(() => document.activeElement?.id) === 'record') break;
        await page.keyboard.press('Tab');
      }
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'record');
      await page.keyboard.press('Enter');
      assert.equal(await button.getAttribute('aria-pressed'), 'true');
      await page.waitForTimeout(1500);
      const [download] = await Promise.all([
        page.waitForEvent('download'), page.keyboard.press('Enter')]);
      assert.equal(download.suggestedFilename(), 'zvkcover-0001.webm');
      const path = await download.path();
      const bytes = readFileSync(path);
      // A WebM: an EBML file of some size.
      assert.ok(bytes.subarray(0, 4).equals(Buffer.from([0x1a, 0x45, 0xdf, 0xa3])));
      assert.ok(bytes.length > 2000, `${bytes.length} bytes`);
      const said = page.locator('#record-said');
      assert.equal(await said.textContent(), 'Saved zvkcover-0001.webm.');
      await page.waitForTimeout(2300);
      assert.equal(await said.textContent(), '');
      assert.equal(await button.getAttribute('aria-pressed'), 'false');
      // Where FFmpeg's ffprobe is at hand: the file holds a video stream of frames.
      let frames = null;
      try {
        frames = execFileSync('ffprobe', ['-v', 'error', '-count_frames', '-show_entries',
          'stream=codec_type,nb_read_frames', '-of', 'csv=p=0', path]).toString().trim();
      } catch (error) {
        if (error.code !== 'ENOENT') throw error;
      }
      if (frames !== null) {
        const [kind, count] = frames.split('\n')[0].split(',');
        assert.equal(kind, 'video');
        assert.ok(Number(count) >= 5, frames);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
