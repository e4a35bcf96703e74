// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How the browser tests and the web bench start the system's Chromium and time a page's first
// frame. Playwright starts it
// with an empty profile of its own (--user-data-dir); its sandbox cannot run as root.
import { execSync } from 'node:child_process';

export const CHROMIUM_ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const AS_ROOT = process.getuid?.() === 0;

export function launchOptions(executablePath) {
  return { executablePath, args: CHROMIUM_ARGS, headless: true, chromiumSandbox: !AS_ROOT };
}

// The Chromium that the tests drive: ZV_CHROMIUM, or the one on the PATH.
export function chromiumPath() {
  return process.env.ZV_CHROMIUM ||
    execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
}

// An init script by which each page notes the time of its first putImageData, the picture's
// first frame on a canvas, in window.zvFirstPutMs.
export const FIRST_PUT = `(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.zvFirstPutMs === undefined) window.zvFirstPutMs = performance.now();
    return put.apply(this, args);
  };
})();`;
