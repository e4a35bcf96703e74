// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// By touch: used by touch (a coarse pointer, or the first touch), the page shows its key pad
// (html.touch in issue.css). A pad key types what the keyboard's key of that position types with
// no modifier held, and repeats while it is held as a PC keyboard's key does; on the picture a
// swipe types the arrow of its direction and a tap, where any key will do, Enter.
(function (page) {
  'use strict';

  // The PC keyboard's own repeat when a key is held: after half a second, 10.9 keys a second.
  const REPEAT_DELAY_MS = 500;
  const REPEAT_EVERY_MS = 92;

  function watchForTouch() {
    const usedByTouch = () => document.documentElement.classList.add('touch');
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    if (coarsePointer.matches) usedByTouch();
    const onPointerChange = (e) => {
      if (e.matches) usedByTouch();
    };
    // Older Safari has only the older name.
    if (coarsePointer.addEventListener) {
      coarsePointer.addEventListener('change', onPointerChange);
    } else {
      coarsePointer.addListener(onPointerChange);
    }
    window.addEventListener('touchstart', usedByTouch,
      { capture: true, passive: true, once: true });
  }

  // A pad's button that types its data-code by type(code, key, bits); one with data-repeat goes
  // down with the finger, as a keyboard's key does, and repeats while it is held.
  function watchPadKey(button, type) {
    // For these keys KeyboardEvent.key is the same word as .code.
    const typeIt = () => type(button.dataset.code, button.dataset.code, 0);
    let repeat = null;
    let pressedByPointer = false;
    const release = () => {
      clearTimeout(repeat);
      clearInterval(repeat);
      repeat = null;
    };
    if (button.hasAttribute('data-repeat')) {
      button.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        pressedByPointer = true;
        release();
        button.setPointerCapture(e.pointerId);
        typeIt();
        repeat = setTimeout(() => { repeat = setInterval(typeIt, REPEAT_EVERY_MS); },
          REPEAT_DELAY_MS);
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('lostpointercapture', release);
      button.addEventListener('pointercancel', () => {
        release();
        pressedByPointer = false;
      });
    }
    button.addEventListener('click', () => {
      // The click that ends a pointer's press has typed already; one from the keyboard or an
      // assistive tool types the key once.
      if (pressedByPointer) {
        pressedByPointer = false;
        return;
      }
      typeIt();
    });
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  const SWIPE_MIN_PX = 30;
  const TAP_MAX_PX = 12;

  // The key of a finger's way dx, dy on the picture: the arrow of a swipe that keeps to one axis
  // (within about 27 degrees), Enter for a tap where any key will do; null for none.
  function gestureKey(dx, dy, anyKeyWillDo) {
    const along = Math.max(Math.abs(dx), Math.abs(dy));
    const across = Math.min(Math.abs(dx), Math.abs(dy));
    if (along >= SWIPE_MIN_PX) {
      if (across * 2 > along) return null;
      if (Math.abs(dx) > Math.abs(dy)) return dx > 0 ? 'ArrowRight' : 'ArrowLeft';
      return dy > 0 ? 'ArrowDown' : 'ArrowUp';
    }
    return along <= TAP_MAX_PX && anyKeyWillDo ? 'Enter' : null;
  }

  // A finger's swipes and taps on screen; a mouse's clicks only give the picture the focus, and a
  // second finger makes it a pinch, which types nothing.
  function watchGestures(screen, type, anyKeyWillDo) {
    const fingers = new Set();
    let gesture = null;
    screen.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse') return;
      fingers.add(e.pointerId);
      gesture = fingers.size === 1 ? { id: e.pointerId, x: e.clientX, y: e.clientY } : null;
    });
    const lift = (e) => {
      fingers.delete(e.pointerId);
      gesture = null;
    };
    screen.addEventListener('pointercancel', lift);
    // A touch is captured by the picture, so its end comes here; should it not, this clears it.
    screen.addEventListener('lostpointercapture', lift);
    screen.addEventListener('pointerup', (e) => {
      fingers.delete(e.pointerId);
      if (gesture === null || gesture.id !== e.pointerId) return;
      const code = gestureKey(e.clientX - gesture.x, e.clientY - gesture.y, anyKeyWillDo());
      gesture = null;
      if (code) type(code, code, 0);
    });
  }

  // The pad's buttons and the gestures on screen type by type(code, key, bits); anyKeyWillDo()
  // tells whether the running program goes on at any key (the cover and its credits).
  page.watchTouch = function (screen, pad, type, anyKeyWillDo) {
    watchForTouch();
    for (const button of pad.querySelectorAll('button')) watchPadKey(button, type);
    watchGestures(screen, type, anyKeyWillDo);
  };
})(window.zvPage = window.zvPage || {});
