// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How the browser tests and the web bench start the system's Chromium. Playwright starts it
// with an empty profile of its own (--user-data-dir); its sandbox cannot run as root.
export const CHROMIUM_ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const AS_ROOT = process.getuid?.() === 0;

export function launchOptions(executablePath) {
  return { executablePath, args: CHROMIUM_ARGS, headless: true, chromiumSandbox: !AS_ROOT };
}
