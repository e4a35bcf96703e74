// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// For screen readers: the picture's name says which screen it is ("The cover", "The credits",
// "The cover's message", "The walker"), and while a text screen shows, its rows are text in a
// live region out of sight, which announces each new screen once (the module sends the text only
// when it changes); a graphics screen, or a program's start, empties it.
(function (page) {
  'use strict';

  // What the picture of display shows, and the text screen's rows in region.
  page.screenReading = function (display, region) {
    let cover = false;        // the running program is the cover
    let textScreen = false;   // it shows a text screen
    let coverShown = false;   // the cover's picture has been shown in this run

    function nameThePicture() {
      let name = 'The walker';
      if (cover) {
        name = !textScreen ? 'The cover' : coverShown ? 'The credits' : 'The cover\'s message';
      }
      if (display.getAttribute('aria-label') !== name) display.setAttribute('aria-label', name);
    }

    // The rows of a text screen, as lines; '' for a graphics screen.
    function showText(text) {
      textScreen = text !== '';
      const rows = text === '' ? [] : text.replace(/\n$/, '').split('\n');
      region.replaceChildren(...rows.map((row) => {
        const line = document.createElement('div');
        line.textContent = row;
        return line;
      }));
      nameThePicture();
    }

    return {
      showText,
      // A program starts, the cover or not: the text of the screen before is not its own.
      programStarts(isCover) {
        cover = isCover;
        coverShown = false;
        showText('');
      },
      frameShown() {
        if (textScreen || coverShown || !cover) return;
        coverShown = true;
        nameThePicture();
      },
    };
  };
})(window.zvPage = window.zvPage || {});
