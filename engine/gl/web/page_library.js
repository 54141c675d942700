// The browser build's calls into the page (linked with --js-library): what C++ cannot say in C.
mergeInto(LibraryManager.library, {
  // Sends one touch of finger 1 to the game's canvas: kind 0 start, 1 move, 2 end; x, y in CSS pixels
  // from the canvas's top-left. The browser delivers it like a finger's.
  // Tests hold the built-in player's finger (Module.frostpickTouchesHeld): it lifts once, then the
  // avatar stands while the game runs on.
  frostpick_page_touch: function (kind, x, y) {
    if (Module.frostpickTouchesHeld) {
      if (Module.frostpickTouchLifted) return;
      Module.frostpickTouchLifted = true;
      kind = 2;
    }
    var canvas = document.getElementById('canvas');
    var rect = canvas.getBoundingClientRect();
    var cx = rect.left + x, cy = rect.top + y;
    var touch = new Touch({identifier: 1, target: canvas, clientX: cx, clientY: cy, pageX: cx + scrollX,
                           pageY: cy + scrollY, screenX: cx, screenY: cy});
    var held = kind === 2 ? [] : [touch];
    canvas.dispatchEvent(new TouchEvent(['touchstart', 'touchmove', 'touchend'][kind],
        {touches: held, targetTouches: held, changedTouches: [touch], bubbles: true, cancelable: true}));
  },

  // Copies the kept folder to IndexedDB. IndexedDB is asynchronous: a copy asked for while one runs
  // starts when that one ends. Module.frostpickSavesCopied counts finished copies (tests wait on it).
  // A copy that began after the last snapshot was kept holds everything it held: the snapshot goes.
  // Nothing is copied where the browser keeps no storage, or while an import waits for the reload.
  frostpick_page_keep_saves__deps: ['$FS', 'frostpick_page_forget_snapshot'],
  frostpick_page_keep_saves: function () {
    if (Module.frostpickNoStorage || Module.frostpickImporting) return;
    if (Module.frostpickCopying) { Module.frostpickCopyAgain = true; return; }
    Module.frostpickCopying = true;
    var copy = function () {
      Module.frostpickCopyAgain = false;
      var covers = Module.frostpickSnapshots || 0;
      FS.syncfs(false, function (err) {
        if (err) {
          console.warn('frostpick: the save could not be copied to the browser\'s storage: ' + err);
        } else {
          Module.frostpickSavesCopied = (Module.frostpickSavesCopied || 0) + 1;
          if ((Module.frostpickSnapshots || 0) === covers && !Module.frostpickImporting) _frostpick_page_forget_snapshot();
        }
        if (Module.frostpickCopyAgain) copy(); else Module.frostpickCopying = false;
      });
    };
    copy();
  },

  // The whole saved game in localStorage, which is written before the call returns: a reload or a
  // closed tab keeps it, where an IndexedDB copy begun then never ends.
  frostpick_page_keep_snapshot: function (document) {
    if (Module.frostpickNoStorage || Module.frostpickImporting) return;
    try {
      localStorage.setItem('frostpick-save', UTF8ToString(document));
      Module.frostpickSnapshots = (Module.frostpickSnapshots || 0) + 1;
    } catch (e) {
      console.warn('frostpick: the save could not be kept for a reload: ' + e);
    }
  },
  frostpick_page_kept_snapshot: function () {
    var text = null;
    try { text = localStorage.getItem('frostpick-save'); } catch (e) { /* no storage: nothing kept */ }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  frostpick_page_forget_snapshot: function () {
    try { localStorage.removeItem('frostpick-save'); } catch (e) { /* nothing was kept */ }
  },

  // Export: the document as a file the browser downloads. Import: the browser's file chooser; the
  // program checks the file whole (_frostpick_page_import), and a good one is played from a reload.
  frostpick_page_download: function (fileName, text) {
    var blob = new Blob([UTF8ToString(text)], {type: 'application/json'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(fileName);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  },
  frostpick_page_choose_import: function () {
    if (Module.frostpickChooseImport) Module.frostpickChooseImport();
  },

  // The page address's query ("?autoplay&speed=3"), as a new C string the caller frees.
  frostpick_page_query: function () {
    var query = location.search || '';
    var size = lengthBytesUTF8(query) + 1;
    var ptr = _malloc(size);
    stringToUTF8(query, ptr, size);
    return ptr;
  },

  // Hands a JSON line of the run's figures to the page (Module.frostpickStats).
  frostpick_page_stats: function (json) { Module.frostpickStats = JSON.parse(UTF8ToString(json)); },

  // Browsers start audio suspended until the person interacts. emscripten resumes it on touchstart,
  // which some phone browsers do not count as a gesture: here the end of a touch, a click and a key
  // resume every audio context of the sound output too.
  frostpick_page_resume_audio_on_gesture__deps: ['$AL'],
  frostpick_page_resume_audio_on_gesture: function () {
    var resume = function () {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
      }
    };
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
  },

  // The Fullscreen API where the browser has it for a page (not a phone's that keeps it to videos).
  frostpick_page_fullscreen_available: function () {
    return document.fullscreenEnabled && document.documentElement.requestFullscreen ? 1 : 0;
  },
  frostpick_page_fullscreen: function () { return document.fullscreenElement ? 1 : 0; },
  // Asked from the frame after the pause panel's tap, within the tap's activation; a browser that still
  // refuses leaves the page as it is (and the switch follows it back).
  frostpick_page_set_fullscreen: function (on) {
    var done = on ? (document.fullscreenElement ? null : document.documentElement.requestFullscreen({navigationUI: 'hide'}))
                  : (document.fullscreenElement ? document.exitFullscreen() : null);
    if (done && done.catch) done.catch(function (e) { console.warn('frostpick: fullscreen refused: ' + e); });
  },

  frostpick_page_graphics: function (state, why) {
    if (Module.frostpickGraphics) Module.frostpickGraphics(state, why ? UTF8ToString(why) : '');
  },
  // A restored context is the same object with nothing in it: its extensions are enabled again.
  frostpick_page_graphics_prepare__deps: ['$GL'],
  frostpick_page_graphics_prepare: function () {
    var context = GL.currentContext;
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
  },

  // Start-up is over: `failure` is null when the first frame is on its way, else why the game cannot run.
  // Another tab takes the game: this one saves as when hidden, stops its frames and sound, and calls
  // `done` once the save is in IndexedDB (or at once where nothing is kept).
  frostpick_page_stop_here__deps: ['$AL'],
  frostpick_page_stop_here: function (done) {
    Module._frostpick_page_stop();
    Module.pauseMainLoop();
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx) ctx.audioCtx.suspend();
    }
    var wait = function () { if (Module.frostpickCopying) setTimeout(wait, 20); else done(); };
    wait();
  },

  frostpick_page_started__deps: ['frostpick_page_resume_audio_on_gesture', 'frostpick_page_stop_here'],
  frostpick_page_started: function (failure) {
    if (failure) { if (Module.frostpickFailed) Module.frostpickFailed(UTF8ToString(failure)); return; }
    // A page being closed, reloaded or put in the browser's page cache saves as when it is hidden.
    addEventListener('pagehide', function () { Module._frostpick_page_stop(); });
    addEventListener('pageshow', function (e) { if (e.persisted) Module._frostpick_page_shown(); });
    _frostpick_page_resume_audio_on_gesture();
    Module.frostpickStopHere = _frostpick_page_stop_here;
    if (Module.frostpickStarted) Module.frostpickStarted();
    // Registered after the game's own animation-frame callback: runs once its first frame is done.
    requestAnimationFrame(function () { window.frostpickFirstFrame = performance.now(); });
  },
});
