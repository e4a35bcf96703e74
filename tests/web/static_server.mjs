// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A static file server on 127.0.0.1 for the page under test: one folder, GET and HEAD only,
// the types a browser needs to run WebAssembly, and a log of what was sent so that the test
// can add up what a reader downloads. With revalidate, the files may be kept by the browser's
// HTTP cache if it asks again first (Last-Modified, and 304 to a request that has the file).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export async function startServer(root, { revalidate = false } = {}) {
  const sent = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let path = decodeURIComponent(url.pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(normalize(root) + sep) || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString();
      if (revalidate && request.headers['if-modified-since'] === modified) {
        response.writeHead(304, { 'Last-Modified': modified, 'Cache-Control': 'no-cache' }).end();
        sent.push({ path, bytes: 0, status: 304 });
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        ...(revalidate ? { 'Last-Modified': modified, 'Cache-Control': 'no-cache' }
          : { 'Cache-Control': 'no-store' }),
      });
      response.end(request.method === 'HEAD' ? undefined : body);
      sent.push({ path, bytes: body.length, status: 200 });
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    // Ends every connection at once, as a network that goes away does; closing twice is fine.
    close: () => new Promise((resolve) => {
      if (!server.listening) {
        resolve();
        return;
      }
      server.close(() => resolve());
      server.closeAllConnections();
    }),
  };
}
