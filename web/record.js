// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's "Record" button: a video of the picture as the reader sees it, made by the
// browser's own recorder over the page's canvas (MediaRecorder over canvas.captureStream()),
// saved as a WebM file when the recording stops (PROGRAM-0001.webm, ...), and said beside the
// button for two seconds. A browser without a recorder shows no button. It is a button of the
// page like the others: Enter and Space press it when it has the focus.
(() => {
  'use strict';

  const button = document.getElementById('record');
  const said = document.getElementById('record-said');
  const canvas = document.getElementById('display');
  if (!button || !said || !canvas) return;
  if (typeof MediaRecorder === 'undefined' || typeof canvas.captureStream !== 'function') {
    button.hidden = true;
    return;
  }

  // The first of these that the browser writes; VP9 where it can.
  const TYPES = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'];
  const type = TYPES.find((t) => MediaRecorder.isTypeSupported(t)) || '';

  let recorder = null;
  let chunks = [];
  let saved = 0;
  let sayTimer = 0;

  function say(text) {
    said.textContent = text;
    clearTimeout(sayTimer);
    sayTimer = setTimeout(() => { said.textContent = ''; }, 2000);
  }

  function programName() {
    return (window.zvIssue && window.zvIssue.program) || 'zorbvelk';
  }

  function save(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function start() {
    // The canvas's frames as the page draws them: a frame each time it changes.
    const stream = canvas.captureStream();
    recorder = type ? new MediaRecorder(stream, { mimeType: type }) : new MediaRecorder(stream);
    chunks = [];
    const name = programName() + '-' + String(++saved).padStart(4, '0') + '.webm';
    recorder.addEventListener('dataavailable', (e) => {
      if (e.data && e.data.size > 0) chunks.push(e.data);
    });
    recorder.addEventListener('stop', () => {
      stream.getTracks().forEach((track) => track.stop());
      save(new Blob(chunks, { type: 'video/webm' }), name);
      chunks = [];
      say('saved ' + name);
    });
    recorder.start(1000);
    button.textContent = 'Stop recording';
    button.setAttribute('aria-pressed', 'true');
    say('recording');
  }

  function stop() {
    if (recorder && recorder.state !== 'inactive') recorder.stop();
    recorder = null;
    button.textContent = 'Record video (WebM)';
    button.setAttribute('aria-pressed', 'false');
  }

  button.addEventListener('click', () => {
    if (recorder) {
      stop();
    } else {
      start();
    }
  });
  window.zvRecord = { start, stop, recording: () => recorder !== null };
})();
