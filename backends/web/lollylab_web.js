// The page's side of the web back end: Web Audio, the page's persistent storage, the photo
// download, the message dialog and the little status object the page and its tests read
// (window.lollyLab). Every function here is called from C++ on the main thread.

mergeInto(LibraryManager.library, {
  $LollyAudio__deps: ['$FS'],
  $LollyAudio: {
    ctx: null,
    master: null,
    buffers: {},
    decoding: {},
    music: null,
    musicToken: 0,
    musicActive: false,
    effects: {},
    stopGeneration: 0,
    suspendedByPage: false,

    context: function() {
      if (LollyAudio.ctx) return LollyAudio.ctx;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      LollyAudio.ctx = new Context();
      LollyAudio.master = LollyAudio.ctx.createGain();
      LollyAudio.master.connect(LollyAudio.ctx.destination);
      // Browsers keep sound off until the player first touches the page.
      var unlock = function() {
        if (LollyAudio.ctx.state === 'suspended' && !LollyAudio.suspendedByPage)
          LollyAudio.ctx.resume();
      };
      ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        document.addEventListener(type, unlock, {capture: true, passive: true});
      });
      return LollyAudio.ctx;
    },

    // The decoded sound of a file in the page's file system, decoded once.
    load: function(path) {
      if (LollyAudio.buffers[path]) return Promise.resolve(LollyAudio.buffers[path]);
      if (LollyAudio.decoding[path]) return LollyAudio.decoding[path];
      var ctx = LollyAudio.context();
      if (!ctx) return Promise.reject(new Error('no Web Audio in this browser'));
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return Promise.reject(new Error('cannot read ' + path));
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var promise = new Promise(function(resolve, reject) {
        ctx.decodeAudioData(copy, resolve, function() {
          reject(new Error('cannot decode ' + path));
        });
      }).then(function(buffer) {
        LollyAudio.buffers[path] = buffer;
        delete LollyAudio.decoding[path];
        return buffer;
      }, function(error) {
        delete LollyAudio.decoding[path];
        throw error;
      });
      LollyAudio.decoding[path] = promise;
      return promise;
    },

    // What the page plays, for its tests: the last effects that started, and the music asked for.
    note: function(kind, path) {
      var lab = window.lollyLab;
      if (!lab) return;
      if (kind === 'music') {
        lab.music = path;
        return;
      }
      lab.effects.push(path);
      if (lab.effects.length > 100) lab.effects.shift();
    },

    report: function(error) {
      console.log('lollylab: audio: ' + error.message);
    },
  },

  lolly_audio_warm__deps: ['$LollyAudio', '$FS'],
  lolly_audio_warm: function(folderPtr) {
    var folder = UTF8ToString(folderPtr);
    var names;
    try {
      names = FS.readdir(folder);
    } catch (e) {
      return;
    }
    names.forEach(function(name) {
      if (/\.(mp3|wav)$/i.test(name)) LollyAudio.load(folder + '/' + name).catch(LollyAudio.report);
    });
  },

  lolly_audio_play_music__deps: ['$LollyAudio'],
  lolly_audio_play_music: function(pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    var token = ++LollyAudio.musicToken;
    LollyAudio.note('music', path);
    if (LollyAudio.music) {
      LollyAudio.music.onended = null;
      LollyAudio.music.stop();
      LollyAudio.music = null;
    }
    LollyAudio.musicActive = true;
    LollyAudio.load(path).then(function(buffer) {
      if (token !== LollyAudio.musicToken) return;
      var ctx = LollyAudio.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.connect(LollyAudio.master);
      source.onended = function() {
        if (LollyAudio.music === source) {
          LollyAudio.music = null;
          LollyAudio.musicActive = false;
        }
      };
      source.start();
      LollyAudio.music = source;
    }, function(error) {
      if (token === LollyAudio.musicToken) LollyAudio.musicActive = false;
      LollyAudio.report(error);
    });
  },

  lolly_audio_stop_music__deps: ['$LollyAudio'],
  lolly_audio_stop_music: function() {
    ++LollyAudio.musicToken;
    LollyAudio.note('music', null);
    LollyAudio.musicActive = false;
    if (LollyAudio.music) {
      LollyAudio.music.onended = null;
      LollyAudio.music.stop();
      LollyAudio.music = null;
    }
  },

  lolly_audio_music_playing__deps: ['$LollyAudio'],
  lolly_audio_music_playing: function() {
    return LollyAudio.musicActive ? 1 : 0;
  },

  lolly_audio_play_effect__deps: ['$LollyAudio'],
  lolly_audio_play_effect: function(id, pathPtr, loop, pitch, pan, gain) {
    var path = UTF8ToString(pathPtr);
    var generation = LollyAudio.stopGeneration;
    var entry = {source: null, cancelled: false};
    LollyAudio.effects[id] = entry;
    LollyAudio.load(path).then(function(buffer) {
      if (entry.cancelled || generation !== LollyAudio.stopGeneration) {
        delete LollyAudio.effects[id];
        return;
      }
      var ctx = LollyAudio.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      var node = source;
      var volume = ctx.createGain();
      volume.gain.value = Math.max(0, Math.min(1, gain));
      node.connect(volume);
      node = volume;
      if (pan !== 0 && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        node.connect(panner);
        node = panner;
      }
      node.connect(LollyAudio.master);
      source.onended = function() {
        if (LollyAudio.effects[id] === entry) delete LollyAudio.effects[id];
      };
      entry.source = source;
      source.start();
      LollyAudio.note('effect', path);
    }, function(error) {
      delete LollyAudio.effects[id];
      LollyAudio.report(error);
    });
  },

  lolly_audio_stop_effect__deps: ['$LollyAudio'],
  lolly_audio_stop_effect: function(id) {
    var entry = LollyAudio.effects[id];
    if (!entry) return;
    entry.cancelled = true;
    if (entry.source) entry.source.stop();
    delete LollyAudio.effects[id];
  },

  lolly_audio_stop_all_effects__deps: ['$LollyAudio'],
  lolly_audio_stop_all_effects: function() {
    ++LollyAudio.stopGeneration;
    for (var id in LollyAudio.effects) {
      var entry = LollyAudio.effects[id];
      entry.cancelled = true;
      if (entry.source) entry.source.stop();
    }
    LollyAudio.effects = {};
  },

  lolly_audio_playing_effects__deps: ['$LollyAudio'],
  lolly_audio_playing_effects: function() {
    var count = 0;
    for (var id in LollyAudio.effects)
      if (LollyAudio.effects[id].source) ++count;
    return count;
  },

  lolly_audio_set_suspended__deps: ['$LollyAudio'],
  lolly_audio_set_suspended: function(suspended) {
    var ctx = LollyAudio.ctx;
    LollyAudio.suspendedByPage = !!suspended;
    if (!ctx) return;
    if (suspended) ctx.suspend();
    else ctx.resume();
  },

  // --- storage ------------------------------------------------------------------------------
  // The writable folder lives in IndexedDB (IDBFS). Every change is written through at once;
  // a change that comes while a write is under way is written right after it.
  $LollyStorage__deps: ['$FS'],
  $LollyStorage: {
    busy: false,
    again: false,
    flush: function() {
      if (LollyStorage.busy) {
        LollyStorage.again = true;
        return;
      }
      LollyStorage.busy = true;
      FS.syncfs(false, function(error) {
        LollyStorage.busy = false;
        if (error) console.error('lollylab: cannot keep the settings in this page: ' + error);
        var lab = window.lollyLab;
        if (lab && !error) lab.storageFlushes = (lab.storageFlushes || 0) + 1;
        if (LollyStorage.again) {
          LollyStorage.again = false;
          LollyStorage.flush();
        }
      });
    },
  },

  lolly_web_flush_storage__deps: ['$LollyStorage'],
  lolly_web_flush_storage: function() {
    LollyStorage.flush();
  },

  // --- the page -----------------------------------------------------------------------------
  lolly_web_offer_download__deps: ['$FS'],
  lolly_web_offer_download: function(pathPtr, namePtr) {
    var path = UTF8ToString(pathPtr);
    var name = UTF8ToString(namePtr);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.error('lollylab: the photo ' + path + ' cannot be read back');
      return;
    }
    var blob = new Blob([bytes], {type: 'image/png'});
    var page = window.lollyPage;
    if (page && page.offerDownload) page.offerDownload(blob, name);
  },

  lolly_web_show_message: function(titlePtr, textPtr) {
    var title = UTF8ToString(titlePtr);
    var text = UTF8ToString(textPtr);
    var page = window.lollyPage;
    if (page && page.showMessage) page.showMessage(title, text);
  },

  lolly_web_report_scene: function(namePtr) {
    var lab = window.lollyLab;
    if (lab) lab.scene = UTF8ToString(namePtr);
  },

  lolly_web_report_frame: function(cpuMs, drawCalls) {
    var lab = window.lollyLab;
    if (!lab) return;
    var now = performance.now();
    if (lab.frames === 0) {
      lab.firstFrameMs = now;
      var page = window.lollyPage;
      if (page && page.started) page.started();
    }
    lab.frames++;
    lab.cpuMs.push(cpuMs);
    if (lab.lastFrameAt !== null) lab.intervalsMs.push(now - lab.lastFrameAt);
    if (lab.cpuMs.length > 600) lab.cpuMs.shift();
    if (lab.intervalsMs.length > 600) lab.intervalsMs.shift();
    lab.lastFrameAt = now;
    lab.drawCalls = drawCalls;
  },

  lolly_web_fail: function(textPtr) {
    var text = UTF8ToString(textPtr);
    console.error('lollylab: ' + text);
    var page = window.lollyPage;
    if (page && page.failed) page.failed(text);
  },

  lolly_web_log: function(level, textPtr) {
    var text = 'lollylab: ' + UTF8ToString(textPtr);
    if (level >= 2) console.error(text);
    else console.log(text);
  },

  // Sizes the canvas to the largest 621 x 1104 box that fits the window, with a backing store
  // of device pixels so that the picture is sharp on high-density screens.
  lolly_web_fit_canvas: function(designWidth, designHeight) {
    var canvas = Module['canvas'];
    if (!canvas) return;
    var width = window.innerWidth, height = window.innerHeight;
    var scale = Math.min(width / designWidth, height / designHeight);
    var cssWidth = Math.max(1, Math.floor(designWidth * scale));
    var cssHeight = Math.max(1, Math.floor(designHeight * scale));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    var ratio = Math.min(window.devicePixelRatio || 1, 2);
    var pixelsWide = Math.max(1, Math.round(cssWidth * ratio));
    var pixelsHigh = Math.max(1, Math.round(cssHeight * ratio));
    if (canvas.width !== pixelsWide) canvas.width = pixelsWide;
    if (canvas.height !== pixelsHigh) canvas.height = pixelsHigh;
  },

  lolly_web_timing_waits_for_gpu: function() {
    var lab = window.lollyLab;
    return lab && lab.waitForGpu ? 1 : 0;
  },

  lolly_web_pack_complete: function() {
    var lab = window.lollyLab;
    return lab && lab.packComplete ? 1 : 0;
  },

  lolly_web_canvas_rect: function(rect) {
    var canvas = Module['canvas'];
    if (!canvas) return;
    var box = canvas.getBoundingClientRect();
    HEAPF64[rect >> 3] = box.left;
    HEAPF64[(rect >> 3) + 1] = box.top;
    HEAPF64[(rect >> 3) + 2] = box.width;
    HEAPF64[(rect >> 3) + 3] = box.height;
  },
});
