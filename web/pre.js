// Runs inside the program's module before it starts: fetches the fonts, mounts the
// data folder on IndexedDB and reads it back, so the game finds everything on its first frame. It
// also wires the page's life (hidden, back) to the game and exposes window.zuboDebug.
(function () {
  'use strict';
  // Fetched at once, beside the wasm; written into the file system before main runs. A missing
  // font only loses its characters. The game paints its pictures and makes its sounds itself.
  var files = [
    ['fonts/Mplus1-Medium.otf', '/fonts/Mplus1-Medium.otf'],
    ['fonts/Mplus1-Bold.otf', '/fonts/Mplus1-Bold.otf'],
    ['fonts/DejaVuSans.ttf', '/fonts/DejaVuSans.ttf'],
    ['fonts/DejaVuSans-Bold.ttf', '/fonts/DejaVuSans-Bold.ttf'],
  ];
  var fetched = files.map(function (f) {
    return fetch(f[0]).then(function (response) {
      if (!response.ok) throw new Error(f[0] + ': HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      return { path: f[1], bytes: new Uint8Array(bytes) };
    }, function (error) {
      console.warn('zubo: not loaded: ' + error.message);
      return null;
    });
  });

  function parent(path) { return path.substring(0, path.lastIndexOf('/')) || '/'; }

  function placeFiles() {
    addRunDependency('zubo-files');
    Promise.all(fetched).then(function (loaded) {
      loaded.forEach(function (file) {
        if (!file) return;
        FS.mkdirTree(parent(file.path));
        FS.writeFile(file.path, file.bytes);
      });
      removeRunDependency('zubo-files');
    });
  }

  // The data folder is read back from IndexedDB before the game opens its store. A database that
  // cannot be read leaves an empty folder: the game starts fresh, and nothing is written back this
  // visit, so the empty folder never replaces what the database still holds.
  var readBack = false;
  function mountData() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('zubo-data');
    FS.syncfs(true, function (error) {
      readBack = !error;
      if (error) console.warn('zubo: the saved game could not be read back, and this visit is not saved: ' + error);
      removeRunDependency('zubo-data');
    });
  }

  // One write-back at a time; one asked for while another runs follows it, with what is newest then.
  var writing = false, again = false;
  function writeBack() {
    if (!readBack) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('zubo: the game could not be saved to IndexedDB: ' + error);
      writing = false;
      if (again) { again = false; writeBack(); }
    });
  }
  // The program asks for it by name (WebStorage).
  globalThis.zuboWriteBack = writeBack;

  Module.preRun = (Module.preRun || []).concat([placeFiles, mountData]);

  var ready = false;
  Module.onRuntimeInitialized = function () {
    ready = true;
    var hidden = function () { return document.visibilityState === 'hidden'; };
    document.addEventListener('visibilitychange', function () { _zubo_web_hidden(hidden() ? 1 : 0); });
    window.addEventListener('pagehide', function () { _zubo_web_hidden(1); });
    window.addEventListener('pageshow', function () { if (!hidden()) _zubo_web_hidden(0); });
    // The phone's back button: a history entry of our own is taken back, and put again.
    history.pushState({ zubo: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ zubo: true }, '');
      _zubo_web_back();
    });
  };

  window.zuboDebug = {
    frames: function () { return ready ? _zubo_web_frames() : 0; },
    state: function () { return ready ? UTF8ToString(_zubo_web_state()) : 'null'; },
  };
})();
