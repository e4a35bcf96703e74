// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's first frame beside the canvas floor's: the time from navigation to each page's
// first putImageData, loaded in turns (the floor, then each site) so that a busy spell of the
// machine falls on all of them; medians, ranges and each median's ratio to the floor's.
//
// usage: node bench/web_first_frame.mjs ROUNDS FLOOR_HTML SITE_DIR...
// Run by bench/web_first_frame.sh, which finds the browser tests' playwright-core.
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

const [roundsArg, floorHtml, ...sites] = process.argv.slice(2);
const rounds = Number(roundsArg);
const { chromium } = await import(process.env.ZV_PLAYWRIGHT);
const { startServer } = await import(join(process.env.ZV_WEB_TESTS, 'static_server.mjs'));
const { FIRST_PUT, launchOptions } = await import(join(process.env.ZV_WEB_TESTS, 'browser_launch.mjs'));

const floorDir = mkdtempSync(join(tmpdir(), 'zv-floor-'));
copyFileSync(floorHtml, join(floorDir, basename(floorHtml)));
const servers = [await startServer(floorDir)];
for (const site of sites) servers.push(await startServer(site));
const urls = [servers[0].url + basename(floorHtml),
  ...servers.slice(1).map((s) => s.url + 'index.html?program=zvkcover&timeout=0&script=wait:60')];
const names = ['floor', ...sites];


const browser = await chromium.launch(launchOptions(process.env.ZV_CHROMIUM));
const times = names.map(() => []);
try {
  for (let round = 0; round < rounds; round++) {
    for (let k = 0; k < urls.length; k++) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.addInitScript({ content: FIRST_PUT });
      await page.goto(urls[k]);
      await page.waitForFunction(() => window.zvFirstPutMs !== undefined, null, { timeout: 30000 });
      times[k].push(await page.evaluate(() => window.zvFirstPutMs));
      await page.close();
    }
  }
} finally {
  await browser.close();
  for (const server of servers) await server.close();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const floorMedian = median(times[0]);
for (let k = 0; k < names.length; k++) {
  console.log(`${names[k]}: first put ${median(times[k]).toFixed(0)} ms ` +
    `(${Math.min(...times[k]).toFixed(0)}-${Math.max(...times[k]).toFixed(0)}), ` +
    `${(median(times[k]) / floorMedian).toFixed(2)} of the floor's`);
}
