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

self.addEventListener('install', (event) => {
  // 'no-cache': the files of this build, never an older copy from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' })))));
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
