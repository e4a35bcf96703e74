// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Gamepads: a gamepad's buttons in the standard layout as the bits of host/gamepad_map.h's
// controls (bit i: up, down, left, right, A, B, Start, Back, guide) and its left stick; the module
// maps them onto the keys and repeats a held direction. While a gamepad is connected, the pads
// are looked at once a display frame while the page is visible, and each frame that changed them
// is sent to the running program.
(function (page) {
  'use strict';

  const PAD_BUTTONS = [12, 13, 14, 15, 0, 1, 9, 8, 16];

  // The connected pads as they stand: [{index, held, x, y}], x and y in [-32767, 32767].
  function readPads() {
    const frame = [];
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
      if (!pad || !pad.connected) continue;
      let held = 0;
      PAD_BUTTONS.forEach((button, bit) => {
        if (pad.buttons[button] && pad.buttons[button].pressed) held |= 1 << bit;
      });
      const axis = (i) => Math.round(Math.max(-1, Math.min(1, pad.axes[i] || 0)) * 32767);
      frame.push({ index: pad.index, held: held, x: axis(0), y: axis(1) });
    }
    return frame;
  }

  // Watched from the reader's first key, click or touch on the page: asking for the pads, or
  // listening for one, starts the browser's gamepad service, which polls for pads on a thread
  // of its own for as long as the page is shown, pad or none. A pad pressed before that is
  // found by the first look. send(frame) hands a changed frame to the running program and
  // tells whether one took it.
  page.watchGamepads = function (send) {
    let looking = false;
    let sent = '[]';

    function look() {
      const frame = readPads();
      const text = JSON.stringify(frame);
      if (text !== sent && send(frame)) sent = text;
      looking = frame.length > 0;
      // A page out of sight gets no display frames; it looks again when it is shown.
      if (looking) window.requestAnimationFrame(look);
    }

    function startLooking() {
      if (looking) return;
      looking = true;
      window.requestAnimationFrame(look);
    }

    function watch() {
      window.addEventListener('gamepadconnected', startLooking);
      if (readPads().length > 0) startLooking();
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible' && readPads().length > 0) startLooking();
      });
    }

    const events = ['keydown', 'pointerdown'];
    const first = () => {
      for (const type of events) window.removeEventListener(type, first, true);
      watch();
    };
    for (const type of events) window.addEventListener(type, first, true);
  };
})(window.zvPage = window.zvPage || {});
