// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's "Record" button: a video of the picture as the reader sees it, made by the
// browser's own recorder over the page's canvas (MediaRecorder over canvas.captureStream()),
// saved as a WebM file when the recording stops (PROGRAM-0001.webm, ...), and said beside the
// button for two seconds. A browser without a recorder shows no button. It is a button of the
// page like the others: Enter and Space press it when it has the focus.
(function (page) {
  'use strict';

  // The first of these that the browser writes; VP9 where it can.
  const TYPES = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'];

  // button records canvas, the page's, and said says what it did; program() names the program
  // that runs, whose name the video takes.
  page.watchRecordButton = function (button, said, canvas, program) {
    if (typeof MediaRecorder === 'undefined' || typeof canvas.captureStream !== 'function') {
      button.hidden = true;
      return;
    }
    const type = TYPES.find((t) => MediaRecorder.isTypeSupported(t)) || '';
    const line = page.noticeLine(said);
    let recorder = null;
    let saved = 0;

    function start() {
      // The canvas's frames as the page draws them: a frame each time it changes.
      const stream = canvas.captureStream();
      recorder = type ? new MediaRecorder(stream, { mimeType: type }) : new MediaRecorder(stream);
      const chunks = [];
      saved += 1;
      const name = page.savedFileName(program(), saved, 'webm');
      recorder.addEventListener('dataavailable', (e) => {
        if (e.data && e.data.size > 0) chunks.push(e.data);
      });
      recorder.addEventListener('stop', () => {
        stream.getTracks().forEach((track) => track.stop());
        page.saveFile(new Blob(chunks, { type: 'video/webm' }), name, line);
      });
      recorder.start(1000);
      button.textContent = 'Stop recording';
      button.setAttribute('aria-pressed', 'true');
      line.notice('recording');
    }

    function stop() {
      if (recorder.state !== 'inactive') recorder.stop();
      recorder = null;
      button.textContent = 'Record video (WebM)';
      button.setAttribute('aria-pressed', 'false');
    }

    button.addEventListener('click', () => (recorder ? stop() : start()));
  };
})(window.zvPage = window.zvPage || {});
