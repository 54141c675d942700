// Runs before the program: the saved game's folder is kept in IndexedDB. It is mounted and read back
// before main() starts, so the game opens last session's preferences file as on the desktop. Where the
// browser keeps nothing for the page (IndexedDB missing, refused or broken: a private mode, storage
// switched off for the site), the folder lives in memory, the game plays, and the page tells the
// player once that progress will not be kept (Module.frostpickNoStorage says why, for the log).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  var noStorage = function (why) {
    Module.frostpickNoStorage = why;
    console.warn('frostpick: progress will not be kept in this browser: ' + why);
  };
  var idb = null;
  try { idb = typeof indexedDB === 'undefined' ? null : indexedDB; } catch (e) { /* access refused */ }
  if (!idb) { noStorage('no IndexedDB'); return; }
  try {
    localStorage.getItem('frostpick-save');
  } catch (e) {
    noStorage('no localStorage (' + e.name + ')');
    return;
  }
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('frostpick-saves');
  var done = false;
  var finish = function (err) {
    if (done) return;
    done = true;
    if (err) noStorage(String(err && err.message || err));
    removeRunDependency('frostpick-saves');
  };
  try {
    FS.syncfs(true, finish);
  } catch (e) {
    finish(e);
  }
});
