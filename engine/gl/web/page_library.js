// The browser build's calls into the page (linked with --js-library): what C++ cannot say in C.
mergeInto(LibraryManager.library, {
  // Sends one touch of finger 1 to the game's canvas: kind 0 start, 1 move, 2 end; x, y in CSS pixels
  // from the canvas's top-left. The browser delivers it like a finger's.
  frostpick_page_touch: function (kind, x, y) {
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
  frostpick_page_keep_saves__deps: ['$FS'],
  frostpick_page_keep_saves: function () {
    if (Module.frostpickCopying) { Module.frostpickCopyAgain = true; return; }
    Module.frostpickCopying = true;
    var copy = function () {
      Module.frostpickCopyAgain = false;
      FS.syncfs(false, function (err) {
        if (err) console.error('frostpick: the save could not be kept in the browser: ' + err);
        else Module.frostpickSavesCopied = (Module.frostpickSavesCopied || 0) + 1;
        if (Module.frostpickCopyAgain) copy(); else Module.frostpickCopying = false;
      });
    };
    copy();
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

  // Start-up is over: `failure` is null when the first frame is on its way, else why the game cannot run.
  frostpick_page_started__deps: ['frostpick_page_resume_audio_on_gesture'],
  frostpick_page_started: function (failure) {
    if (failure) { if (Module.frostpickFailed) Module.frostpickFailed(UTF8ToString(failure)); return; }
    addEventListener('pagehide', function () { Module._frostpick_page_hidden(); });
    _frostpick_page_resume_audio_on_gesture();
    if (Module.frostpickStarted) Module.frostpickStarted();
    // Registered after the game's own animation-frame callback: runs once its first frame is done.
    requestAnimationFrame(function () { window.frostpickFirstFrame = performance.now(); });
  },
});
