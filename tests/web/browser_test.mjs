// The game's web page in a real browser: Debian's Chromium, headless, driven by playwright-core.
// Opens the served page, waits for the title screen, clicks play with the mouse, picks a flavour,
// drags an ice cube into the jug, and checks what a player would see and hear on the way: the
// title's pictures in their own colours, the flavour list, the cube lying in the jug with its
// sound, and not one error in the page. Then opens the eating screen from the address, bites the
// candy with the mouse and takes its photo: "picture.png" offered as a download (read back with
// our own PNG reader: the bitten candy on its background, nothing of the buttons), the
// saved-photo message as a page dialog, and the photo counter still there after a reload. Also
// measures the page's weight, the time to the first frame and the title screen's frame times.
//   node browser_test.mjs PAGE_DIR OUT_DIR NODE_DIR   (NODE_DIR: where playwright-core is installed)
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {serve} from '../../backends/web/serve.mjs';
import {decodePng} from './png.mjs';

const [pageDir, outDir, nodeDir] = process.argv.slice(2);
if (!pageDir || !outDir || !nodeDir) {
  console.error('usage: node browser_test.mjs PAGE_DIR OUT_DIR NODE_DIR');
  process.exit(2);
}
const {chromium} = createRequire(join(nodeDir, 'package.json'))('playwright-core');
mkdirSync(outDir, {recursive: true});

const design = {width: 621, height: 1104};
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

function percentile(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

// The average colour of a square of pixels around (x, y) of a decoded picture (rows top first),
// with the lowest alpha in it: [r, g, b, a].
function averageOf(image, x, y, radius) {
  let r = 0, g = 0, b = 0, n = 0, a = 255;
  for (let row = Math.round(y) - radius; row <= Math.round(y) + radius; ++row)
    for (let column = Math.round(x) - radius; column <= Math.round(x) + radius; ++column) {
      if (row < 0 || row >= image.height || column < 0 || column >= image.width) continue;
      const i = (row * image.width + column) * 4;
      r += image.rgba[i]; g += image.rgba[i + 1]; b += image.rgba[i + 2]; ++n;
      a = Math.min(a, image.rgba[i + 3]);
    }
  return n ? [r / n, g / n, b / n, a] : [0, 0, 0, 0];
}

// Every node of a dump, each with the visible flag of the dump (itself and its ancestors).
function nodes(tree) {
  const all = [];
  (function walk(node) {
    all.push(node);
    for (const child of node.children || []) walk(child);
  })(tree);
  return all;
}
function visiblePictures(tree, picture) {
  return nodes(tree).filter((n) => n.visible && n.picture === picture);
}

const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});

const problems = [];
let exitCode = 1;
try {
  const context = await browser.newContext({viewport: {width: 540, height: 960}, deviceScaleFactor: 1,
                                            hasTouch: true});
  // Every error a page logs, every missing file, failed request and error status goes to `list`.
  function watch(target, list) {
    target.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') list.push(`console error: ${text}`);
      else if (/missing file:/.test(text)) list.push(`console: ${text}`);
    });
    target.on('pageerror', (error) => list.push(`page error: ${error.message}`));
    target.on('requestfailed', (request) => list.push(`request failed: ${request.url()}`));
    target.on('response', (response) => {
      if (response.status() >= 400) list.push(`HTTP ${response.status()}: ${response.url()}`);
    });
  }
  const page = await context.newPage();
  watch(page, problems);

  const opened = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.lollyLab && window.lollyLab.frames > 0 &&
                                   window.lollyLab.scene === 'MainMenu', null, {timeout: 60000});
  const firstFrameMs = await page.evaluate(() => window.lollyLab.firstFrameMs);
  const firstFrameByTest = Date.now() - opened;
  // The game takes touches once the whole pack is in (the title screen plays while it comes).
  await page.waitForFunction(() => window.lollyLab.packComplete, null, {timeout: 60000});
  const {packMs, runtimeMs} = await page.evaluate(() => window.lollyLab);
  console.log(`first frame ${firstFrameMs.toFixed(0)} ms after the page began (game code ready at ` +
              `${runtimeMs.toFixed(0)} ms, the whole pack took ${packMs.toFixed(0)} ms; ` +
              `${firstFrameByTest} ms by the test's clock)`);

  // Where a node of the game is on the page: design units (origin bottom-left) to CSS pixels.
  const canvasBox = await page.locator('#canvas').boundingBox();
  check(Math.abs(canvasBox.width / canvasBox.height - design.width / design.height) < 0.01,
        `canvas keeps the 621 x 1104 shape (${canvasBox.width} x ${canvasBox.height})`);
  const onCanvas = (box, node) => ({
    x: box.x + (node.x / design.width) * box.width,
    y: box.y + ((design.height - node.y) / design.height) * box.height,
    w: ((node.w || 0) / design.width) * box.width,
    h: ((node.h || 0) / design.height) * box.height,
  });
  const onPage = (node) => onCanvas(canvasBox, node);

  // Waits until `screen` runs and the hand-over to it has finished.
  async function settledOn(target, screen) {
    await target.waitForFunction((name) => window.lollyLab.scene === name && !window.lollyLab.inTransition(),
                                 screen, {timeout: 20000});
  }
  // Waits until the running screen's dump satisfies `test`; the last dump either way.
  async function dumpWhen(test, timeoutMs = 10000, target = page) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const tree = await target.evaluate(() => window.lollyLab.dump());
      if (test(tree) || Date.now() > until) return tree;
      await target.waitForTimeout(50);
    }
  }
  // Waits until the game has drawn `count` more frames; whether it did within the time.
  async function framesGoOn(target, count) {
    const from = await target.evaluate(() => window.lollyLab.frames);
    return target.waitForFunction((f) => window.lollyLab.frames >= f, from + count, {timeout: 10000})
        .then(() => true, () => false);
  }

  // A click as a player makes it: the mouse moves there, presses, and lets go a moment later.
  async function tap(point, target = page) {
    await target.mouse.move(point.x, point.y);
    await target.mouse.down();
    await target.waitForTimeout(80);
    await target.mouse.up();
  }

  // The average colour of the middle of a picture from the pack, and of the same part of a
  // screenshot: decoded by the browser itself.
  const colourTools = `
    window.__decode = async (blob) => {
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    window.__average = (image, x0, y0, x1, y1) => {
      let r = 0, g = 0, b = 0, n = 0;
      for (let y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, Math.ceil(y1)); ++y)
        for (let x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, Math.ceil(x1)); ++x) {
          const i = (y * image.width + x) * 4;
          if (image.data[i + 3] < 250) continue;
          r += image.data[i]; g += image.data[i + 1]; b += image.data[i + 2]; ++n;
        }
      return n ? [r / n, g / n, b / n] : null;
    };
    window.__packPicture = async (name) => {
      if (!window.__pack) {
        const index = await (await fetch('pack.json')).json();
        const bytes = await (await fetch('pack.bin?v=' + index.version)).arrayBuffer();
        window.__pack = {index, bytes};
      }
      const entry = window.__pack.index.files.find((f) => f[0] === 'Gfx/' + name);
      if (!entry) return null;
      return window.__decode(new Blob([window.__pack.bytes.slice(entry[1], entry[1] + entry[2])]));
    };`;
  await page.evaluate(colourTools);
  async function pictureColour(name) {
    return page.evaluate(async (picture) => {
      const image = await window.__packPicture(picture);
      if (!image) return null;
      return window.__average(image, image.width * 0.3, image.height * 0.3, image.width * 0.7,
                              image.height * 0.7);
    }, name);
  }
  async function screenshotColour(png, box) {
    return page.evaluate(async ({data, b}) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const image = await window.__decode(new Blob([bytes], {type: 'image/png'}));
      return window.__average(image, b.x - b.w * 0.2, b.y - b.h * 0.2, b.x + b.w * 0.2, b.y + b.h * 0.2);
    }, {data: png.toString('base64'), b: box});
  }
  async function colourCount(png) {
    return page.evaluate(async (data) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const image = await window.__decode(new Blob([bytes], {type: 'image/png'}));
      const seen = new Set();
      for (let i = 0; i < image.data.length; i += 4)
        seen.add((image.data[i] >> 3) << 10 | (image.data[i + 1] >> 3) << 5 | image.data[i + 2] >> 3);
      return seen.size;
    }, png.toString('base64'));
  }
  const distance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
  async function expectPictureShown(png, node, what) {
    const wanted = await pictureColour(node.picture);
    const seen = await screenshotColour(png, onPage(node));
    const ok = wanted && seen && distance(wanted, seen) < 40;
    check(ok, `${what}: ${node.picture} shows in its own colours ` +
              `(picture ${wanted && wanted.map(Math.round)}, page ${seen && seen.map(Math.round)})`);
  }

  // The last screen, opened from the address on a page of its own: two bites with the mouse, then
  // the camera. The photo is offered as the download "picture.png": read back here, it is the
  // screen as it was before the bites, with the background showing through the bites and none of
  // the header's buttons. The saved-photo message comes as a page dialog, the page's Save bar
  // offers the same photo again, and the photo and its counter are still there after a reload.
  async function eatingAndPhoto() {
    const started = Date.now();
    const eater = await context.newPage();
    const eaterProblems = [];
    watch(eater, eaterProblems);
    await eater.goto(url + '?start=Eating&session=flavour=3,shape=2,stick=5,theme=4');
    await eater.waitForFunction(() => window.lollyLab && window.lollyLab.scene === 'Eating' &&
                                      window.lollyLab.frames > 0, null, {timeout: 60000});
    const box = await eater.locator('#canvas').boundingBox();
    const at = (x, y) => onCanvas(box, {x, y});
    const cameraOf = (tree) => nodes(tree).find((n) => (n.children || []).some(
        (c) => c.visible && c.picture === 'E_camera_btn.png'));
    // The end buttons pop up a second after the screen opens; biting starts with them.
    const ready = await dumpWhen((tree) => {
      const camera = cameraOf(tree);
      return camera && camera.enabled && camera.scale >= 1;
    }, 10000, eater);
    const camera = cameraOf(ready);
    check(!!camera && camera.enabled && Math.abs(camera.x - 0.85 * design.width) < 1 &&
          Math.abs(camera.y - 0.94 * design.height) < 1,
          `the eating screen pops up the camera button on the header (${camera && [camera.x, camera.y]})`);
    check(visiblePictures(ready, 'SS_pour_shape2-3.png').length === 1 &&
          visiblePictures(ready, 'DS_theme_bg4.jpg').length === 1,
          'the address opens the eating screen with star candy 2 of flavour 3 on theme 4');
    const beforePng = await eater.screenshot({path: join(outDir, 'eating.png')});
    const before = decodePng(beforePng);

    const bites = [{x: 310.5, y: 618}, {x: 205, y: 648}];
    const untouched = [{x: 420, y: 650, what: 'the candy\'s right arm'},
                       {x: 310.5, y: 520, what: 'the candy\'s lower half'},
                       {x: 310.5, y: 300, what: 'the stick'}];
    for (const bite of bites) await tap(at(bite.x, bite.y), eater);
    const biteSounds = () => eater.evaluate(
        () => window.lollyLab.effects.filter((e) => e.endsWith('Sounds/bite.wav')).length);
    await eater.waitForFunction(() => window.lollyLab.effects.filter(
        (e) => e.endsWith('Sounds/bite.wav')).length >= 2, null, {timeout: 5000}).catch(() => {});
    check(await biteSounds() === 2, `each click on the candy bites with its crunch (${await biteSounds()})`);

    const [flushes, framesBefore] = await eater.evaluate(
        () => [window.lollyLab.storageFlushes, window.lollyLab.frames]);
    const offered = eater.waitForEvent('download', {timeout: 10000});
    await tap(at(camera.x, camera.y), eater);
    const download = await offered.catch(() => null);
    // The frame that draws, reads back, encodes and stores the photo is the longest.
    const photoFrameMs = await eater.evaluate(
        (from) => Math.max(0, ...window.lollyLab.cpuMs.slice(-(window.lollyLab.frames - from))), framesBefore);
    check(!!download && download.suggestedFilename() === 'picture.png',
          `the camera offers the photo as a download named picture.png (${download && download.suggestedFilename()})`);
    const bytes = download ? readFileSync(await download.path()) : Buffer.alloc(0);
    let photo = null;
    try {
      photo = decodePng(bytes);
    } catch (error) {
      check(false, `the photo is a PNG (${error.message})`);
    }
    if (photo) {
      writeFileSync(join(outDir, 'photo.png'), bytes);
      check(photo.width === design.width && photo.height === design.height,
            `the photo is a whole screen, 621 x 1104 (${photo.width} x ${photo.height})`);
      // The theme picture is as big as the screen: its colours where the photo is looked at.
      const spots = [...bites, ...untouched, camera];
      const grounds = await page.evaluate(async (points) => {
        const image = await window.__packPicture('DS_theme_bg4.jpg');
        return points.map(([px, py]) => image && window.__average(image, px - 4, py - 4, px + 5, py + 5));
      }, spots.map((p) => [Math.round(p.x), Math.round(design.height - p.y)]));
      const background = (x, y) => grounds[spots.findIndex((p) => p.x === x && p.y === y)];
      const inPhoto = (x, y) => averageOf(photo, x, design.height - y, 4);
      const onScreen = (x, y) => {
        const p = at(x, y);
        return averageOf(before, p.x, p.y, 4);
      };
      const shown = (colour) => colour.slice(0, 3).map(Math.round).join(',');
      for (const bite of bites) {
        const [seen, ground, candy] = [inPhoto(bite.x, bite.y), background(bite.x, bite.y),
                                       onScreen(bite.x, bite.y)];
        check(seen[3] === 255 && ground && distance(seen.slice(0, 3), ground) < 30 &&
              distance(candy.slice(0, 3), ground) > 50,
              `the photo shows the background through the bite at (${bite.x}, ${bite.y}): photo ` +
              `${shown(seen)}, background ${ground && shown(ground)}, candy before it ${shown(candy)}`);
      }
      for (const spot of untouched) {
        const [seen, screen, ground] = [inPhoto(spot.x, spot.y), onScreen(spot.x, spot.y),
                                        background(spot.x, spot.y)];
        check(seen[3] === 255 && distance(seen.slice(0, 3), screen.slice(0, 3)) < 30 &&
              ground && distance(seen.slice(0, 3), ground) > 50,
              `the photo shows ${spot.what} as the screen did: photo ${shown(seen)}, screen ` +
              `${shown(screen)}, background ${ground && shown(ground)}`);
      }
      const [underButton, ground, button] = [inPhoto(camera.x, camera.y),
                                              background(camera.x, camera.y),
                                              onScreen(camera.x, camera.y)];
      check(ground && distance(underButton.slice(0, 3), ground) < 30 &&
            distance(button.slice(0, 3), ground) > 50,
            `the header's buttons are not in the photo: photo ${shown(underButton)} under the ` +
            `camera button, background ${ground && shown(ground)}, button ${shown(button)}`);
    }

    const dialogShown = await eater.waitForFunction(() => document.getElementById('message').open,
                                                    null, {timeout: 5000}).then(() => true, () => false);
    const message = await eater.evaluate(() => [document.getElementById('message-title').textContent,
                                                document.getElementById('message-text').textContent]);
    check(dialogShown && message[0] === 'Tovalin' && message[1] === 'Your Photo Has Been Saved!!',
          `the page says so in a dialog: "${message[0]}" "${message[1]}"`);
    await eater.screenshot({path: join(outDir, 'photo-saved.png')});
    await tap(await eater.locator('#message button').boundingBox().then(
        (b) => ({x: b.x + b.width / 2, y: b.y + b.height / 2})), eater);
    check(await eater.evaluate(() => !document.getElementById('message').open), 'OK closes the dialog');
    // Where the browser held the download back, the player saves the photo from the page's bar.
    const again = eater.waitForEvent('download', {timeout: 5000});
    const save = await eater.locator('#photo-link').boundingBox();
    if (save) await tap({x: save.x + save.width / 2, y: save.y + save.height / 2}, eater);
    const saved = await again.catch(() => null);
    const savedBytes = saved ? readFileSync(await saved.path()) : null;
    check(!!save && !!savedBytes && saved.suggestedFilename() === 'picture.png' && savedBytes.equals(bytes),
          'the page\'s Save bar offers the same photo again');

    const counted = await eater.waitForFunction(
        (from) => window.lollyLab.settings().photono === 1 && window.lollyLab.storageFlushes >= from + 2,
        flushes, {timeout: 5000}).then(() => true, () => false);
    check(counted, `the photo is counted and kept (photono ${JSON.stringify(await eater.evaluate(
        () => window.lollyLab.settings().photono))})`);
    await eater.reload();
    await eater.waitForFunction(() => window.lollyLab && window.lollyLab.scene === 'Eating' &&
                                      window.lollyLab.frames > 0, null, {timeout: 60000});
    const stored = await eater.evaluate(() => window.lollyLab.settings());
    check(stored.photono === 1 && stored.isSecondTimePlay === true,
          `after a reload the game still counts one photo (${JSON.stringify(stored)})`);
    // The photo itself is in the page's IndexedDB, where the page's file system keeps /data.
    const kept = await eater.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/data');
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/picture.png');
        get.onerror = () => resolve(null);
        get.onsuccess = () => {
          const contents = get.result && get.result.contents;
          if (!contents) return resolve(null);
          crypto.subtle.digest('SHA-256', contents).then((digest) => resolve(
              Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('')));
        };
      };
    }));
    check(kept === createHash('sha256').update(bytes).digest('hex'), 'and the page keeps the photo itself');
    await eater.waitForTimeout(200);
    check(eaterProblems.length === 0,
          `the eating page logged no error${eaterProblems.length ? ': ' + eaterProblems.join('; ') : ''}`);
    await eater.close();
    const ms = Date.now() - started;
    console.log(`eating screen and photo: ${ms} ms, the photo's frame ${photoFrameMs.toFixed(1)} ms`);
    return {ms, photoFrameMs};
  }

  // The title screen, once it has animated in (2.5 s).
  await page.waitForTimeout(Math.max(0, 3000 - (Date.now() - opened - firstFrameMs)));
  const titleFrames = await page.evaluate(() => window.lollyLab.frames);
  await page.waitForTimeout(2000);
  const frameTimes = await page.evaluate((from) => {
    const lab = window.lollyLab;
    const count = lab.frames - from;
    return {cpuMs: lab.cpuMs.slice(-count), intervalsMs: lab.intervalsMs.slice(-count)};
  }, titleFrames);
  const titleStats = await page.evaluate(() => window.lollyLab.stats());
  console.log(`title screen, ${titleStats}`);
  // Then the same with every frame waiting for the GPU side (SwiftShader here) to finish drawing.
  const gpuFrom = await page.evaluate(() => {
    window.lollyLab.waitForGpu = true;
    return window.lollyLab.frames;
  });
  await page.waitForTimeout(1500);
  const gpuFrameMs = await page.evaluate((from) => {
    const lab = window.lollyLab;
    lab.waitForGpu = false;
    return lab.cpuMs.slice(-(lab.frames - from));
  }, gpuFrom);
  const titlePng = await page.screenshot({path: join(outDir, 'title.png')});
  const title = await page.evaluate(() => window.lollyLab.dump());
  const playButton = visiblePictures(title, 'MM_play_btn.png')[0];
  check(!!playButton, 'the title screen shows the play button');
  for (const picture of ['MM_logo_ribn.png', 'MM_candy1.png', 'MM_play_btn.png', 'MM_music_on.png']) {
    const node = visiblePictures(title, picture)[0];
    if (node) await expectPictureShown(titlePng, node, 'title');
    else check(false, `the title screen shows ${picture}`);
  }
  const titleColours = await colourCount(titlePng);
  check(titleColours > 1500, `the title is drawn in many colours (${titleColours})`);
  const music = await page.evaluate(() => window.lollyLab.music);
  check(/^\/assets\/Sounds\/.+\.mp3$/.test(music || ''), `the title screen plays its music (${music})`);

  // Music off, with a click; the page keeps the setting in IndexedDB, so after a reload the
  // title screen comes back silent with the music button showing off.
  const musicOn = visiblePictures(title, 'MM_music_on.png')[0];
  await tap(onPage(musicOn));
  await page.waitForFunction(() => window.lollyLab.storageFlushes > 0, null, {timeout: 10000});
  check(await page.evaluate(() => window.lollyLab.music) === null, 'the music button stops the music');
  await page.reload();
  await page.waitForFunction(() => window.lollyLab && window.lollyLab.scene === 'MainMenu' &&
                                   window.lollyLab.frames > 0 && window.lollyLab.packComplete,
                             null, {timeout: 60000});
  await page.evaluate(colourTools);
  let musicOff = [];
  for (let tries = 0; tries < 50 && musicOff.length === 0; ++tries) {
    await page.waitForTimeout(100);
    musicOff = visiblePictures(await page.evaluate(() => window.lollyLab.dump()), 'MM_music_off.png');
  }
  check(musicOff.length === 1, 'after a reload the music button still shows off');
  check(await page.evaluate(() => window.lollyLab.music) === null, 'after a reload the title stays silent');
  await page.waitForTimeout(2500);

  // Play, with the mouse: a press and a release on the button.
  await tap(onPage(playButton));
  await settledOn(page, 'SelectFlavour');
  await page.waitForTimeout(300);
  const flavourPng = await page.screenshot({path: join(outDir, 'flavours.png')});
  const flavours = await page.evaluate(() => window.lollyLab.dump());
  const shownFlavours = [];
  for (let k = 1; k <= 16; ++k) {
    const node = visiblePictures(flavours, `SF_flavour${k}.png`)[0];
    if (node && node.y > 110 && node.y < 110 + 0.69 * design.height) shownFlavours.push(node);
  }
  check(shownFlavours.length >= 4, `the flavour list shows flavours (${shownFlavours.length} in view)`);
  if (shownFlavours[0]) await expectPictureShown(flavourPng, shownFlavours[0], 'flavour list');
  const tray = visiblePictures(flavours, 'SF_multi-flavours_tray.png')[0];
  check(!!tray, 'the flavours sit on their trays');

  // Pick the first flavour, this time with a finger.
  const flavourOne = onPage(shownFlavours[0]);
  await page.touchscreen.tap(flavourOne.x, flavourOne.y);
  await settledOn(page, 'Grinding');
  const mixing = await page.evaluate(() => window.lollyLab.dump());
  const jug = visiblePictures(mixing, 'G_jug.png')[0];
  const bowl = visiblePictures(mixing, 'G_ice_cubes_bowl.png')[0];
  const fruit = visiblePictures(mixing, 'G_fruits_in_jug1.png')[0];
  check(!!jug && !!bowl, 'the mixing screen shows the jug and the ice bowl');
  check(!!fruit, 'the jug holds the fruit of flavour 1');

  // Drag one ice cube from the bowl up over the jug, with the mouse held down all the way.
  const cubesBefore = visiblePictures(mixing, 'G_ice_cube.png').length;
  const from = onPage(bowl);
  const to = onPage({x: jug.x, y: jug.y + 0.75 * jug.h, w: 0, h: 0});
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.waitForTimeout(100);
  const dragging = visiblePictures(await page.evaluate(() => window.lollyLab.dump()), 'G_ice_cube.png');
  check(dragging.length === cubesBefore + 1, 'pressing on the bowl picks up an ice cube');
  await page.mouse.move(to.x, to.y, {steps: 25});
  await page.mouse.up();
  // The cube flies into the jug and shows there a second later, when the dragged one is gone.
  const cubesInJug = (tree) => visiblePictures(tree, 'G_ice_cube.png').filter((n) =>
      Math.abs(n.x - jug.x) < jug.w / 2 && Math.abs(n.y - jug.y) < jug.h / 2 && n.scale > 0.5);
  const filled = await dumpWhen((tree) => cubesInJug(tree).length > 0 &&
                                          visiblePictures(tree, 'G_ice_cube.png').length === cubesBefore + 1);
  await page.waitForTimeout(500);
  const jugPng = await page.screenshot({path: join(outDir, 'jug.png')});
  const heapBytes = await page.evaluate(() => window.lollyLab.heapBytes());
  const inJug = cubesInJug(filled);
  check(inJug.length === 1, `one ice cube lies in the jug (${inJug.length})`);
  const effects = await page.evaluate(() => window.lollyLab.effects);
  check(effects.some((e) => e.endsWith('Sounds/cubeDrop.mp3')), 'the cube lands with its sound');
  check(await page.evaluate(() => window.lollyLab.audioState()) === 'running',
        'the first touches let the page sound');
  if (inJug[0]) await expectPictureShown(jugPng, inJug[0], 'jug');

  // The page hidden (another tab, the tablet's home button): the game stops and its sound is
  // held; shown again, it goes on where it was.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                        get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const framesHidden = await page.evaluate(() => window.lollyLab.frames);
  await page.waitForTimeout(500);
  check(await page.evaluate(() => window.lollyLab.frames) === framesHidden,
        'while the page is hidden the game draws no frame');
  check(await page.evaluate(() => window.lollyLab.audioState()) === 'suspended',
        'and its sound is held');
  await setHidden(false);
  check(await framesGoOn(page, 10), 'shown again, the game goes on drawing');
  check(await page.evaluate(() => window.lollyLab.scene) === 'Grinding', 'and it is still on the mixing screen');
  check(await page.evaluate(() => window.lollyLab.audioState()) === 'running', 'with its sound');

  // The browser takes the WebGL context away and gives it back: the pictures come back too.
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextlost', () => { window.__lost = true; });
    window.__loseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.__loseContext.loseContext();
  });
  // The browser tells the page of the loss a moment later.
  await page.waitForFunction(() => window.__lost, null, {timeout: 10000});
  await page.waitForTimeout(100);
  const framesLost = await page.evaluate(() => window.lollyLab.frames);
  await page.waitForTimeout(300);
  check(await page.evaluate(() => window.lollyLab.frames) === framesLost,
        'without a WebGL context the game draws nothing');
  await page.evaluate(() => window.__loseContext.restoreContext());
  check(await framesGoOn(page, 10), 'with the context back the game draws again');
  const restoredPng = await page.screenshot({path: join(outDir, 'restored.png')});
  await expectPictureShown(restoredPng, inJug[0] || jug, 'after the context came back');

  // A laptop's landscape window: the game stands in the middle at its own shape, full height.
  await page.setViewportSize({width: 1280, height: 720});
  await page.waitForTimeout(300);
  const wide = await page.locator('#canvas').boundingBox();
  check(Math.abs(wide.height - 720) <= 1 && Math.abs(wide.width - 720 * design.width / design.height) <= 1 &&
        Math.abs(wide.x + wide.width / 2 - 640) <= 1,
        `in a landscape window the canvas is fitted and centred (${wide.width} x ${wide.height} at ${wide.x})`);
  const shot = await page.screenshot({path: join(outDir, 'landscape.png')});
  const stillThere = await screenshotColour(shot, {x: wide.x + wide.width / 2, y: wide.y + wide.height / 2,
                                                    w: wide.width, h: wide.height});
  check(!!stillThere, 'the game is still drawn after the window changed shape');

  // The address starts any screen, as the runner's options do; a wrong one is told, not ignored.
  const second = await context.newPage();
  const secondErrors = [];
  second.on('console', (message) => {
    if (message.type() === 'error' || /missing file:/.test(message.text())) secondErrors.push(message.text());
  });
  second.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  // On a slower line the title screen comes first and plays while the other screens' pictures
  // are still on their way; until they are all in, a touch does nothing.
  const line = await context.newCDPSession(second);
  await line.send('Network.enable');
  await line.send('Network.emulateNetworkConditions',
                  {offline: false, latency: 20, downloadThroughput: 16e6 / 8, uploadThroughput: 1e6});
  await second.goto(url);
  await second.waitForFunction(() => window.lollyLab && window.lollyLab.frames > 0, null, {timeout: 60000});
  await second.waitForTimeout(3000);
  const early = await second.evaluate(() => window.lollyLab.packComplete);
  const earlyPlay = onPage({x: playButton.x, y: playButton.y, w: 0, h: 0});
  await second.mouse.move(earlyPlay.x, earlyPlay.y);
  await second.mouse.down();
  await second.mouse.up();
  await second.waitForTimeout(700);
  check(!early && await second.evaluate(() => window.lollyLab.scene) === 'MainMenu',
        'on a slow line the title plays before the whole pack is in, and play waits for it');
  await second.waitForFunction(() => window.lollyLab.packComplete, null, {timeout: 60000});
  await line.send('Network.emulateNetworkConditions',
                  {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});

  await second.goto(url + '?start=Grinding&session=flavour=3');
  await second.waitForFunction(() => window.lollyLab && window.lollyLab.scene === 'Grinding' &&
                                     window.lollyLab.frames > 0 && window.lollyLab.packComplete,
                               null, {timeout: 60000});
  await settledOn(second, 'Grinding');
  check(visiblePictures(await second.evaluate(() => window.lollyLab.dump()), 'G_fruits_in_jug3.png').length === 1,
        '?start=Grinding&session=flavour=3 opens the mixing screen with flavour 3 in the jug');
  check(secondErrors.length === 0, `the started screen logged no error ${secondErrors.join('; ')}`);
  await second.goto(url + '?start=Nowhere');
  const told = await second.waitForFunction(
      () => /no screen Nowhere/.test(document.getElementById('status').textContent), null,
      {timeout: 20000}).then(() => true, () => false);
  check(told && secondErrors.some((e) => /no screen Nowhere/.test(e)),
        '?start=Nowhere says on the page and in the console that there is no such screen');
  await second.close();

  const eating = await eatingAndPhoto();

  await page.waitForTimeout(200);
  check(problems.length === 0, `the page logged no error${problems.length ? ': ' + problems.join('; ') : ''}`);

  const size = (name) => statSync(join(pageDir, name)).size;
  const metrics = {
    wasmBytes: size('index.wasm'),
    jsBytes: size('index.js'),
    htmlBytes: size('index.html'),
    packBytes: size('pack.bin') + size('pack.json'),
    firstFrameMs: Math.round(firstFrameMs),
    packLoadMs: Math.round(packMs),
    runtimeReadyMs: Math.round(runtimeMs),
    heapBytesAtJug: heapBytes,
    titleFrames: frameTimes.cpuMs.length,
    titleCpuMsP50: +percentile(frameTimes.cpuMs, 50).toFixed(2),
    titleCpuMsP99: +percentile(frameTimes.cpuMs, 99).toFixed(2),
    titleFrameWithGpuMsP50: +percentile(gpuFrameMs, 50).toFixed(2),
    titleFrameWithGpuMsP99: +percentile(gpuFrameMs, 99).toFixed(2),
    titleFrameIntervalMsP50: +percentile(frameTimes.intervalsMs, 50).toFixed(2),
    titleFrameIntervalMsP99: +percentile(frameTimes.intervalsMs, 99).toFixed(2),
    eatingAndPhotoMs: eating.ms,
    photoFrameCpuMs: +eating.photoFrameMs.toFixed(2),
  };
  writeFileSync(join(outDir, 'metrics.json'), JSON.stringify(metrics, null, 2) + '\n');
  console.log(`web page: wasm ${(metrics.wasmBytes / 1048576).toFixed(2)} MiB, js ` +
              `${(metrics.jsBytes / 1024).toFixed(0)} KiB, pack ${(metrics.packBytes / 1048576).toFixed(1)} MiB; ` +
              `first frame ${metrics.firstFrameMs} ms; title frame cpu p50 ${metrics.titleCpuMsP50} ms ` +
              `p99 ${metrics.titleCpuMsP99} ms (with the GPU side's drawing p50 ${metrics.titleFrameWithGpuMsP50} ` +
              `p99 ${metrics.titleFrameWithGpuMsP99} ms), frame interval p50 ${metrics.titleFrameIntervalMsP50} ms ` +
              `p99 ${metrics.titleFrameIntervalMsP99} ms over ${metrics.titleFrames} frames; ` +
              `heap ${(heapBytes / 1048576).toFixed(0)} MiB at the jug`);
  exitCode = failures.length === 0 ? 0 : 1;
} catch (error) {
  failures.push(String(error));
  console.error(`FAIL ${error.stack || error}`);
  if (problems.length) console.error(`page problems: ${problems.join('; ')}`);
} finally {
  await browser.close();
  server.close();
}
console.log(exitCode === 0 ? 'browser test: passed' : `browser test: ${failures.length} check(s) failed`);
process.exit(exitCode);
