// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Linked into each program's module (--post-js). With Asyncify, main returns for good only
// after its last wait has resumed it from a timer. Emscripten 3.1.6 hands that return value,
// the program's exit code, to Asyncify's promise handlers and then ends the runtime with
// EXITSTATUS, which still holds what main "returned" when it first unwound; so without this
// the page would always be told 0. Main finishes once, so one pair of handlers serves.
Asyncify.asyncPromiseHandlers = {
  resolve: function (code) {
    EXITSTATUS = code;
  },
  reject: function (error) {
    throw error;
  },
};
