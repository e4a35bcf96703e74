// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue in a browser: one WebAssembly module (zorbvelk.js) runs the cover, then, when it
// ends by itself with code 0, the walker, on the page's canvas.
//
// The page takes the run contract from its address, as the programs take it from their
// command line:
//   program=zvkcover|roamer    run only that program (default: the whole issue)
//   script=STEPS               the script of that program (of the cover in the whole issue)
//   cover-script=, walker-script=   each program's script in the whole issue
//   clock=HH:MM:SS  fps=N      the time of day at start; the display's frame rate
//   timeout=S  date=WORD       the cover's two parameters (default 15 and DECEMBER)
//   nodata=FILE                take FILE away from the cover's files before it starts
// The state of the run is kept in window.zvIssue for whoever drives the page.
//
// Used by touch, the page shows a key pad for the running program, and taps and swipes on the
// picture type keys; every key, from the keyboard or the pad, reaches the program as the same
// {code, key, bits} and so through the one key table of the PC's keyboard.
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);

  // The programs' names on the page: its help, its pad and its status line.
  const PROGRAMS = {
    zvkcover: { label: 'the cover' },
    roamer: { label: 'the walker' },
  };

  const screen = document.getElementById('screen');
  const display = document.getElementById('display');
  const statusLine = document.getElementById('status');
  const screenText = document.getElementById('screen-text');

  // The program's picture at its own size; what the page shows is drawn from it.
  const frameCanvas = document.createElement('canvas');
  frameCanvas.width = 320;
  frameCanvas.height = 200;

  const issue = {
    state: 'loading',     // loading, running, ended
    program: null,
    ends: [],             // {program, code} in order
    messages: [],         // what the programs wrote to standard output and error
    frames: 0,            // frames the running program has shown
    keysTyped: 0,         // keys handed to the programs, from the keyboard, the pad and gestures
    offline: 'none',      // the service worker: none, registered, or why it is not there
    firstFrameMs: null,   // from the page's start to the cover's (or the program's) first frame
    moduleRunsMs: null,   // from the page's start to the module's start
    aspect: { num: 1, den: 1 },
    frameCanvas: frameCanvas,
    module: null,
  };
  window.zvIssue = issue;

  // The status line says what runs; a notice (a saved picture) takes its place for two
  // seconds, as the window's title shows one.
  const NOTICE_MS = 2000;
  let statusText = '';
  let notice = null;

  function setStatus(text) {
    statusText = text;
    if (notice === null) statusLine.textContent = text;
  }

  function showNotice(text) {
    clearTimeout(notice);
    statusLine.textContent = text;
    notice = setTimeout(() => {
      notice = null;
      statusLine.textContent = statusText;
    }, NOTICE_MS);
  }

  // Why the issue stopped, on the page: over the empty picture, or after the status line when
  // a picture is there.
  const reasonLine = document.getElementById('reason');
  function showReason(text) {
    if (issue.frames === 0) {
      reasonLine.textContent = text;
      reasonLine.hidden = false;
    } else {
      setStatus(statusText + ' ' + text);
    }
  }

  // --- The picture: whole pixels first, then one smooth pass to the 4:3 rectangle -------------

  // The page's text is laid out in the display frame after the first picture's (issue.css,
  // html.starting), or after half a second without one, so that a slow start still says what
  // it is doing.
  let starting = document.documentElement.classList.contains('starting');
  function showText() {
    if (!starting) return;
    starting = false;
    document.documentElement.classList.remove('starting');
  }
  window.setTimeout(showText, 500);

  let drawPending = false;

  function scheduleDraw() {
    if (drawPending) return;
    drawPending = true;
    window.requestAnimationFrame(() => {
      drawPending = false;
      drawScreen();
    });
  }

  // The module of the issue, which knows where the picture goes (the window's rule).
  let layout = null;

  // Where the picture goes on the screen and how large the whole-pixel step is, in device
  // pixels, as the module computes it.
  function letterbox(frameWidth, frameHeight, aspect, width, height) {
    layout._zv_letterbox(frameWidth, frameHeight, aspect.num, aspect.den, width, height);
    return layout.zvBox;
  }

  // The picture in whole pixels on the page's canvas (nearest-pixel, at the largest integer
  // scale that fits), which the page's CSS then stretches smoothly to the letterbox; the
  // browser's compositor does that last pass, off the page's main thread.
  function drawScreen() {
    if (issue.frames === 0 || layout === null) {
      display.hidden = true;
      return;
    }
    const rect = screen.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    const box = letterbox(frameCanvas.width, frameCanvas.height, issue.aspect, width, height);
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
    ctx.drawImage(frameCanvas, 0, 0, box.midW, box.midH);
    if (starting) window.requestAnimationFrame(showText);
  }

  window.addEventListener('resize', scheduleDraw);
  document.addEventListener('fullscreenchange', scheduleDraw);

  // --- For screen readers: what the picture shows, and a text screen's rows --------------------

  let textScreen = false;   // the running program shows a text screen
  let coverShown = false;   // the cover's picture has been shown in this run

  // The picture's accessible name: which screen it is.
  function nameThePicture() {
    let name = 'The walker';
    if (issue.program === 'zvkcover') {
      name = !textScreen ? 'The cover' : coverShown ? 'The credits' : 'The cover\'s message';
    }
    if (display.getAttribute('aria-label') !== name) display.setAttribute('aria-label', name);
  }

  // The rows of a text screen into the live region, which announces each new screen once (the
  // module sends the text only when it changes); a graphics screen empties it.
  function showScreenText(text) {
    textScreen = text !== '';
    const rows = text === '' ? [] : text.replace(/\n$/, '').split('\n');
    screenText.replaceChildren(...rows.map((row) => {
      const line = document.createElement('div');
      line.textContent = row;
      return line;
    }));
    nameThePicture();
  }

  // --- Buttons ---------------------------------------------------------------------------------

  // Full screen holds the picture and, used by touch, the key pad beside or under it.
  const stage = document.querySelector('main');
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  // Each program counts its own pictures, as a native program does (roamer-0001.png).
  const savedShots = {};

  function savePicture() {
    const program = issue.program || 'zorbvelk';
    savedShots[program] = (savedShots[program] || 0) + 1;
    const name = program + '-' + String(savedShots[program]).padStart(4, '0') + '.png';
    frameCanvas.toBlob((blob) => {
      if (!blob) return;
      showNotice('Saved ' + name + '.');
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
  }

  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullscreen();
  });
  document.getElementById('save').addEventListener('click', (e) => {
    e.currentTarget.blur();
    savePicture();
  });
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  // --- Keys ------------------------------------------------------------------------------------

  // The modifier bits of host/web/dom_key_codes.h.
  function modifierBits(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.getModifierState && e.getModifierState('CapsLock') ? 8 : 0) |
      (e.getModifierState && e.getModifierState('NumLock') ? 16 : 0);
  }

  // The keys a program reads; every other key is the browser's (its zoom, find, address bar,
  // history, scrolling, and Tab, which moves the focus among the page's controls). The cover
  // reads any key of the PC's keyboard, alone or with Shift, and Ctrl+Break; the walker the
  // arrows (the cursor block's or the keypad's), H, P, K, M and Escape. The modifiers alone
  // reach both, for the PC's shift state, and stay the browser's too.
  const MODIFIERS = new Set(['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight',
    'AltLeft', 'AltRight', 'CapsLock', 'NumLock']);
  const PC_KEY = new RegExp('^(Key[A-Z]|Digit[0-9]|Numpad.+|F([1-9]|1[0-2])|Arrow(Up|Down|Left|' +
    'Right)|Enter|Escape|Backspace|Space|Minus|Equal|Bracket(Left|Right)|Backslash|Semicolon|' +
    'Quote|Backquote|Comma|Period|Slash|IntlBackslash|PrintScreen|ScrollLock|Pause|Insert|' +
    'Home|PageUp|Delete|End|PageDown)$');
  const WALKER_KEYS = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Numpad8',
    'Numpad2', 'Numpad4', 'Numpad6', 'KeyH', 'KeyP', 'KeyK', 'KeyM', 'Escape']);

  function programReads(e) {
    if (e.metaKey) return false;
    if (e.ctrlKey || e.altKey) {
      // Ctrl+Break; the browser names the key Pause, or Cancel with Ctrl held.
      return issue.program === 'zvkcover' && e.ctrlKey && !e.altKey &&
        (e.code === 'Pause' || e.key === 'Cancel');
    }
    if (issue.program === 'roamer') return WALKER_KEYS.has(e.code);
    return PC_KEY.test(e.code);
  }

  // A control that the reader moved to with the keyboard (Tab) keeps the keys that work it;
  // one that was clicked gives every key to the program, as the picture does.
  let tabbing = false;
  let tabbedTo = null;
  window.addEventListener('pointerdown', () => { tabbing = false; }, true);
  document.addEventListener('focusin', (e) => { tabbedTo = tabbing ? e.target : null; });

  function controlKeeps(e) {
    if (e.target !== tabbedTo || e.target === screen) return false;
    return e.code === 'Enter' || e.code === 'NumpadEnter' || e.code === 'Space';
  }

  // A key-down for the running program: KeyboardEvent.code (the key's position), .key and the
  // modifier bits.
  function typeKey(code, key, bits) {
    if (issue.state !== 'running' || !issue.module) return;
    issue.module.zvKeys.push({ code: code, key: key, bits: bits });
    issue.keysTyped += 1;
  }

  window.addEventListener('keydown', (e) => {
    if (e.code === 'Tab') tabbing = true;
    if (e.isComposing || controlKeeps(e)) return;
    // The page's own keys, as the window has them: Alt+Enter, F12.
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (e.code === 'F12' && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      if (!e.repeat) savePicture();
      return;
    }
    if (MODIFIERS.has(e.code)) {
      typeKey(e.code, e.key, modifierBits(e));
    } else if (programReads(e)) {
      e.preventDefault();
      typeKey(e.code, e.key, modifierBits(e));
    }
  }, true);

  // The picture is one of the page's controls: a click or Tab gives it the focus (and its
  // ring, from the keyboard).
  screen.tabIndex = 0;
  screen.addEventListener('click', () => screen.focus());

  // --- Gamepads --------------------------------------------------------------------------------

  // A gamepad's buttons in the standard layout as the bits of host/gamepad_map.h's controls (bit
  // i: up, down, left, right, A, B, Start, Back, guide); the module maps them onto the keys and
  // repeats a held direction. While a gamepad is connected, the pads are looked at once a
  // display frame while the page is visible, and each frame that changed them is queued.
  const PAD_BUTTONS = [12, 13, 14, 15, 0, 1, 9, 8, 16];
  let padsLooking = false;
  let padsQueued = '[]';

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

  function lookAtPads() {
    const frame = readPads();
    const text = JSON.stringify(frame);
    if (text !== padsQueued && issue.state === 'running' && issue.module) {
      padsQueued = text;
      issue.module.zvPads.push(frame);
    }
    padsLooking = frame.length > 0;
    // A page out of sight gets no display frames; it looks again when it is shown.
    if (padsLooking) window.requestAnimationFrame(lookAtPads);
  }

  function startLookingAtPads() {
    if (padsLooking) return;
    padsLooking = true;
    window.requestAnimationFrame(lookAtPads);
  }
  // Watched from the reader's first key, click or touch on the page: asking for the pads, or
  // listening for one, starts the browser's gamepad service, which polls for pads on a thread
  // of its own for as long as the page is shown, pad or none. A pad pressed before that is
  // found by the first look.
  function watchPadsFromFirstUse() {
    const events = ['keydown', 'pointerdown'];
    const first = () => {
      for (const type of events) window.removeEventListener(type, first, true);
      watchPads();
    };
    for (const type of events) window.addEventListener(type, first, true);
  }

  watchPadsFromFirstUse();

  function watchPads() {
    window.addEventListener('gamepadconnected', startLookingAtPads);
    if (readPads().length > 0) startLookingAtPads();
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible' && readPads().length > 0) startLookingAtPads();
    });
  }

  // --- Touch: the key pad, taps and swipes on the picture --------------------------------------

  // A pad key types what the keyboard's key of that position types with no modifier held: for
  // these keys KeyboardEvent.key is the same word as .code.
  function typePadKey(button) {
    typeKey(button.dataset.code, button.dataset.code, 0);
  }

  // The PC keyboard's own repeat when a key is held: after half a second, 10.9 keys a second.
  const REPEAT_DELAY_MS = 500;
  const REPEAT_EVERY_MS = 92;

  function usedByTouch() {
    document.documentElement.classList.add('touch');
  }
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
  window.addEventListener('touchstart', usedByTouch, { capture: true, passive: true, once: true });

  for (const button of document.querySelectorAll('#pad button')) {
    let repeat = null;
    let pressedByPointer = false;
    const release = () => {
      clearTimeout(repeat);
      clearInterval(repeat);
      repeat = null;
    };
    if (button.hasAttribute('data-repeat')) {
      // The key goes down with the finger, as a keyboard's does, and repeats while it is held.
      button.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        pressedByPointer = true;
        release();
        button.setPointerCapture(e.pointerId);
        typePadKey(button);
        repeat = setTimeout(() => {
          repeat = setInterval(() => typePadKey(button), REPEAT_EVERY_MS);
        }, REPEAT_DELAY_MS);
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
      typePadKey(button);
    });
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // On the picture: a swipe types the arrow of its direction; a tap, where any key will do (the
  // cover and its credits), types Enter. A mouse's clicks only give the picture the focus.
  const SWIPE_MIN_PX = 30;
  const TAP_MAX_PX = 12;
  // A second finger makes it a pinch, which types nothing.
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
    const dx = e.clientX - gesture.x;
    const dy = e.clientY - gesture.y;
    gesture = null;
    const along = Math.max(Math.abs(dx), Math.abs(dy));
    const across = Math.min(Math.abs(dx), Math.abs(dy));
    if (along >= SWIPE_MIN_PX) {
      // Only a swipe that keeps to one axis (within about 27 degrees) is an arrow.
      if (across * 2 > along) return;
      const code = Math.abs(dx) > Math.abs(dy)
        ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
        : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
      typeKey(code, code, 0);
    } else if (along <= TAP_MAX_PX && issue.program === 'zvkcover') {
      typeKey('Enter', 'Enter', 0);
    }
  });

  // --- Running the issue ----------------------------------------------------------------------

  // The module's command line, from the page's address (its options are the run contract's).
  function moduleArguments() {
    const args = [];
    for (const name of ['program', 'script', 'cover-script', 'walker-script', 'clock', 'fps']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    args.push('--', params.get('timeout') ?? '15', params.get('date') ?? 'DECEMBER');
    return args;
  }

  // The help and the key pad of the running program. Name null: the issue has ended, and the
  // last pad keeps its place, out of sight and out of reach.
  function showKeys(name) {
    document.getElementById('pad').classList.toggle('ended', name === null);
    if (name === null) return;
    for (const other of Object.keys(PROGRAMS)) {
      document.getElementById('keys-' + other).hidden = other !== name;
      document.getElementById('pad-' + other).hidden = other !== name;
    }
  }

  function labelOf(name) {
    const label = PROGRAMS[name] ? PROGRAMS[name].label : name;
    return label[0].toUpperCase() + label.slice(1);
  }

  function describeEnd(name, code) {
    return labelOf(name) + (code < 0 ? ' stopped with an error.' : ' ended with code ' + code + '.');
  }

  // What the status line says when the module has ended: how the last program ended. It is
  // short, so that on a phone it keeps to one line above the picture.
  function endStatus() {
    const last = issue.ends[issue.ends.length - 1];
    return last ? describeEnd(last.program, last.code) : 'The issue did not start.';
  }

  // Why the issue ended otherwise than by its programs' own ends: the program's (or the
  // module's) last line on standard error; from a file:// folder, a build whose WebAssembly
  // the browser will not fetch from the disk, and how to open it instead.
  function failureReason(code) {
    if (code === 0) return null;
    const last = issue.ends[issue.ends.length - 1];
    if (window.location.protocol === 'file:' && window.zvWasm && !last) {
      return 'Opened from a file, this page cannot load its WebAssembly (the browser does not ' +
        'fetch file:// addresses). Serve its folder (python3 -m http.server -d build/web/site ' +
        '8000, then open http://127.0.0.1:8000/), or build the web-file preset, whose page ' +
        'runs from a file.';
    }
    const program = last ? last.program : null;
    const lines = issue.messages.filter((m) => m.stream === 'err' &&
      (m.program === program || m.program === null));
    return lines.length > 0 ? lines[lines.length - 1].text : null;
  }

  // The issue's module runs the programs in their order (or the one of the address), one
  // program to an instance, as the launcher runs each in a process of its own: an instance says
  // which program starts, how it ended and which comes next, and the page starts the next in a
  // fresh instance of the same compiled module.
  function readIssue() {
    const only = params.get('program');
    if (only && !PROGRAMS[only]) {
      const why = 'The address asks for program=' + only + ', and there is no such program: ' +
        'it is ' + Object.keys(PROGRAMS).join(' or ') + '.';
      showText();
      setStatus('The issue did not start.');
      issue.messages.push({ program: null, stream: 'err', text: why });
      issue.state = 'ended';
      showReason(why);
      showKeys(null);
      document.documentElement.classList.add('ended');
      return;
    }
    let ended = false;
    const finish = (code) => {
      if (ended) return;
      ended = true;
      if (code < 0 && issue.program) issue.ends.push({ program: issue.program, code: code });
      issue.module = null;
      issue.state = 'ended';
      showText();
      setStatus(endStatus());
      const why = failureReason(code);
      if (why) showReason(why);
      showKeys(null);
      document.documentElement.classList.add('ended');
      scheduleDraw();
    };
    issue.state = 'running';
    startInstance([], finish);
  }

  // One instance of the module with the page's arguments and extra, which runs one program.
  function startInstance(extra, finish) {
    let next = '';
    const module = {
      arguments: extra.concat(moduleArguments()),
      canvas: frameCanvas,
      zvKeys: [],
      zvClose: false,
      zvPads: [],
      onPadGuide: toggleFullscreen,
      print: (text) => issue.messages.push({ program: issue.program, stream: 'out', text: text }),
      printErr: (text) => {
        issue.messages.push({ program: issue.program, stream: 'err', text: text });
        // The programs' lines name their program already.
        console.warn(text);
      },
      onProgram: (name) => {
        // The program starts with no keys queued and no close asked: what came while its
        // instance was being made was meant for the one before.
        module.zvKeys.length = 0;
        module.zvPads.length = 0;
        module.zvClose = false;
        issue.program = name;
        issue.frames = 0;
        coverShown = false;
        // The text of the screen before is not this program's.
        showScreenText('');
        nameThePicture();
        showKeys(name);
        setStatus(labelOf(name) + ' is running.');
      },
      onProgramEnd: (name, code, after) => {
        issue.ends.push({ program: name, code: code });
        next = after;
      },
      onScreenText: showScreenText,
      onFrame: (width, height, num, den) => {
        if (issue.firstFrameMs === null) issue.firstFrameMs = performance.now();
        issue.frames += 1;
        issue.aspect = { num: num, den: den };
        if (!textScreen && !coverShown && issue.program === 'zvkcover') {
          coverShown = true;
          nameThePicture();
        }
        scheduleDraw();
      },
      onRuntimeInitialized: () => {
        if (issue.moduleRunsMs === null) issue.moduleRunsMs = performance.now();
        // The picture's place is asked of the newest instance that runs; one that has ended
        // still answers, until the next one is ready.
        layout = module;
        const missing = params.get('nodata');
        if (missing && !module.ccall('zv_hide_data_file', 'number', ['string'], [missing])) {
          console.warn('nodata: no file ' + missing);
        }
      },
      onExit: (code) => {
        if (next) {
          startInstance(['--from', next], finish);
        } else {
          finish(code);
        }
      },
      onAbort: (what) => {
        issue.messages.push({ program: issue.program, stream: 'err', text: 'aborted: ' + what });
        finish(-1);
      },
    };
    if (window.zvWasm) {
      // The page's head has fetched and compiled the WebAssembly already (wasm_early.js); every
      // instance is made from that one compiled module.
      module.instantiateWasm = (imports, receive) => {
        window.zvWasm.then((compiled) => WebAssembly.instantiate(compiled, imports))
          .then((instance) => receive(instance), (error) => module.onAbort(String(error)));
        return {};
      };
    }
    issue.module = module;
    window.createZorbvelk(module).catch((error) => {
      issue.messages.push({ program: issue.program, stream: 'err', text: String(error) });
      finish(-1);
    });
  }

  // --- Offline ---------------------------------------------------------------------------------

  // The service worker keeps the site for reading without a network. Browsers have none for
  // pages opened from a file:// folder, which need none: everything is on the disk.
  function keepForOffline() {
    if (!/^https?:$/.test(window.location.protocol)) {
      issue.offline = 'not for ' + window.location.protocol + ' pages';
    } else if (!('serviceWorker' in navigator)) {
      issue.offline = 'no service worker in this browser';
    } else {
      navigator.serviceWorker.register('service_worker.js').then(() => {
        issue.offline = 'registered';
      }, (error) => {
        issue.offline = 'not registered: ' + error;
      });
    }
  }

  scheduleDraw();
  readIssue();
  // After the page's own loads, so that the worker's copies do not hold up the cover.
  if (document.readyState === 'complete') {
    keepForOffline();
  } else {
    window.addEventListener('load', keepForOffline);
  }
})();
