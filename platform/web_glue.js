// The JavaScript half of the web page's platform backend (web_backend.cpp,
// web_printer.cpp, web_storage.cpp), built into each program's script
// before the compiled code. It keeps the canvas, queues the page's events
// for the input polls, waits when the program is idle, and keeps the program
// directory in the browser's storage.
//
// The page that loads the program sets, before the program's script:
//   Module.canvas   the canvas the screen is drawn into
//   Module.page     what the page does for the program, all optional:
//     printJob(title, bytes)      a print job, UTF-8 text
//     unsavedChanged(unsaved)     the program holds unsaved changes or not
//     scriptPlayed()              the input script has been played
//     waitingForOtherTab()        another tab holds the program directory
//     storageLost(message)        the browser's storage cannot be used
//     ended(status)               the program has ended
//   Module.hoardixTest (only a test sets it): { script: TEXT, env: {...} },
//     an input script played as in the window, and settings.
//
// What it offers the page: Module.hoardixPlatform, below.

(function () {
  'use strict';

  // The program directory: the current directory at start-up, a folder of
  // the browser's storage shared by both programs' pages.
  const PROGRAM_DIR = '/hoardix';
  // The shipped program directory, built into the program.
  const SHIPPED_DIR = '/shipped';
  // Present once the program directory was filled from the shipped one.
  const FILLED_MARK = PROGRAM_DIR + '/.filled';
  // Held by the one page that uses the program directory: a second page of
  // either program waits for it (each page holds its own copy of the
  // directory in memory, and storing one copy would undo the other's files).
  const LOCK_NAME = 'hoardix program directory';

  const page = () => Module.page || {};

  // ---- Events -------------------------------------------------------------

  // Kinds, as web_backend.cpp reads them.
  const KEY = 1, MOVE = 2, DOWN = 3, UP = 4, WHEEL = 5, RESIZE = 6, REDRAW = 7, SNAPSHOT = 8;
  const SHIFT = 1, CTRL = 2, ALT = 4, META = 8, ALT_GRAPH = 16;

  const queue = [];
  let waiter = null;
  let waitTimer = null;

  function push(event) {
    // Pointer moves that nobody read yet are one move to the latest place.
    const last = queue[queue.length - 1];
    if (event.kind === MOVE && last && last.kind === MOVE)
      queue[queue.length - 1] = event;
    else
      queue.push(event);
    state.queued = queue.length;
    wake(1);
  }

  function wake(value) {
    if (!waiter) return;
    const resolve = waiter;
    waiter = null;
    if (waitTimer !== null) {
      clearTimeout(waitTimer);
      waitTimer = null;
    }
    state.waiting = false;
    resolve(value);
  }

  // ---- The canvas ---------------------------------------------------------

  let canvas = null;
  let context = null;
  let screenWidth = 640, screenHeight = 480;
  // The canvas's size in device pixels as the page lays it out now; the
  // canvas takes it when the next picture comes.
  let laidOut = { width: 640, height: 480 };
  let pointer = null; // { x, y } in device pixels, over the canvas

  // The largest picture of the screen's shape that fits the canvas's box,
  // in device pixels.
  function layOut() {
    const box = canvas.parentElement || canvas;
    const ratio = window.devicePixelRatio || 1;
    const ww = Math.max(1, Math.floor(box.clientWidth * ratio));
    const wh = Math.max(1, Math.floor(box.clientHeight * ratio));
    let w, h;
    if (ww * screenHeight <= wh * screenWidth) {
      w = ww;
      h = Math.max(1, Math.floor(ww * screenHeight / screenWidth));
    } else {
      h = wh;
      w = Math.max(1, Math.floor(wh * screenWidth / screenHeight));
    }
    if (w !== laidOut.width || h !== laidOut.height) {
      laidOut = { width: w, height: h };
      push({ kind: RESIZE });
    }
  }

  // Where a pointer event is, in device pixels of the canvas.
  function canvasPoint(e) {
    const rect = canvas.getBoundingClientRect();
    const sx = rect.width > 0 ? canvas.width / rect.width : 1;
    const sy = rect.height > 0 ? canvas.height / rect.height : 1;
    return [Math.floor((e.clientX - rect.left) * sx), Math.floor((e.clientY - rect.top) * sy)];
  }

  // Keys that belong to the page or the browser, never to the program.
  function browserKey(e) {
    if (e.isComposing || e.key === 'Dead' || e.key === 'Unidentified' || e.key === 'Process')
      return true;
    if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock', 'NumLock',
         'ScrollLock', 'F11', 'F12', 'ContextMenu'].includes(e.key))
      return true;
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if ((e.ctrlKey || e.metaKey) && !altGraph && !(e.ctrlKey && e.altKey))
      return true;
    // What is typed into the page's own buttons and lists stays there.
    const t = e.target;
    return t && t !== document.body && t !== canvas && t !== document.documentElement &&
      /^(INPUT|SELECT|TEXTAREA|BUTTON|A|DIALOG)$/.test(t.tagName);
  }

  let listening = false;
  function listen() {
    if (listening) return;
    listening = true;
    window.addEventListener('keydown', (e) => {
      // Alt+Enter shows the screen alone on the whole display, or ends that.
      if (e.key === 'Enter' && e.altKey && !e.ctrlKey) {
        e.preventDefault();
        if (!e.repeat) toggleFullScreen();
        return;
      }
      if (browserKey(e)) return;
      e.preventDefault();
      const mods = (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) |
        (e.metaKey ? META : 0) |
        (e.getModifierState && e.getModifierState('AltGraph') ? ALT_GRAPH : 0);
      push({ kind: KEY, values: [mods], text: e.key + '\t' + e.code });
    });
    canvas.addEventListener('pointermove', (e) => {
      const [x, y] = canvasPoint(e);
      pointer = { x, y };
      push({ kind: MOVE, values: [x, y] });
    });
    canvas.addEventListener('pointerdown', (e) => {
      canvas.focus({ preventScroll: true });
      // The button's release is seen wherever the pointer is by then.
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not a live pointer */ }
      const [x, y] = canvasPoint(e);
      pointer = { x, y };
      push({ kind: DOWN, values: [x, y, e.button] });
      e.preventDefault();
    });
    const up = (e) => {
      const [x, y] = canvasPoint(e);
      push({ kind: UP, values: [x, y, e.button < 0 ? 0 : e.button] });
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('pointerleave', () => { pointer = null; });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // The wheel: one step per notch (100 pixels, or 3 lines, of scrolling),
    // away from the user positive.
    let wheelRest = 0;
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      const per = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
      wheelRest += -e.deltaY / per;
      const steps = wheelRest > 0 ? Math.floor(wheelRest) : Math.ceil(wheelRest);
      if (steps !== 0) {
        wheelRest -= steps;
        push({ kind: WHEEL, values: [steps] });
      }
    }, { passive: false });
    if (typeof ResizeObserver === 'function')
      new ResizeObserver(layOut).observe(canvas.parentElement || canvas);
    window.addEventListener('resize', layOut);
    // A page shown again after it was hidden (or restored from the history)
    // is drawn again.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') push({ kind: REDRAW });
    });
  }

  function toggleFullScreen() {
    const target = canvas.parentElement || canvas;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (target.requestFullscreen) target.requestFullscreen().catch(() => {});
  }

  // ---- Waiting --------------------------------------------------------------

  // A message to the page itself: the quickest way to hand the browser its
  // thread and have it back, without a timer.
  const channel = new MessageChannel();
  let yielded = null;
  channel.port1.onmessage = () => {
    const resolve = yielded;
    yielded = null;
    if (resolve) resolve();
  };

  const state = {
    // Input polls so far.
    polls: 0,
    // The program waits for an event with no time limit.
    waiting: false,
    // How often it began such a wait.
    waits: 0,
    // Events not taken yet.
    queued: 0,
    unsaved: false,
    scriptRunning: false,
    ended: false,
    exitStatus: null,
  };

  // ---- Files ---------------------------------------------------------------

  let storage = 'none'; // 'browser' once the program directory is kept there
  // The modification time (ms) each file had when the storage last took the
  // program directory.
  let storedTimes = {};
  let storing = Promise.resolve();

  function walk(dir, each) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      const st = FS.stat(path);
      if (FS.isDir(st.mode)) walk(path, each);
      else each(path, st);
    }
  }

  function noteStoredTimes() {
    storedTimes = {};
    walk(PROGRAM_DIR, (path, st) => { storedTimes[path] = st.mtime.getTime(); });
  }

  function syncfs(populate) {
    return new Promise((resolve) => {
      FS.syncfs(populate, (err) => resolve(err ? err : null));
    });
  }

  // The storage tells a file from the one it holds by the modification time
  // alone, in milliseconds: a file written twice within one millisecond
  // would look unchanged. Such a file is moved a millisecond on (or back,
  // where on would change its whole second, which is all the programs see).
  function markChanged(path) {
    let st;
    try { st = FS.stat(path); } catch (e) { return; }
    const t = st.mtime.getTime();
    if (storedTimes[path] !== t) return;
    const moved = (t % 1000) === 999 ? t - 1 : t + 1;
    FS.utime(path, moved, moved);
  }

  // Stores the program directory as it is now; resolves to 1 when the
  // storage holds it, 0 when it refused (no room left). A refused file is
  // put back as the storage holds it, so that the program directory stays
  // what a write that failed leaves: the old file as it was. One store at a
  // time, in the order asked.
  //
  // The all-or-nothing writer's new file and its rename happen in memory;
  // the storage then takes the renamed file in one transaction of its own,
  // so it holds the old file or the new one, never a part. The temporary
  // never reaches it.
  function keepFiles(path) {
    const run = async () => {
      if (storage !== 'browser') return 1;
      if (path) markChanged(path.startsWith('/') ? path : FS.cwd() + '/' + path);
      const err = await syncfs(false);
      if (err) {
        console.error('the browser did not store the files:', err);
        if (!(await syncfs(true))) noteStoredTimes();
        return 0;
      }
      noteStoredTimes();
      return 1;
    };
    const result = storing.then(run, run);
    storing = result.then(() => {}, () => {});
    return result;
  }

  // The plain file names of the program directory, as the programs take
  // them: a name of up to eight characters and an extension of up to three.
  const PLAIN_NAME = /^[A-Za-z0-9_$~!#%&'(){}@^`-]{1,8}(\.[A-Za-z0-9_$~!#%&'(){}@^`-]{0,3})?$/;

  // The files of the program directory (not its hidden ones), sorted.
  function listFiles() {
    const names = [];
    for (const name of FS.readdir(PROGRAM_DIR)) {
      if (name.startsWith('.')) continue;
      const st = FS.stat(PROGRAM_DIR + '/' + name);
      if (FS.isFile(st.mode)) names.push(name);
    }
    return names.sort();
  }

  function readFile(name) {
    return FS.readFile(PROGRAM_DIR + '/' + name);
  }

  function fileTime(name) {
    return FS.stat(PROGRAM_DIR + '/' + name).mtime;
  }

  // The existing file that name means, compared without regard to case, or
  // name itself for a new file.
  function resolveName(name) {
    const upper = name.toUpperCase();
    for (const n of listFiles())
      if (n === name) return n;
    for (const n of listFiles())
      if (n.toUpperCase() === upper) return n;
    return name;
  }

  // Brings files into the program directory, each all or nothing (written
  // beside, then renamed over the old one) and stored before this resolves.
  // files: [{ name, bytes }]. Resolves to { written: [names], refused:
  // [{ name, why }], stored: true|false }; when the storage refuses them,
  // none is written and the files there stay as they were.
  async function importFiles(files) {
    const written = [], refused = [];
    for (const f of files) {
      if (!PLAIN_NAME.test(f.name)) {
        refused.push({ name: f.name, why: 'not a plain file name of up to 8 and 3 characters' });
        continue;
      }
      const name = resolveName(f.name);
      const path = PROGRAM_DIR + '/' + name;
      const temp = PROGRAM_DIR + '/.' + name + '.import';
      try {
        if (FS.analyzePath(path).exists && !FS.isFile(FS.stat(path).mode))
          throw new Error('a folder of that name is there');
        FS.writeFile(temp, f.bytes);
        FS.rename(temp, path);
        written.push(name);
      } catch (e) {
        try { FS.unlink(temp); } catch (e2) { /* nothing was left */ }
        refused.push({ name: f.name, why: String(e.message || e) });
      }
    }
    const stored = written.length === 0 || (await keepFiles(null)) === 1;
    // What the storage refused is as it was before.
    if (!stored) {
      for (const name of written) refused.push({ name, why: 'the browser did not store it' });
      written.length = 0;
    }
    return { written, refused, stored };
  }

  // Fills the program directory with the shipped files it lacks, the first
  // time it is used in this browser; a file already there is never
  // overwritten, and once filled it is never filled again (a file the user
  // deleted stays deleted).
  function fillOnce() {
    if (FS.analyzePath(FILLED_MARK).exists) return false;
    for (const name of FS.readdir(SHIPPED_DIR)) {
      if (name === '.' || name === '..') continue;
      const path = PROGRAM_DIR + '/' + name;
      if (!FS.analyzePath(path).exists) FS.writeFile(path, FS.readFile(SHIPPED_DIR + '/' + name));
    }
    FS.writeFile(FILLED_MARK, '');
    return true;
  }

  // Waits until no other page uses the program directory, then holds it for
  // as long as this page lives.
  function holdDirectory() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((granted) => {
      const hold = () => { granted(); return new Promise(() => {}); };
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        if (page().waitingForOtherTab) page().waitingForOtherTab();
        navigator.locks.request(LOCK_NAME, hold);
        return null;
      });
    });
  }

  async function startStorage() {
    FS.mkdir(PROGRAM_DIR);
    let usable = typeof indexedDB !== 'undefined';
    if (usable) {
      await holdDirectory();
      FS.mount(IDBFS, {}, PROGRAM_DIR);
      const err = await syncfs(true);
      if (err) {
        usable = false;
        if (page().storageLost)
          page().storageLost('the browser\'s storage cannot be read (' + err + ')');
      }
    } else if (page().storageLost) {
      page().storageLost('this browser offers no storage to this page');
    }
    if (usable) {
      storage = 'browser';
      noteStoredTimes();
    }
    if (fillOnce() && usable && (await keepFiles(null)) !== 1 && page().storageLost)
      page().storageLost('the browser did not store the program directory');
  }

  // The test hook: an input script and settings, given by a test before the
  // page loads.
  function setUpTest() {
    const test = Module.hoardixTest;
    if (!test) return;
    const env = test.env || {};
    for (const k of Object.keys(env)) ENV[k] = String(env[k]);
    if (typeof test.script === 'string') {
      FS.writeFile('/tmp/input-script.txt', test.script);
      ENV.HOARDIX_INPUT = '/tmp/input-script.txt';
    }
  }

  Module.preRun = [].concat(Module.preRun || [], [() => {
    addRunDependency('hoardix-storage');
    startStorage().then(() => {
      setUpTest();
      FS.chdir(PROGRAM_DIR);
      removeRunDependency('hoardix-storage');
    }, (e) => {
      console.error(e);
      removeRunDependency('hoardix-storage');
    });
  }]);

  const ended = Module.onExit;
  Module.onExit = (status) => {
    state.ended = true;
    state.exitStatus = status;
    if (ended) ended(status);
    if (page().ended) page().ended(status);
  };

  // ---- What the compiled code and the page call ---------------------------

  const moments = {};
  const snapshots = {};
  let firstShown = false;

  Module.hoardixPlatform = {
    state,
    moments,
    snapshots,

    open(title, width, height) {
      canvas = Module.canvas;
      context = canvas.getContext('2d', { alpha: false });
      screenWidth = width;
      screenHeight = height;
      if (title) document.title = title;
      listen();
      layOut();
    },
    close() {
      if (context) {
        context.fillStyle = '#000';
        context.fillRect(0, 0, canvas.width, canvas.height);
      }
    },
    canvasWidth() { return laidOut.width; },
    canvasHeight() { return laidOut.height; },
    put(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const ratio = window.devicePixelRatio || 1;
      const cssW = width / ratio + 'px', cssH = height / ratio + 'px';
      if (canvas.style.width !== cssW) canvas.style.width = cssW;
      if (canvas.style.height !== cssH) canvas.style.height = cssH;
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
    },
    nextEvent(values, text, size) {
      const e = queue.shift();
      state.queued = queue.length;
      if (!e) return 0;
      const v = e.values || [];
      for (let i = 0; i < 4; ++i) HEAP32[(values >> 2) + i] = v[i] | 0;
      stringToUTF8(e.text || '', text, size);
      return e.kind;
    },
    wait(ms) {
      if (queue.length > 0) return Promise.resolve(1);
      return new Promise((resolve) => {
        waiter = resolve;
        if (ms >= 0) {
          waitTimer = setTimeout(() => { waitTimer = null; wake(0); }, ms);
        } else {
          state.waiting = true;
          ++state.waits;
        }
      });
    },
    yieldToBrowser() {
      return new Promise((resolve) => {
        yielded = resolve;
        channel.port2.postMessage(0);
      });
    },
    sleep(ms) {
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    polled(unsaved, scriptRunning) {
      ++state.polls;
      if (unsaved !== state.unsaved) {
        state.unsaved = unsaved;
        if (page().unsavedChanged) page().unsavedChanged(unsaved);
      }
      if (scriptRunning !== state.scriptRunning) {
        const played = state.scriptRunning && !scriptRunning;
        state.scriptRunning = scriptRunning;
        if (played && page().scriptPlayed) page().scriptPlayed();
      }
    },
    mark(what) {
      moments[what] = performance.now();
      if (what === 'first picture' && !firstShown) {
        firstShown = true;
        // The moment the browser has drawn it: the frame after it was put.
        requestAnimationFrame(() => {
          moments['first picture shown'] = performance.now();
        });
      }
    },
    snapshot(name) {
      const image = context.getImageData(0, 0, canvas.width, canvas.height);
      snapshots[name] = { width: image.width, height: image.height, data: image.data };
    },
    pointerAt(xy) {
      if (!pointer) return 0;
      HEAP32[xy >> 2] = pointer.x;
      HEAP32[(xy >> 2) + 1] = pointer.y;
      return 1;
    },
    printJob(title, bytes) {
      if (page().printJob) page().printJob(title, bytes);
    },
    keepFiles,
    // A test hook: a snapshot of the screen (without the pointer) under the
    // name, taken when the program next polls its input.
    requestSnapshot(name) {
      push({ kind: SNAPSHOT, text: name });
    },

    // For the page's buttons.
    storage: () => storage,
    listFiles,
    readFile,
    fileTime,
    importFiles,
    resolveName,
    plainName: (name) => PLAIN_NAME.test(name),
  };
  // Marks the moment the script started, for the start-up benchmark.
  moments['script start'] = performance.now();
})();
