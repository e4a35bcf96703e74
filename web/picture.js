// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The picture: the program's frames on a canvas at their own size, drawn from there in whole
// pixels (nearest-pixel, at the largest integer scale that fits) on the page's canvas, which the
// page's CSS then stretches smoothly to the letterbox; the browser's compositor does that last
// pass, off the page's main thread. The module says where the picture goes, by the window's rule.
// Also the page's text after the first picture, full screen and the saved picture.
(function (page) {
  'use strict';

  // Where a frame of frameWidth x frameHeight pixels of the pixel aspect goes in width x height
  // device pixels, and the size of its whole-pixel step, as the module computes it: {x, y, w, h,
  // midW, midH}. The export returns where its six numbers are in the module's memory.
  function letterbox(module, frameWidth, frameHeight, aspect, width, height) {
    const at = module._zv_letterbox(frameWidth, frameHeight, aspect.num, aspect.den, width,
      height) >> 2;
    const [x, y, w, h, midW, midH] = module.HEAP32.subarray(at, at + 6);
    return { x, y, w, h, midW, midH };
  }

  // The page's text is laid out in the display frame after the first picture's (issue.css,
  // html.starting), or after half a second without one, so that a slow start still says what
  // it is doing. show() lays it out now.
  function textAfterPicture() {
    const root = document.documentElement;
    let starting = root.classList.contains('starting');
    const show = () => {
      if (!starting) return;
      starting = false;
      root.classList.remove('starting');
    };
    window.setTimeout(show, 500);
    return { show, afterThisFrame: () => { if (starting) window.requestAnimationFrame(show); } };
  }

  // The frames' canvas on display at box, in device pixels of ratio to the CSS pixel.
  function drawAt(display, frames, box, ratio) {
    if (display.width !== box.midW || display.height !== box.midH) {
      display.width = box.midW;
      display.height = box.midH;
    }
    const place = display.style;
    place.left = box.x / ratio + 'px';
    place.top = box.y / ratio + 'px';
    place.width = box.w / ratio + 'px';
    place.height = box.h / ratio + 'px';
    display.hidden = false;
    // Opaque: the compositor's smooth pass then need not blend the picture over the page.
    const ctx = display.getContext('2d', { alpha: false });
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(frames, 0, 0, box.midW, box.midH);
  }

  // The picture of the place screen, on the page's canvas display. Its frames canvas is the
  // module's; askModule(module) names the instance that says where the picture goes (the newest
  // that runs; one that has ended still answers until the next is ready).
  page.picture = function (screen, display) {
    const frames = document.createElement('canvas');
    frames.width = 320;
    frames.height = 200;
    const text = textAfterPicture();
    let module = null;
    let aspect = null;  // the pixel aspect of the program's last frame; null before its first
    let pending = false;

    function draw() {
      if (aspect === null || module === null) {
        display.hidden = true;
        return;
      }
      const rect = screen.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const width = Math.max(1, Math.round(rect.width * ratio));
      const height = Math.max(1, Math.round(rect.height * ratio));
      drawAt(display, frames,
        letterbox(module, frames.width, frames.height, aspect, width, height), ratio);
      text.afterThisFrame();
    }

    function schedule() {
      if (pending) return;
      pending = true;
      window.requestAnimationFrame(() => {
        pending = false;
        draw();
      });
    }

    window.addEventListener('resize', schedule);
    document.addEventListener('fullscreenchange', schedule);
    return {
      frames,
      askModule: (instance) => { module = instance; },
      // A program starts: no picture until its first frame.
      programStarts: () => { aspect = null; },
      frameShown: (num, den) => {
        aspect = { num, den };
        schedule();
      },
      schedule,
      showText: text.show,
    };
  };

  // Full screen holds stage: the picture and, used by touch, the key pad beside or under it.
  page.toggleFullscreen = function (stage) {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  };

  // The program's picture saved as a PNG file, which line says; each program counts its own
  // pictures, as a native program does (roamer-0001.png).
  page.pictureSaver = function (frames, line) {
    const saved = {};
    return (program) => {
      const count = (saved[program] || 0) + 1;
      saved[program] = count;
      const name = page.savedFileName(program, count, 'png');
      frames.toBlob((blob) => {
        if (blob) page.saveFile(blob, name, line);
      }, 'image/png');
    };
  };
})(window.zvPage = window.zvPage || {});
