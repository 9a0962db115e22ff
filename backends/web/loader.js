// Runs before the game's module starts: fetches the asset pack into /assets (with the page's
// loading bar) and brings the writable folder /data back from the page's IndexedDB, then lets
// main run. Also sets up window.lollyLab, the status the page and its tests read.

Module['canvas'] = document.getElementById('canvas');

window.lollyLab = {
  // Frames drawn, when the first one was (ms since the page began), the running screen.
  frames: 0,
  firstFrameMs: null,
  scene: null,
  lastFrameAt: null,
  // The CPU time of the last frames and the time between them, in milliseconds.
  cpuMs: [],
  // Set to true, frames wait for the browser's GPU side and their times include its drawing.
  waitForGpu: false,
  intervalsMs: [],
  drawCalls: 0,
  // The last 100 effects that started sounding (paths in the page's file system), and the music
  // asked for (null when none).
  effects: [],
  music: null,
  packBytes: 0,
  // Every picture of every screen has arrived (until then the game starts but takes no touch).
  packComplete: false,
  // How long the pack took to arrive, and when the game's code was ready to run (ms since the
  // page began).
  packMs: null,
  runtimeMs: null,
  storageFlushes: 0,
  // The running screen's node tree (the runner's dump format).
  dump: function() {
    return JSON.parse(UTF8ToString(Module['_lolly_web_dump']()));
  },
  // The settings store as the game reads it: {"photono": 2, "isMute": true, ...}.
  settings: function() {
    return JSON.parse(UTF8ToString(Module['_lolly_web_settings']()));
  },
  // Whether the browser lets the page sound: "running", "suspended" (until the first touch, or
  // while hidden), or "none" before the first sound.
  audioState: function() {
    return LollyAudio.ctx ? LollyAudio.ctx.state : 'none';
  },
  // The game's memory (the WebAssembly heap, which only grows), in bytes.
  heapBytes: function() {
    return HEAP8.length;
  },
  // Whether one screen is handing over to the next now.
  inTransition: function() {
    return Module['_lolly_web_in_transition']() !== 0;
  },
  // The frames drawn so far, summed up as the runner's --stats line.
  stats: function() {
    return UTF8ToString(Module['_lolly_web_stats']());
  },
};

(function() {
  var page = window.lollyPage || {};

  // ?start=SCREEN&session=name=N,...&store=key=value,... as the runner's options.
  var query = new URLSearchParams(window.location.search);
  Module['arguments'] = [];
  ['start', 'session', 'store'].forEach(function(name) {
    if (query.has(name)) Module['arguments'].push('--' + name, query.get(name));
  });

  // Each file of the pack becomes a file of /assets that shares the pack's memory.
  function unpack(index, bytes, from, to) {
    index.files.forEach(function(entry) {
      if (entry[1] < from || entry[1] >= to) return;
      var path = '/assets/' + entry[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(entry[1], entry[1] + entry[2]), {canOwn: true});
    });
  }

  // The pack is fetched as soon as this script runs, alongside the game's code. `opening`
  // settles once the title screen's part has arrived, `whole` once everything has; both give
  // the pack's index and bytes.
  function fetchPack() {
    var started = performance.now();
    var opened, failOpening;
    var opening = new Promise(function(resolve, reject) {
      opened = resolve;
      failOpening = reject;
    });
    var whole = fetch('pack.json', {cache: 'no-cache'}).then(function(response) {
      if (!response.ok) throw new Error('pack.json: ' + response.status);
      return response.json();
    }).then(function(index) {
      return fetch('pack.bin?v=' + index.version).then(function(response) {
        if (!response.ok) throw new Error('pack.bin: ' + response.status);
        var total = index.size;
        var bytes = new Uint8Array(total);
        var received = 0;
        var reader = response.body.getReader();
        var pack = {index: index, bytes: bytes};
        function pump() {
          return reader.read().then(function(chunk) {
            if (chunk.done) return;
            if (received + chunk.value.length > total) throw new Error('pack.bin is longer than its index says');
            bytes.set(chunk.value, received);
            received += chunk.value.length;
            if (page.progress) page.progress(Math.min(1, received / index.bootSize), received / total);
            if (received >= index.bootSize) opened(pack);
            return pump();
          });
        }
        return pump().then(function() {
          if (received !== total) throw new Error('pack.bin is cut short');
          window.lollyLab.packBytes = total;
          window.lollyLab.packMs = performance.now() - started;
          opened(pack);
          return pack;
        });
      });
    });
    whole.catch(failOpening);
    return {opening: opening, whole: whole};
  }

  var pack = fetchPack();

  function restoreStorage(done) {
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      console.log('lollylab: this page cannot keep settings (' + e + '); they last until it closes');
      done();
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) console.log('lollylab: the stored settings cannot be read (' + error + '); starting afresh');
      done();
    });
  }

  Module['onAbort'] = function() {
    if (page.failed) page.failed('Something went wrong. Please reload the page.');
  };
  Module['onRuntimeInitialized'] = function() {
    window.lollyLab.runtimeMs = performance.now();
  };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    addRunDependency('lolly-pack');
    addRunDependency('lolly-storage');
    restoreStorage(function() { removeRunDependency('lolly-storage'); });
    // With no other dependency left, main runs inside removeRunDependency: outside the promise
    // chain, so that a failure of the game is not taken for one of the pack.
    function startGame() {
      setTimeout(function() { removeRunDependency('lolly-pack'); }, 0);
    }
    // A screen asked for by the address may need any picture: it waits for the whole pack.
    var wantsAll = Module['arguments'].indexOf('--start') >= 0;
    (wantsAll ? pack.whole : pack.opening).then(function(opening) {
      unpack(opening.index, opening.bytes, 0, opening.index.bootSize);
      if (!wantsAll) startGame();
      return pack.whole;
    }).then(function(whole) {
      unpack(whole.index, whole.bytes, whole.index.bootSize, Infinity);
      window.lollyLab.packComplete = true;
      if (page.packComplete) page.packComplete();
      if (wantsAll) startGame();
    }).catch(function(error) {
      console.error('lollylab: the game\'s pictures and sounds did not load: ' + error.message);
      if (page.failed) page.failed('The game could not load its pictures and sounds. Please reload the page.');
    });
  });
})();
