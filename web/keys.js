// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The keyboard: the keys that the running program reads go to it as {code, key, bits}
// (KeyboardEvent.code, .key and the modifier bits), whatever has the focus, and the page's own
// Alt+Enter and F12 work as the window's do; every other key is the browser's. Also the help
// and the key pad of the running program.
(function (page) {
  'use strict';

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

  // Whether the program that runs, 'cover' or 'walker' (null before the first), reads e.
  function programReads(e, role) {
    if (e.metaKey) return false;
    if (e.ctrlKey || e.altKey) {
      // Ctrl+Break; the browser names the key Pause, or Cancel with Ctrl held.
      return role === 'cover' && e.ctrlKey && !e.altKey &&
        (e.code === 'Pause' || e.key === 'Cancel');
    }
    if (role === 'walker') return WALKER_KEYS.has(e.code);
    return PC_KEY.test(e.code);
  }

  // The page's own keys, as the window has them: Alt+Enter, F12. The action, or null.
  function pageKey(e, to) {
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey && !e.ctrlKey && !e.metaKey) {
      return to.fullscreen;
    }
    if (e.code === 'F12' && !e.ctrlKey && !e.altKey && !e.metaKey) return to.savePicture;
    return null;
  }

  // A control that the reader moved to with the keyboard (Tab) keeps the keys that work it;
  // one that was clicked gives every key to the program, as the picture does. The function
  // tells whether the control of a key-down keeps it.
  function controlsReachedByTab(screen) {
    let tabbing = false;
    let tabbedTo = null;
    window.addEventListener('pointerdown', () => { tabbing = false; }, true);
    window.addEventListener('keydown', (e) => { if (e.code === 'Tab') tabbing = true; }, true);
    document.addEventListener('focusin', (e) => { tabbedTo = tabbing ? e.target : null; });
    return (e) => {
      if (e.target !== tabbedTo || e.target === screen) return false;
      return e.code === 'Enter' || e.code === 'NumpadEnter' || e.code === 'Space';
    };
  }

  // The page's key-downs to: role() of the running program, type(code, key, bits) for its keys,
  // fullscreen() and savePicture() for the page's own. The picture, screen, is one of the page's
  // controls: a click or Tab gives it the focus (and its ring, from the keyboard).
  page.watchKeys = function (screen, to) {
    const controlKeeps = controlsReachedByTab(screen);
    window.addEventListener('keydown', (e) => {
      if (e.isComposing || controlKeeps(e)) return;
      const own = pageKey(e, to);
      if (own) {
        e.preventDefault();
        if (!e.repeat) own();
      } else if (MODIFIERS.has(e.code)) {
        to.type(e.code, e.key, modifierBits(e));
      } else if (programReads(e, to.role())) {
        e.preventDefault();
        to.type(e.code, e.key, modifierBits(e));
      }
    }, true);
    screen.tabIndex = 0;
    screen.addEventListener('click', () => screen.focus());
  };

  // The help and the key pad of the program of role, 'cover' or 'walker'. Role null: the issue
  // has ended, and the last pad keeps its place, out of sight and out of reach.
  page.showKeysOf = function (role) {
    document.getElementById('pad').classList.toggle('ended', role === null);
    if (role === null) return;
    for (const other of ['cover', 'walker']) {
      document.getElementById('keys-' + other).hidden = other !== role;
      document.getElementById('pad-' + other).hidden = other !== role;
    }
  };
})(window.zvPage = window.zvPage || {});
