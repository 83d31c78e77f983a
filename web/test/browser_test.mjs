// Plays the browser build in headless Chromium: the page loads, draws the title and saves; a key
// starts the sound; the save outlives a reload; a save file dropped onto the page is imported;
// the title's Play, Battle Selvane and Versus Mode entries open their modes; walking the title's
// menu to Quit saves and ends the game.
//
// Run through web/test/run, which installs what is missing. The game's printed lines are what
// the test waits for.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The folder scripts/build-web fills: index.html, game.js, game.wasm, game.data.
const serve_dir = path.join(repo, 'build-web');
// Where the screenshot of the running page goes.
const screenshot = path.join(repo, 'build-web-test', 'page.png');
// The save file, in the data folder the browser build keeps in the page's storage.
const save_name = 'vesling_tarnwick.save';
// Frames the game's main loop must have drawn before the page counts as running.
const frames_to_draw = 30;
// The key pressed; any key lets the page start its sound.
const key = 'KeyZ';
// The title takes input this long after it opens (it writes the save first).
const title_ready_ms = 1000;
// A walk over the title's menu from Play: down twice, then up three times, wrapping to Quit.
const walk_to_quit = ['ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowUp', 'ArrowUp'];
// The title's modes: how far down from Play each entry stands, and the trace lines (after their
// time stamps) that show the mode going on: the first follows the title's Accept, each further
// one a press of the key on the screen before.
const modes = [
  {name: 'Play starts a run in the hall', downs: 0,
   events: ['scene Files/Scenes/Level/level_scene']},
  {name: 'Battle Selvane opens the starter decks, then the streak\'s first battle', downs: 3,
   events: ['ui.state starter', 'battle.start /root/Core/Scenes/BattleSelvane/BattleScene']},
  {name: 'Versus Mode opens the draft', downs: 4,
   events: ['scene Files/Scenes/Versus/versus_mode']},
];
// Seconds to wait for each expectation.
const timeout = 60 * 1000;

// The lines the game prints, whole.
const lines = {
  storage_ready: 'web: data folder ready',
  storage_saved: 'web: data folder saved',
  saving: 'saving',
  loading: 'loading',
};

const content_types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves one folder on the loopback address; nothing outside the folder is reachable.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.resolve(root, relative);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const type = content_types[path.extname(file)] ?? 'application/octet-stream';
    response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Users' browsers may live anywhere; VESLING_CHROMIUM names one, else chromium on PATH.
function find_chromium() {
  if (process.env.VESLING_CHROMIUM) return process.env.VESLING_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// Collects the game's printed lines and the page's uncaught errors.
function watch(page) {
  const seen = {lines: [], errors: []};
  page.on('console', (message) => seen.lines.push(message.text()));
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('crash', () => seen.errors.push('the page crashed'));
  return seen;
}

const printed = (seen) => `the game printed:\n${seen.lines.join('\n')}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const timed_out = Symbol('timed out');

// `promise`'s value, or timed_out after `ms`; the timer goes once the promise settles, so it
// never holds the test open.
async function within(ms, promise) {
  let timer;
  const clock = new Promise((resolve) => (timer = setTimeout(() => resolve(timed_out), ms)));
  try {
    return await Promise.race([promise, clock]);
  } finally {
    clearTimeout(timer);
  }
}

// A page stuck inside a frame never answers an evaluate, so every check runs against the clock.
async function wait_for(what, condition, seen) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    assert.deepEqual(
        seen.errors, [], `the page failed while waiting for ${what}; ${printed(seen)}`);
    const met = await within(deadline - Date.now(), condition());
    if (met === true) return;
    if (met === timed_out) break;
    await sleep(100);
  }
  assert.fail(`timed out waiting for ${what}; ${printed(seen)}`);
}

// Waits for a trace line whose event (the line less its time stamp) is `event`, from line index
// `from` on.
async function wait_for_event(event, seen, from) {
  const is_event = (line) => line.replace(/^[0-9.]+ /, '') === event;
  const find = async () => seen.lines.slice(from).some(is_event);
  await wait_for(`the event "${event}"`, find, seen);
}

async function press_keys(page, keys) {
  for (const arrow of keys) {
    await page.keyboard.press(arrow);
    await sleep(100);
  }
}

// Waits for each of `wanted`, in order, from line index `from` on; returns the index after the
// last one.
async function wait_for_lines(wanted, seen, from) {
  for (const line of wanted) {
    let found = -1;
    const find = async () => (found = seen.lines.indexOf(line, from)) >= 0;
    await wait_for(`the line "${line}"`, find, seen);
    from = found + 1;
  }
  return from;
}

const frames_drawn = () => globalThis.Module?.framesDrawn ?? 0;

async function wait_for_frames(page, seen) {
  const enough = async () => (await page.evaluate(frames_drawn)) >= frames_to_draw;
  await wait_for(`${frames_to_draw} frames`, enough, seen);
}

const audio_state = () => globalThis.Module?.SDL2?.audioContext?.state ?? 'none';

async function wait_for_audio(page, state, seen) {
  const reached = async () => (await page.evaluate(audio_state)) === state;
  await wait_for(`the sound to be ${state}`, reached, seen);
}

// The number of colours in the next frame, read right after the game drew it (the browser
// clears a WebGL canvas once it has shown it).
function colours_in_next_frame() {
  return new Promise((resolve) => {
    const after_frame = Module.postMainLoop;
    Module.postMainLoop = () => {
      after_frame();
      Module.postMainLoop = after_frame;
      const copy = document.createElement('canvas');
      copy.width = 192;
      copy.height = 108;
      const context = copy.getContext('2d');
      context.drawImage(Module.canvas, 0, 0, copy.width, copy.height);
      const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      resolve(colours.size);
    };
  });
}

const data_file_exists = (name) => Module.FS.analyzePath(`${Module.dataFolder}/${name}`).exists;

function loading_text() { return document.getElementById('status').textContent; }

// Drops a copy of the data folder's file `name` onto the picture, as a player's file.
function drop_copy_of(name) {
  const bytes = Module.FS.readFile(`${Module.dataFolder}/${name}`);
  const transfer = new DataTransfer();
  transfer.items.add(new File([bytes], name));
  Module.canvas.dispatchEvent(
      new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
}

// No calls home from a machine whose network is closed; WebGL through the software renderer;
// sound waits for the player, as in a browser with its default settings.
function launch_browser() {
  return chromium.launch({
    executablePath: find_chromium(),
    args: [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
    ],
    // Playwright lets pages play sound without a gesture; the page must do without that.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
}

async function play(t) {
  const server = await serve(serve_dir);
  const browser = await launch_browser();
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const page = await browser.newPage({viewport: {width: 1280, height: 720}});
  page.setDefaultTimeout(timeout);
  const seen = watch(page);
  const url = `http://127.0.0.1:${server.address().port}/index.html?trace`;

  // Each step stands on the one before, so after a failure the rest are skipped, not timed out.
  let failed = false;
  const step = (name, body) => t.test(name, async (s) => {
    if (failed) return s.skip('an earlier step failed');
    try {
      await body();
    } catch (error) {
      failed = true;
      throw error;
    }
  });

  await step('a first visit draws the title and keeps a new save', async () => {
    await page.goto(url);
    const wanted = [lines.storage_ready, lines.saving, lines.storage_saved];
    await wait_for_lines(wanted, seen, 0);
    await wait_for_frames(page, seen);
  });

  await step('the first key press starts the sound', async () => {
    assert.equal(await page.evaluate(audio_state), 'suspended');
    await page.focus('#canvas');
    await page.keyboard.press(key);
    await wait_for_audio(page, 'running', seen);
  });

  await step('the page shows the picture', async () => {
    fs.mkdirSync(path.dirname(screenshot), {recursive: true});
    await page.screenshot({path: screenshot});
    assert.equal(await page.evaluate(loading_text), '', 'the loading text is still up');
    const colours = await within(timeout, page.evaluate(colours_in_next_frame));
    assert.notEqual(colours, timed_out, 'no frame was drawn');
    assert.ok(colours >= 2, `the frame is blank (${colours} colour)`);
  });

  await step('the save outlives a reload', async () => {
    const from = seen.lines.length;
    await page.reload();
    await wait_for_lines([lines.storage_ready, lines.loading], seen, from);
    assert.ok(await page.evaluate(data_file_exists, save_name), `${save_name} is gone`);
    await wait_for_frames(page, seen);
  });

  await step('a save file dropped onto the page is imported', async () => {
    const from = seen.lines.length;
    await page.evaluate(drop_copy_of, save_name);
    await wait_for_lines([lines.loading, lines.storage_saved], seen, from);
  });

  const reload_to_title = async () => {
    const from = seen.lines.length;
    await page.reload();
    await wait_for_lines([lines.storage_ready, lines.loading], seen, from);
    await wait_for_frames(page, seen);
  };

  for (const mode of modes) {
    await step(mode.name, async () => {
      await sleep(title_ready_ms);
      const from = seen.lines.length;
      await press_keys(page, Array(mode.downs).fill('ArrowDown'));
      for (const [i, event] of mode.events.entries()) {
        if (i > 0) await sleep(title_ready_ms);  // each screen takes a moment to take input
        await page.keyboard.press(key);
        await wait_for_event(event, seen, from);
      }
      await reload_to_title();
    });
  }

  await step('walking the title menu to Quit saves and ends the game', async () => {
    await sleep(title_ready_ms);
    const from = seen.lines.length;
    await press_keys(page, walk_to_quit);
    await page.keyboard.press(key);
    await wait_for_lines([lines.saving, lines.storage_saved], seen, from);
    await sleep(title_ready_ms);  // the game closes 0.3 s after the save
    const drawn = await page.evaluate(frames_drawn);
    await sleep(title_ready_ms);
    assert.equal(await page.evaluate(frames_drawn), drawn, 'the game still draws after Quit');
  });
}

// A bound on the whole run, for a hang outside the waits above: a few waits' worth.
const whole_run = 6 * timeout;
test(
    'the browser build runs, starts its sound, keeps its save, takes a dropped one, opens its modes and quits',
    {timeout: whole_run}, play);
