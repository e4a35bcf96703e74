// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue kept for reading offline: on its first visit the page registers this worker, which
// keeps every file of the site in a cache named by the build (the version and a digest of the
// files), and from then on answers the page's requests from that cache, with or without a
// network. A new build is a new worker with a new cache: it fills its cache beside the old one,
// takes over once no page of the old build is open (so that a page never mixes the files of
// two builds), and then removes the old cache.
'use strict';

const CACHE = '@ZV_CACHE_NAME@';
const CACHE_PREFIX = 'zorbvelk-';
const FILES = [
@ZV_CACHE_FILES@];

// The page as the open page of this site asked for it (the folder, or index.html with the run's
// parameters), so that the server, asked again for the same address, can answer that the
// browser has it already (304); asked as index.html, it would send the page a second time.
async function pageRequest() {
  const scope = self.registration.scope;
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const open = windows.map((client) => client.url.split('#')[0]).find((url) => {
    const path = url.split('?')[0];
    return path === scope || path === scope + 'index.html';
  });
  return new Request(open || 'index.html', { cache: 'no-cache' });
}

async function keepFiles(cache) {
  // 'no-cache': the files of this build, never an older copy from the browser's HTTP cache.
  const others = FILES.filter((name) => name !== 'index.html');
  let page = await fetch(await pageRequest());
  // A page that came by a redirect is not one to answer a navigation with.
  if (!page.ok || page.redirected) page = await fetch(new Request('index.html', { cache: 'no-cache' }));
  if (!page.ok) throw new Error('index.html: ' + page.status);
  await cache.addAll(others.map((name) => new Request(name, { cache: 'no-cache' })));
  await cache.put('index.html', page);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(keepFiles));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page's address carries the run's parameters (?program=roamer): the file is the same.
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    // The folder itself is its index.html.
    if (request.mode === 'navigate' && request.url.split('?')[0] === self.registration.scope) {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    return fetch(request);
  }));
});
