// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the page says for a moment, and the files it saves: the status line and the line beside
// the Record button each say what is so and, for two seconds, what has just happened, as the
// window's title shows a notice; a saved picture or video downloads under its program's name
// and number, as a native program's F12 shot is named, and its line says so.
//
// The page's script, issue.js, is this file and the others of its parts joined in their order
// (web_program.cmake); each is a plain script that adds its part to window.zvPage, so that the
// page runs as well from a file:// folder, where browsers refuse modules.
(function (page) {
  'use strict';

  const NOTICE_MS = 2000;

  // The line of element: say(text) is what it says from now on, notice(text) takes its place for
  // two seconds; said() is the lasting text.
  page.noticeLine = function (element) {
    let lasting = '';
    let timer = null;
    return {
      say(text) {
        lasting = text;
        if (timer === null) element.textContent = text;
      },
      said: () => lasting,
      notice(text) {
        clearTimeout(timer);
        element.textContent = text;
        timer = setTimeout(() => {
          timer = null;
          element.textContent = lasting;
        }, NOTICE_MS);
      },
    };
  };

  // The name of a saved file: the program's (the before one starts), its number in four
  // digits and the extension (roamer-0001.png).
  page.savedFileName = function (program, number, extension) {
    return (program || 'zorbvelk') + '-' + String(number).padStart(4, '0') + '.' + extension;
  };

  // blob downloaded as the file called name, which line then says for two seconds.
  page.saveFile = function (blob, name, line) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    line.notice('Saved ' + name + '.');
  };
})(window.zvPage = window.zvPage || {});
