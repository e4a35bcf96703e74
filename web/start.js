// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue in a browser: one WebAssembly module (zorbvelk.js) runs the cover, then, when it
// ends by itself with code 0, the walker, on the page's canvas. This part of the page's script
// starts the module's instances and follows their programs; the parts before it hold the
// picture (picture.js), the text for readers (screen_text.js), the keys, the pad and the
// gamepads (keys.js, touch.js, gamepads.js), the Record button (record.js), what the page says
// for a moment (notice.js) and the service worker's side (offline.js).
//
// The page takes the run contract from its address, as the programs take it from their
// command line:
//   program=NAME               run only that program (default: the whole issue)
//   script=STEPS               the script of that program (of the cover in the whole issue)
//   cover-script=, walker-script=   each program's script in the whole issue
//   clock=HH:MM:SS  fps=N      the time of day at start; the display's frame rate
//   timeout=S  date=WORD       the cover's two parameters (default 15 and DECEMBER)
//   nodata=FILE                take FILE away from the cover's files before it starts
// The state of the run is kept in window.zvIssue for whoever drives the page.
(function (page) {
  'use strict';

  const params = new URLSearchParams(window.location.search);

  // The page's words for the issue's programs, in the order in which the module names them
  // (zv_program_name: the cover, then the walker): which of the two a program is, for the keys
  // it reads, its pad and its picture's names, and what the status line calls it.
  const PROGRAM_WORDS = [
    { role: 'cover', label: 'the cover' },
    { role: 'walker', label: 'the walker' },
  ];

  const screen = document.getElementById('screen');
  const display = document.getElementById('display');
  const stage = document.querySelector('main');
  const status = page.noticeLine(document.getElementById('status'));
  const picture = page.picture(screen, display);
  const reading = page.screenReading(display, document.getElementById('screen-text'));
  const fullscreen = () => page.toggleFullscreen(stage);
  const savePicture = page.pictureSaver(picture.frames, status);

  const issue = {
    state: 'loading',     // loading, running, ended
    program: null,
    programs: [],         // the issue's programs' names in their running order, from the module
    ends: [],             // {program, code} in order
    messages: [],         // what the programs wrote to standard output and error
    frames: 0,            // frames the running program has shown
    keysTyped: 0,         // keys handed to the programs, from the keyboard, the pad and gestures
    offline: 'none',      // the service worker: none, registered, or why it is not there
    firstFrameMs: null,   // from the page's start to the cover's (or the program's) first frame
    moduleRunsMs: null,   // from the page's start to the module's start
    aspect: { num: 1, den: 1 },
    frameCanvas: picture.frames,
    module: null,
  };
  window.zvIssue = issue;

  // The page's words for the program of that name, or null before the module has named them.
  function wordsOf(name) {
    const at = issue.programs.indexOf(name);
    return at < 0 ? null : PROGRAM_WORDS[at];
  }

  const roleOf = (name) => (wordsOf(name) ? wordsOf(name).role : null);
  const runningRole = () => roleOf(issue.program);

  function labelOf(name) {
    const label = wordsOf(name) ? wordsOf(name).label : name;
    return label[0].toUpperCase() + label.slice(1);
  }

  function note(stream, text) {
    issue.messages.push({ program: issue.program, stream: stream, text: text });
  }

  // A key-down for the running program: KeyboardEvent.code (the key's position), .key and the
  // modifier bits.
  function typeKey(code, key, bits) {
    if (issue.state !== 'running' || !issue.module) return;
    issue.module.zvKeys.push({ code: code, key: key, bits: bits });
    issue.keysTyped += 1;
  }

  function sendPads(frame) {
    if (issue.state !== 'running' || !issue.module) return false;
    issue.module.zvPads.push(frame);
    return true;
  }

  // --- The end ---------------------------------------------------------------------------------

  function describeEnd(name, code) {
    const how = code < 0 ? ' stopped with an error.' : ' ended with code ' + code + '.';
    return labelOf(name) + how;
  }

  // What the status line says when the module has ended: how the last program ended. It is
  // short, so that on a phone it keeps to one line above the picture.
  function endStatus() {
    const last = issue.ends[issue.ends.length - 1];
    return last ? describeEnd(last.program, last.code) : 'The issue did not start.';
  }

  // Why the issue ended otherwise than by its programs' own ends: the program's (or the
  // module's, or the page's) last line on standard error; from a file:// folder, a build whose
  // WebAssembly the browser will not fetch from the disk, and how to open it instead.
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

  // Why the issue stopped, on the page: over the empty picture, or after the status line when
  // a picture is there.
  function showReason(text) {
    if (issue.frames === 0) {
      const reason = document.getElementById('reason');
      reason.textContent = text;
      reason.hidden = false;
    } else {
      status.say(status.said() + ' ' + text);
    }
  }

  // The issue ended with the module's code (negative: it stopped with an error), once.
  function issueEnds(code) {
    if (issue.state === 'ended') return;
    if (code < 0 && issue.program) issue.ends.push({ program: issue.program, code: code });
    issue.module = null;
    issue.state = 'ended';
    picture.showText();
    status.say(endStatus());
    const why = failureReason(code);
    if (why) showReason(why);
    page.showKeysOf(null);
    document.documentElement.classList.add('ended');
    picture.schedule();
  }

  // --- The module's instances ------------------------------------------------------------------

  // The module's command line, from the page's address (its options are the run contract's).
  function moduleArguments() {
    const args = [];
    for (const name of ['program', 'script', 'cover-script', 'walker-script', 'clock', 'fps']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    args.push('--', params.get('timeout') ?? '15', params.get('date') ?? 'DECEMBER');
    return args;
  }

  // The names of the issue's programs in their running order, as the module has them.
  function programNames(module) {
    const names = [];
    for (let i = 0; ; i += 1) {
      const name = module.ccall('zv_program_name', 'string', ['number'], [i]);
      if (!name) return names;
      names.push(name);
    }
  }

  // Why the address's program= cannot run, or null.
  function addressFault() {
    const only = params.get('program');
    if (!only || issue.programs.includes(only)) return null;
    return 'The address asks for program=' + only + ', and there is no such program: ' +
      'it is ' + issue.programs.join(' or ') + '.';
  }

  // The instance is ready: it says where the picture goes from now on, and its program starts.
  function instanceReady(module) {
    if (issue.moduleRunsMs === null) issue.moduleRunsMs = performance.now();
    picture.askModule(module);
    if (issue.programs.length === 0) issue.programs = programNames(module);
    const fault = addressFault();
    if (fault) {
      note('err', fault);
      issueEnds(2);
      return;
    }
    const missing = params.get('nodata');
    if (missing && !module.ccall('zv_hide_data_file', 'number', ['string'], [missing])) {
      console.warn('nodata: no file ' + missing);
    }
    module.callMain(module.arguments);
  }

  // The instance's program starts with no keys queued and no close asked: what came while its
  // instance was being made was meant for the one before.
  function programStarts(module, name) {
    module.zvKeys.length = 0;
    module.zvPads.length = 0;
    module.zvClose = false;
    issue.program = name;
    issue.frames = 0;
    picture.programStarts();
    reading.programStarts(roleOf(name) === 'cover');
    page.showKeysOf(roleOf(name));
    status.say(labelOf(name) + ' is running.');
  }

  function frameShown(num, den) {
    if (issue.firstFrameMs === null) issue.firstFrameMs = performance.now();
    issue.frames += 1;
    issue.aspect = { num: num, den: den };
    reading.frameShown();
    picture.frameShown(num, den);
  }

  // The page's head has fetched and compiled the WebAssembly already (wasm_early.js); every
  // instance is made from that one compiled module.
  function fromEarlyCompile(module) {
    return (imports, receive) => {
      window.zvWasm.then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => receive(instance), (error) => module.onAbort(String(error)));
      return {};
    };
  }

  // The issue's module runs the programs in their order (or the one of the address), one
  // program to an instance, as the launcher runs each in a process of its own: an instance says
  // which program starts, how it ended and which comes next, and the page starts the next in a
  // fresh instance of the same compiled module. The instance's program is the issue's first, or
  // from, the one after the program that ended.
  function startInstance(from) {
    let next = '';
    const module = {
      arguments: (from ? ['--from', from] : []).concat(moduleArguments()),
      canvas: picture.frames,
      noInitialRun: true,
      zvKeys: [],
      zvClose: false,
      zvPads: [],
      onPadGuide: fullscreen,
      print: (text) => note('out', text),
      printErr: (text) => {
        note('err', text);
        // The programs' lines name their program already.
        console.warn(text);
      },
      onRuntimeInitialized: () => instanceReady(module),
      onProgram: (name) => programStarts(module, name),
      onScreenText: reading.showText,
      onFrame: (width, height, num, den) => frameShown(num, den),
      onProgramEnd: (name, code, after) => {
        issue.ends.push({ program: name, code: code });
        next = after;
      },
      onExit: (code) => (next ? startInstance(next) : issueEnds(code)),
      onAbort: (what) => {
        note('err', 'aborted: ' + what);
        issueEnds(-1);
      },
    };
    if (window.zvWasm) module.instantiateWasm = fromEarlyCompile(module);
    issue.module = module;
    window.createZorbvelk(module).catch((error) => {
      note('err', String(error));
      issueEnds(-1);
    });
  }

  const saveThePicture = () => savePicture(issue.program);
  page.watchKeys(screen,
    { role: runningRole, type: typeKey, fullscreen: fullscreen, savePicture: saveThePicture });
  page.watchTouch(screen, document.getElementById('pad'), typeKey,
    () => runningRole() === 'cover');
  page.watchGamepads(sendPads);
  page.watchRecordButton(document.getElementById('record'), document.getElementById('record-said'),
    display, () => issue.program);
  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    fullscreen();
  });
  document.getElementById('save').addEventListener('click', (e) => {
    e.currentTarget.blur();
    saveThePicture();
  });
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  picture.schedule();
  issue.state = 'running';
  startInstance('');
  page.keepForOffline().then((offline) => { issue.offline = offline; });
})(window.zvPage = window.zvPage || {});
