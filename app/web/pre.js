// Runs before the program: the saved game's folder is kept in IndexedDB. It is mounted and read back
// before main() starts, so the game opens last session's preferences file as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('frostpick-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('frostpick: no saved game could be read from the browser: ' + err);
    removeRunDependency('frostpick-saves');
  });
});
