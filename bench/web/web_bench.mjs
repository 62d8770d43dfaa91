// Figures of the web build in Debian's headless Chromium as a phone: what the page transfers, the
// size of its code, load to first frame (cold and warm), and frame time during a three-wave clearing
// against a WebGL page that only clears and presents, in the same run.
//
//   node bench/web/web_bench.mjs [ROOT] [--clearing]   (ROOT: the built page, build/web by default;
//                                                     --clearing: only the frame times)
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { serve } from '../../web/server.mjs';
import {
  Finger,
  canvasRect,
  kPhone,
  launch,
  plantPrefs,
  playScene,
  state,
  waitForFrames,
  withGameClosed,
} from '../../web/test/phone.mjs';
import { fingerForMainCell, slotWorld, trayWorld, worldToCss } from '../../web/test/geometry.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv.slice(2).find((a) => !a.startsWith('--')) ?? path.join(here, '..', '..', 'build', 'web'));
const kRuns = 5;
const kFrameRuns = 3;
// --clearing: only the frame times of the clearing and of the minimal page.
const clearingOnly = process.argv.includes('--clearing');
const kWholeRunMs = 600000;

setTimeout(() => {
  console.error(`the benchmark did not finish in ${kWholeRunMs / 1000} s`);
  process.exit(1);
}, kWholeRunMs).unref();

// Times every animation-frame callback, and within it the time spent in WebGL's calls (by name), and
// notes when the page first reports a frame drawn.
const kFrameProbe = () => {
  const raf = window.requestAnimationFrame.bind(window);
  window.__probe = { work: [], gl: [], at: [], calls: {}, recording: false, firstFrameAt: null };
  let inGl = 0;
  const gl = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(gl)) {
    const d = Object.getOwnPropertyDescriptor(gl, name);
    if (typeof d.value !== 'function' || name === 'constructor') continue;
    const f = d.value;
    gl[name] = function (...args) {
      const p = window.__probe;
      if (!p.recording) return f.apply(this, args);
      const start = performance.now();
      try {
        return f.apply(this, args);
      } finally {
        const spent = performance.now() - start;
        inGl += spent;
        const c = (p.calls[name] ??= { count: 0, ms: 0 });
        c.count += 1;
        c.ms += spent;
      }
    };
  }
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      inGl = 0;
      try {
        callback(t);
      } finally {
        const p = window.__probe;
        if (p.recording) {
          p.work.push(performance.now() - start);
          p.gl.push(inGl);
          p.at.push(start);
        }
        if (p.firstFrameAt === null && window.zuboDebug && window.zuboDebug.frames() > 0) p.firstFrameAt = performance.now();
      }
    });
};

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (v) => `${v.toFixed(1)} ms`;
const gzipSize = (buf) => gzipSync(buf, { level: 9 }).length;
const brotliSize = (buf) => brotliCompressSync(buf, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

function percentile(values, p) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function median(values) {
  return percentile(values, 50);
}

// The file a URL of ours names, and what it weighs gzip'd: the build's own .gz when it has one.
function gzipOfServed(urlPath) {
  const file = path.join(root, decodeURIComponent(urlPath.replace(/^\//, '') || 'index.html'));
  if (!file.startsWith(root + path.sep) || !existsSync(file) || !statSync(file).isFile()) return null;
  const raw = readFileSync(file);
  return { raw: raw.length, gzip: existsSync(file + '.gz') ? statSync(file + '.gz').size : gzipSize(raw) };
}

async function newPhone(browser) {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(kFrameProbe);
  const page = await context.newPage();
  page.setDefaultTimeout(60000);
  return { context, page };
}

async function firstFrameMs(page, url) {
  await page.goto(url, { waitUntil: 'commit', timeout: 60000 });
  await waitForFrames(page, 1, 60000);
  await page.waitForFunction(() => window.__probe.firstFrameAt !== null, null, { timeout: 10000 });
  return page.evaluate(() => window.__probe.firstFrameAt);
}

async function transfer(browser, url) {
  const { context, page } = await newPhone(browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const requests = new Map();
  let wire = 0;
  cdp.on('Network.responseReceived', (e) => requests.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => {
    wire += e.encodedDataLength;
  });
  await firstFrameMs(page, url);
  // What the page fetches after its first frame (the rest of the pictures, the service worker's
  // copies) counts too: give it a few quiet seconds.
  await page.waitForLoadState('networkidle', { timeout: 30000 }).catch(() => {});
  await page.waitForTimeout(2000);
  const files = new Map();
  for (const u of requests.values()) {
    const { pathname, origin } = new URL(u);
    if (origin + '/' !== new URL(url).origin + '/') continue;
    const size = gzipOfServed(pathname);
    if (size) files.set(pathname, size);
  }
  await context.close();
  return { files, wire };
}

function codeSizes() {
  const code = readdirSync(root).filter((f) => f.endsWith('.wasm') || f.endsWith('.js'));
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const f of code) {
    if (f === 'sw.js') continue;
    const buf = readFileSync(path.join(root, f));
    raw += buf.length;
    gzip += gzipSize(buf);
    brotli += brotliSize(buf);
  }
  return { code, raw, gzip, brotli };
}

async function loadTimes(browser, url) {
  const cold = [];
  for (let i = 0; i < kRuns; ++i) {
    const { context, page } = await newPhone(browser);
    cold.push(await firstFrameMs(page, url));
    await context.close();
  }
  const slow = [];
  for (let i = 0; i < 3; ++i) {
    const { context, page } = await newPhone(browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: 100,
      downloadThroughput: 10e6 / 8,
      uploadThroughput: 10e6 / 8,
    });
    slow.push(await firstFrameMs(page, url));
    await context.close();
  }
  const { context, page } = await newPhone(browser);
  await firstFrameMs(page, url);
  await page.waitForTimeout(2000);
  const warm = [];
  for (let i = 0; i < kRuns; ++i) warm.push(await firstFrameMs(page, url));
  await context.close();
  return { cold, slow, warm };
}

// The board of the native benchmark's three-wave placement: the 4 dropped on (0, 2) clears column 0,
// then row 1, then column 2.
function threeWaveGame() {
  const filled = { '0,0': 3, '0,1': 3, '1,1': 6, '2,1': 4, '2,3': 6, '2,4': 4 };
  const slots = [];
  for (let x = 0; x < 5; ++x)
    for (let y = 0; y < 5; ++y) {
      const v = filled[`${x},${y}`];
      slots.push({ IsFilledByCell: v !== undefined, position: { x, y }, value: v ?? 0 });
    }
  const shape = (index, value) =>
    JSON.stringify({ _cells: [{ position: { x: 0, y: 0 }, value }], filledOnBoard: false, index, rotationAngle: 0 });
  return {
    KEY_BOARD_INFO: JSON.stringify({ boardSize: { x: 5, y: 5 }, _cellInfo1DList: slots }),
    KEY_SHAPE_INFO_1: shape(0, 4),
    KEY_SHAPE_INFO_2: shape(1, 1),
    KEY_SHAPE_INFO_3: shape(2, 1),
  };
}

async function recordFrames(page, seconds) {
  await page.evaluate(() => {
    Object.assign(window.__probe, { work: [], gl: [], at: [], calls: {}, recording: true });
  });
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => {
    window.__probe.recording = false;
    const { work, gl, at, calls } = window.__probe;
    return { work, gl, calls, gaps: at.slice(1).map((t, i) => t - at[i]) };
  });
}

function frameLine(name, { work, gaps, gl }) {
  return `${name}: ${work.length} frames, work median ${ms(median(work))}, p95 ${ms(percentile(work, 95))}, max ${ms(Math.max(...work))}, of it in WebGL's calls median ${ms(median(gl))}; frame interval median ${ms(median(gaps))}, p95 ${ms(percentile(gaps, 95))}`;
}

// The WebGL calls that took most of a recording, per frame.
function callsLine({ work, calls }) {
  const top = Object.entries(calls)
    .sort((a, b) => b[1].ms - a[1].ms)
    .slice(0, 6)
    .map(([name, c]) => `${name} ${ms(c.ms / work.length)} (${(c.count / work.length).toFixed(0)}x)`);
  return `    per frame: ${top.join(', ')}`;
}

// One figure over alternating runs: its median, with the smallest and the largest.
function spread(name, values) {
  return `${name}: median ${ms(median(values))} (min ${ms(Math.min(...values))}, max ${ms(Math.max(...values))}; ${values.map((v) => v.toFixed(1)).join(', ')})`;
}

async function threeWave(browser, url) {
  const { context, page: first } = await newPhone(browser);
  // A visit that leaves a store behind, then the three-wave game planted in it while no game runs.
  await firstFrameMs(first, url);
  await first.waitForTimeout(1500);
  const { page, result: planted } = await withGameClosed(first, url, (blank) =>
    plantPrefs(blank, { ...threeWaveGame(), KEY_FIRST_OPEN: 1, KEY_USED_NEW_SAVE_DATA_SYSTEM: 1 }),
  );
  if (planted === null) {
    await context.close();
    return { error: "no preferences.json in the page's IndexedDB to plant the game in" };
  }
  await page.goto(url, { waitUntil: 'commit' });
  await waitForFrames(page, 1);
  const s = await playScene(page, await Finger.on(page));
  const set = s.board._cellInfo1DList.filter((c) => c.IsFilledByCell).length;
  if (set !== 6 || s.trays?.[0]?._cells?.[0]?.value !== 4) {
    await context.close();
    return { error: `the planted game did not come back (${set} filled slots, tray 1 ${JSON.stringify(s.trays?.[0])})` };
  }
  const idle = await recordFrames(page, 1);
  const finger = await Finger.on(page);
  const rect = await canvasRect(page);
  const cells = s.trays[0]._cells;
  const recording = recordFrames(page, 4);
  await finger.drag(worldToCss(rect, trayWorld(1)), worldToCss(rect, fingerForMainCell(slotWorld(0, 2), cells)), {
    steps: 10,
    holdMs: 150,
  });
  const clearing = await recording;
  clearing.canvas = await page.evaluate(() => `${document.querySelector('canvas').width} x ${document.querySelector('canvas').height}`);
  const after = await state(page);
  await context.close();
  return { idle, clearing, score: after.score, left: after.board._cellInfo1DList.filter((c) => c.IsFilledByCell).length };
}

// The longest frame on the home screen from when it first shows until Play is tapped `afterMs` later
// (the pictures and sounds made ahead cost these frames), and the longest between the tap and the
// board taking touch (what is left to paint costs that one).
async function enterPlay(browser, url, afterMs) {
  const { context, page: first } = await newPhone(browser);
  await firstFrameMs(first, url);
  await first.waitForTimeout(1500);
  const { page } = await withGameClosed(first, url, (blank) => plantPrefs(blank, { KEY_FIRST_OPEN: 1, KEY_FIRST_OPEN_ROTATE: 1 }));
  await page.goto(url, { waitUntil: 'commit' });
  await waitForFrames(page, 1);
  await page.waitForFunction(() => JSON.parse(window.zuboDebug.state())?.sceneName === 'Home', null, { timeout: 30000 });
  const take = () =>
    page.evaluate(() => {
      const work = window.__probe.work;
      window.__probe.work = [];
      window.__probe.recording = true;
      return work;
    });
  await take();
  await page.waitForTimeout(afterMs);
  const home = await take();
  await playScene(page, await Finger.on(page));
  const entering = await take();
  await context.close();
  return { home: home.length ? Math.max(...home) : 0, entering: Math.max(...entering) };
}

async function minimal(browser, url) {
  const { context, page } = await newPhone(browser);
  await firstFrameMs(page, url);
  await page.waitForTimeout(500);
  const frames = await recordFrames(page, 4);
  frames.canvas = await page.evaluate(() => `${document.querySelector('canvas').width} x ${document.querySelector('canvas').height}`);
  await context.close();
  return frames;
}

// The game's clearing and the minimal page, run by turns on the same canvas size, so that a machine
// busy for a while weighs on both alike.
async function frameTimes(browser, url, minimalUrl) {
  const runs = { clearing: [], idle: [], floor: [] };
  for (let i = 0; i < kFrameRuns; ++i) {
    const game = await threeWave(browser, url).catch((e) => ({ error: e.message }));
    if (game.error) {
      console.log(`three-wave clearing: not measured: ${game.error}`);
      return;
    }
    const floor = await minimal(browser, minimalUrl);
    runs.clearing.push(game);
    runs.floor.push(floor);
    console.log(frameLine(`run ${i + 1}: page at rest`, game.idle));
    console.log(frameLine(`run ${i + 1}: page (${game.clearing.canvas}), three-wave clearing (score ${game.score}, ${game.left} slots left)`, game.clearing));
    console.log(callsLine(game.clearing));
    console.log(frameLine(`run ${i + 1}: minimal WebGL page (${floor.canvas}), clear and present`, floor));
  }
  const of = (list, figure) => list.map((r) => figure(r));
  console.log(`over ${kFrameRuns} alternating runs, each run's median (p95) per frame:`);
  console.log(spread('  three-wave clearing, work', of(runs.clearing, (g) => median(g.clearing.work))));
  console.log(spread('  three-wave clearing, work p95', of(runs.clearing, (g) => percentile(g.clearing.work, 95))));
  console.log(spread("  three-wave clearing, in WebGL's calls", of(runs.clearing, (g) => median(g.clearing.gl))));
  console.log(spread('  page at rest, work', of(runs.clearing, (g) => median(g.idle.work))));
  console.log(spread('  minimal page, work', of(runs.floor, (f) => median(f.work))));
  console.log(spread('  minimal page, work p95', of(runs.floor, (f) => percentile(f.work, 95))));
}

async function run() {
  if (!existsSync(path.join(root, 'index.html'))) throw new Error(`no page at ${root}: build it with ./web.sh --build`);
  const page = await serve(root, 0);
  const baseline = await serve(here, 0);
  const browser = await launch();
  try {
    const url = page.url;
    if (clearingOnly) {
      await frameTimes(browser, url, `${baseline.url}minimal.html`);
      return;
    }
    const { files, wire } = await transfer(browser, url);
    let gzip = 0;
    console.log('transfer, first visit (gzip of each file the page loaded):');
    for (const [name, size] of [...files].sort((a, b) => b[1].gzip - a[1].gzip)) {
      gzip += size.gzip;
      console.log(`  ${name}: ${kb(size.raw)} raw, ${kb(size.gzip)} gzip`);
    }
    console.log(`  total: ${kb(gzip)} gzip; ${kb(wire)} over the wire as Chromium asked for it`);
    const code = codeSizes();
    console.log(`wasm + JS (${code.code.filter((f) => f !== 'sw.js').join(', ')}): ${kb(code.raw)} raw, ${kb(code.gzip)} gzip, ${kb(code.brotli)} brotli`);
    const times = await loadTimes(browser, url);
    const line = (v) => `median ${ms(median(v))} (${v.map((t) => t.toFixed(0)).join(', ')})`;
    console.log(`first frame, cold (new profile): ${line(times.cold)}`);
    console.log(`first frame, cold at 10 Mbit/s and 100 ms: ${line(times.slow)}`);
    console.log(`first frame, warm (reload): ${line(times.warm)}`);
    for (const afterMs of [0, 1000, 3000, 6000]) {
      const r = await enterPlay(browser, url, afterMs).catch((e) => e);
      console.log(
        r instanceof Error
          ? `entering the play scene ${afterMs / 1000} s after the home screen: not measured: ${r.message}`
          : `Play tapped ${afterMs / 1000} s after the home screen showed: longest frame before the tap ${ms(r.home)}, entering the play scene ${ms(r.entering)}`,
      );
    }
    await frameTimes(browser, url, `${baseline.url}minimal.html`);
  } finally {
    await browser.close().catch(() => {});
    await page.close();
    await baseline.close();
  }
}

run().then(
  () => process.exit(0),
  (e) => {
    console.error(`benchmark failed: ${e.message}`);
    process.exit(1);
  },
);
