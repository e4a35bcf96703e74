// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's side of the service worker (service_worker.js), which keeps the site for reading
// without a network. Browsers have none for pages opened from a file:// folder, which need none:
// everything is on the disk.
(function (page) {
  'use strict';

  // Registers the worker once the page's own files have loaded, so that the worker's copies do
  // not hold up the cover. A promise of what came of it: 'registered', or why there is none.
  page.keepForOffline = function () {
    if (!/^https?:$/.test(window.location.protocol)) {
      return Promise.resolve('not for ' + window.location.protocol + ' pages');
    }
    if (!('serviceWorker' in navigator)) {
      return Promise.resolve('no service worker in this browser');
    }
    const loaded = document.readyState === 'complete' ? Promise.resolve()
      : new Promise((resolve) => window.addEventListener('load', resolve, { once: true }));
    return loaded.then(() => navigator.serviceWorker.register('service_worker.js'))
      .then(() => 'registered', (error) => 'not registered: ' + error);
  };
})(window.zvPage = window.zvPage || {});
