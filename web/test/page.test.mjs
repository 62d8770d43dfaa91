// Plays the web build in headless Chromium as a phone: first frame, a drag by touch, no scrolling,
// the game back after a reload, offline after the first visit, and the screenshot by pixels.
//
//   node page.test.mjs [ROOT]     (ROOT: the built page, build/web by default)
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { existsSync } from 'node:fs';
import { serve } from '../server.mjs';
import { decodePng } from './png.mjs';
import { Finger, canvasRect, kPhone, launch, plantPrefs, playScene, state, waitForFrames, withGameClosed, within } from './phone.mjs';
import { filledCount, fingerForMainCell, freePlace, slotWorld, trayWorld, worldToCss } from './geometry.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] ?? path.join(here, '..', '..', 'build', 'web'));
const kWholeTestMs = 240000;
const kStepMs = 30000;

// Nothing here may hang the run: the whole test fails after this long.
const watchdog = setTimeout(() => {
  console.error(`FAIL: the test did not finish in ${kWholeTestMs / 1000} s`);
  process.exit(1);
}, kWholeTestMs);
watchdog.unref();

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function open(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: kStepMs });
  await waitForFrames(page, 1, kStepMs);
}

async function dragPieceOntoBoard(page, finger, before) {
  const tray = before.trays.findIndex((t) => t && !t.filledOnBoard && freePlace(before.board, t._cells));
  check(tray >= 0, 'no tray piece fits the board');
  const cells = before.trays[tray]._cells;
  const target = freePlace(before.board, cells);
  const rect = await canvasRect(page);
  const from = worldToCss(rect, trayWorld(tray + 1));
  const to = worldToCss(rect, fingerForMainCell(slotWorld(target.x, target.y), cells));
  await finger.drag(from, to);
  const grown = filledCount(before.board) + cells.length;
  // Lines that clear take slots away again, so the move counts too.
  await page.waitForFunction(
    ([n, moves]) => {
      const s = JSON.parse(window.zuboDebug.state());
      return s.board._cellInfo1DList.filter((c) => c.IsFilledByCell).length === n || (s.numOfMove ?? 0) > moves;
    },
    [grown, before.numOfMove ?? 0],
    { timeout: 5000, polling: 50 },
  ).catch(() => {});
  const after = await state(page);
  const filled = filledCount(after.board);
  const put = after.board._cellInfo1DList.find((s) => s.position.x === target.x && s.position.y === target.y);
  check(
    filled === grown || (after.numOfMove ?? 0) > (before.numOfMove ?? 0),
    `the piece of tray ${tray + 1} did not land at (${target.x}, ${target.y}): ${filledCount(before.board)} filled slots before, ${filled} after`,
  );
  if (filled === grown) check(put?.IsFilledByCell, `the piece landed, but not on (${target.x}, ${target.y})`);
  const cleared = filled !== grown ? ', seen by its move count' : '';
  return { tray, cells: cells.length, at: target, after, cleared };
}

async function swipeDoesNotScroll(page, finger) {
  const rect = await canvasRect(page);
  const where = () =>
    page.evaluate(() => ({
      scrollX: window.scrollX,
      scrollY: window.scrollY,
      top: window.visualViewport?.offsetTop ?? 0,
      scale: window.visualViewport?.scale ?? 1,
    }));
  const before = await where();
  const a = worldToCss(rect, slotWorld(2, 1));
  const b = worldToCss(rect, slotWorld(2, 4));
  await finger.drag(a, { x: a.x, y: Math.min(rect.height - 5, a.y + 300) }, { steps: 10, holdMs: 0 });
  await finger.drag(b, { x: b.x, y: Math.max(5, b.y - 300) }, { steps: 10, holdMs: 0 });
  await page.waitForTimeout(300);
  const after = await where();
  check(JSON.stringify(before) === JSON.stringify(after), `a swipe moved the page: ${JSON.stringify(before)} -> ${JSON.stringify(after)}`);
}

function sameGame(a, b) {
  return JSON.stringify(a.board._cellInfo1DList) === JSON.stringify(b.board._cellInfo1DList) && a.score === b.score;
}

async function serviceWorkerReady(page) {
  await within(
    kStepMs,
    'the service worker to control the page',
    page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    }),
  );
}

function near(a, b, tolerance) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

async function screenshotByPixels(page, game) {
  const rect = await canvasRect(page);
  const shot = decodePng(await page.screenshot({ type: 'png', timeout: kStepMs }));
  const dpr = kPhone.deviceScaleFactor;
  check(shot.width === kPhone.viewport.width * dpr && shot.height === kPhone.viewport.height * dpr, `screenshot is ${shot.width} x ${shot.height}`);
  const slot = (s, dx = 0, dy = 0) => {
    const c = worldToCss(rect, slotWorld(s.position.x + dx, s.position.y + dy));
    return shot.at(c.x * dpr, c.y * dpr);
  };
  // Off the middle of a slot, where a filled one's number is not.
  const side = 0.3;
  const slots = game.board._cellInfo1DList;
  const empty = slots.filter((s) => !s.IsFilledByCell).map((s) => slot(s, side, side));
  const filled = slots.filter((s) => s.IsFilledByCell).map((s) => slot(s, side, side));
  check(empty.length > 0 && filled.length > 0, 'the board has no empty or no filled slot to look at');
  check(empty.every((p) => near(p, empty[0], 24)), `the empty slots differ: ${JSON.stringify(empty)}`);
  check(filled.every((p) => !near(p, empty[0], 24)), `a filled slot looks empty: ${JSON.stringify(filled)} against ${empty[0]}`);
  const corner = shot.at(4, shot.height / 2);
  check(!near(corner, empty[0], 24), `the background ${corner} looks like an empty slot ${empty[0]}`);
  check(!near(corner, [0, 0, 0], 8) || !near(empty[0], [0, 0, 0], 8), 'the picture is black');
}

async function run() {
  check(existsSync(path.join(root, 'index.html')), `no page at ${root}: build it with ./web.sh --build`);
  const server = await serve(root, 0);
  const browser = await launch();
  const failures = [];
  try {
    const context = await browser.newContext(kPhone);
    let page = null;
    let finger = null;
    const onPage = async (p) => {
      page = p;
      page.setDefaultTimeout(kStepMs);
      page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
      finger = await Finger.on(page);
    };
    await onPage(await context.newPage());
    const steps = [];
    const step = (name, body) => steps.push([name, body]);
    let game = null;

    step('first frame', async () => {
      const started = Date.now();
      await open(page, server.url);
      return `${Date.now() - started} ms`;
    });
    step('a piece dragged by touch lands', async () => {
      // The first game would start with the lesson: the store the first visit left says it was seen.
      const closed = await withGameClosed(page, server.url, (blank) =>
        plantPrefs(blank, { KEY_FIRST_OPEN: 1, KEY_FIRST_OPEN_ROTATE: 1 }),
      );
      await onPage(closed.page);
      await open(page, server.url);
      const before = await playScene(page, finger);
      const moved = await dragPieceOntoBoard(page, finger, before);
      game = moved.after;
      return `tray ${moved.tray + 1}, ${moved.cells} cells at (${moved.at.x}, ${moved.at.y})${moved.cleared}${closed.result ? '' : '; the first visit left no store'}`;
    });
    step('a swipe over the board does not scroll', () => swipeDoesNotScroll(page, finger));
    // The game as it stands once a clearing the move set off is over.
    step('the screenshot shows the board', async () => screenshotByPixels(page, await playScene(page, finger)));
    step('a reload finds the same game', async () => {
      game = await state(page);
      check(filledCount(game.board) > 0, 'no move was made, so a fresh game would pass for the saved one');
      await open(page, server.url);
      const back = await playScene(page, finger);
      check(sameGame(game, back), `the game after the reload differs: ${filledCount(back.board)} filled slots, score ${back.score}; before ${filledCount(game.board)}, score ${game.score}`);
    });
    step('offline, a reload still plays', async () => {
      await serviceWorkerReady(page);
      await context.setOffline(true);
      try {
        await open(page, server.url);
        const back = await playScene(page, finger);
        check(sameGame(game, back), 'the game offline differs from the one saved');
      } finally {
        await context.setOffline(false);
      }
    });

    for (const [name, body] of steps) {
      try {
        const note = await within(kStepMs * 2, name, body());
        console.log(`ok - ${name}${note ? ` (${note})` : ''}`);
      } catch (e) {
        failures.push(name);
        console.log(`not ok - ${name}: ${e.message}`);
      }
    }
  } finally {
    await browser.close().catch(() => {});
    await server.close();
  }
  return failures.length === 0;
}

run().then(
  (passed) => process.exit(passed ? 0 : 1),
  (e) => {
    console.error(`FAIL: ${e.message}`);
    process.exit(1);
  },
);
