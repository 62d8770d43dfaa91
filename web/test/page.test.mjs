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
import { boardAfterDrop, boardShows, filledCount, fingerForMainCell, freePlaces, slotWorld, trayWorld, worldToCss } from './geometry.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] ?? path.join(here, '..', '..', 'build', 'web'));
const kWholeTestMs = 240000;
const kStepMs = 30000;
// From the release to the board at rest: the flight, and a clearing of a few waves.
const kDropMs = 10000;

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
  // A drop that clears nothing shows the piece itself; failing that, one whose clearing leaves the board
  // otherwise than it was, or the board at rest could pass for a drop that never landed.
  const moves = [];
  before.trays.forEach((t, tray) => {
    if (!t || t.filledOnBoard) return;
    for (const target of freePlaces(before.board, t._cells))
      moves.push({ tray, cells: t._cells, target, expected: boardAfterDrop(before.board, t._cells, target) });
  });
  const move =
    moves.find((m) => m.expected.waves === 0) ?? moves.find((m) => !boardShows(before.board, m.expected.filled));
  check(move, moves.length ? 'every drop would leave the board as it was' : 'no tray piece fits the board');
  const { tray, cells, target, expected } = move;
  const rect = await canvasRect(page);
  const from = worldToCss(rect, trayWorld(tray + 1));
  const to = worldToCss(rect, fingerForMainCell(slotWorld(target.x, target.y), cells));
  await finger.drag(from, to);
  // The piece flies to the board and lands a moment after the release, and the lines it completes clear
  // in waves after that: the board must come to show exactly what the rules make of the drop.
  let after = await state(page);
  for (const deadline = Date.now() + kDropMs; !boardShows(after.board, expected.filled) && Date.now() < deadline; ) {
    await page.waitForTimeout(50);
    after = await state(page);
  }
  check(
    boardShows(after.board, expected.filled),
    `the piece of tray ${tray + 1} did not land at (${target.x}, ${target.y}) within ${kDropMs / 1000} s: ${filledCount(before.board)} filled slots before, ${filledCount(after.board)} after, ${expected.filled.size} expected`,
  );
  check((after.numOfMove ?? 0) === (before.numOfMove ?? 0) + 1, `the move count went from ${before.numOfMove} to ${after.numOfMove}`);
  const cleared = expected.waves > 0 ? `, then ${expected.waves} wave${expected.waves > 1 ? 's' : ''} of clearing` : '';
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

// A share sheet that takes what it is given (its files read as bytes) and says whether it takes files.
function stubShareSheet() {
  window.zuboShared = [];
  window.zuboShareTakesFiles = true;
  const share = async (data) => {
    const files = [];
    for (const f of data.files ?? []) files.push({ name: f.name, type: f.type, bytes: [...new Uint8Array(await f.arrayBuffer())] });
    window.zuboShared.push({ text: data.text, url: data.url, files, active: navigator.userActivation.isActive });
  };
  Object.defineProperty(Navigator.prototype, 'share', { value: share, configurable: true, writable: true });
  Object.defineProperty(Navigator.prototype, 'canShare', {
    value: (data) => !(data?.files?.length && !window.zuboShareTakesFiles),
    configurable: true,
    writable: true,
  });
}

// The page's share sheet as the game calls it (WebUrlOpener, through WebShare.js), with a picture the
// game's file system holds: the file goes with the text where the browser takes files and is left out
// where it does not, a share asked for after the touch has lapsed waits for the next touch, and a page
// without a share sheet opens the share's link in a new tab.
async function shareSheetGetsThePicture(page, finger) {
  const kPng = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3];
  const rect = await canvasRect(page);
  // The top-left corner, where the play scene has nothing to press.
  const corner = { x: rect.left + 6, y: rect.top + rect.height * 0.3 };
  const offer = (picture, link = '') =>
    page.evaluate(
      ([png, path, to]) => {
        FS.mkdirTree('/cache');
        FS.writeFile('/cache/sharescore.png', new Uint8Array(png));
        zuboShare.offer('ZUBO Score 12', 'https://store.example/z', path, to);
      },
      [kPng, picture, link],
    );
  const shared = async (n) => {
    await page.waitForFunction((count) => window.zuboShared.length >= count, n, { timeout: 5000, polling: 50 });
    return page.evaluate(() => window.zuboShared.at(-1));
  };

  await finger.tap(corner);
  await offer('/cache/sharescore.png');
  const withFile = await shared(1);
  check(withFile.text === 'ZUBO Score 12' && withFile.url === 'https://store.example/z', `shared ${JSON.stringify(withFile)}`);
  check(withFile.files.length === 1, `${withFile.files.length} files went to the share sheet`);
  const [file] = withFile.files;
  check(file.name === 'sharescore.png' && file.type === 'image/png', `the file is ${file.name}, ${file.type}`);
  check(JSON.stringify(file.bytes) === JSON.stringify(kPng), 'the file is not the picture the game wrote');

  await page.evaluate(() => (window.zuboShareTakesFiles = false));
  await finger.tap(corner);
  await offer('/cache/sharescore.png');
  const withoutFile = await shared(2);
  check(withoutFile.files.length === 0 && withoutFile.text === 'ZUBO Score 12', 'a browser that takes no files got one');

  // The touch lapses (Chromium keeps it five seconds): the share waits, and the next touch makes it. The
  // share is asked for from the page itself, as the game would, since the test's own calls into the page
  // count as a gesture.
  await page.waitForFunction(
    () => {
      if (navigator.userActivation.isActive) return false;
      zuboShare.offer('ZUBO Score 12', 'https://store.example/z', '/cache/missing.png', '');
      return true;
    },
    null,
    { timeout: 10000, polling: 200 },
  );
  await page.waitForTimeout(300);
  check((await page.evaluate(() => window.zuboShared.length)) === 2, 'a share went out with no touch to allow it');
  check(await page.evaluate(() => zuboShare.pending()), 'the lapsed share was not kept for the next touch');
  await finger.tap(corner);
  const afterTouch = await shared(3);
  check(afterTouch.active && afterTouch.files.length === 0, `the waiting share ${JSON.stringify(afterTouch)}`);

  await page.context().route('https://sharer.example/**', (route) => route.fulfill({ body: 'shared' }));
  const opened = page.context().waitForEvent('page', { timeout: 5000 });
  await page.evaluate(() => {
    delete Navigator.prototype.share;
  });
  await finger.tap(corner);
  await offer('', 'https://sharer.example/s?u=1');
  const tab = await opened;
  await tab.waitForURL(/sharer\.example/, { timeout: 5000 }).catch(() => {});
  const url = tab.url();
  await tab.close();
  check(url.startsWith('https://sharer.example/s'), `the link opened ${url}`);
  return 'with the file, without it, after a touch, and as a link';
}

// A full board of fives but for one slot, and three pairs: the game is over as it starts.
function endedGame() {
  const slots = [];
  for (let x = 0; x < 5; ++x)
    for (let y = 0; y < 5; ++y) slots.push({ IsFilledByCell: x + y > 0, position: { x, y }, value: x + y > 0 ? 5 : 0 });
  const pair = (index) =>
    JSON.stringify({
      _cells: [{ position: { x: 0, y: 0 }, value: 1 }, { position: { x: 1, y: 0 }, value: 1 }],
      filledOnBoard: false,
      index,
      rotationAngle: 0,
    });
  return {
    KEY_BOARD_INFO: JSON.stringify({ boardSize: { x: 5, y: 5 }, _cellInfo1DList: slots }),
    KEY_SHAPE_INFO_1: pair(0),
    KEY_SHAPE_INFO_2: pair(1),
    KEY_SHAPE_INFO_3: pair(2),
  };
}

// From the home screen to the final panel of the ended game, a touch on its share button, and the card
// the game captured on its way to the share sheet.
async function shareFromTheFinalPanel(page, finger) {
  const deadline = Date.now() + kStepMs;
  let s = await state(page);
  const r = await canvasRect(page);
  const scale = Math.min(r.width / 576, r.height / 1024);
  const at = (x, y) => ({ x: r.left + r.width / 2 + x * scale, y: r.top + r.height / 2 - y * scale });
  while (!(s.panels ?? []).some((p) => /gameover/i.test(p)) && Date.now() < deadline) {
    // The home screen's play button sits just above the middle.
    if (s.sceneName === 'Home') await finger.tap(at(0, 56));
    await page.waitForTimeout(500);
    s = await state(page);
  }
  check((s.panels ?? []).some((p) => /gameover/i.test(p)), `no final panel: ${s.sceneName}, panels ${JSON.stringify(s.panels)}`);
  // Its slide-in over, the share button: 55 units left of the middle, 100 below it.
  await page.waitForTimeout(1500);
  const before = await page.evaluate(() => window.zuboShared.length);
  await finger.tap(at(-55, -100));
  await page.waitForFunction((n) => window.zuboShared.length > n, before, { timeout: 10000, polling: 100 });
  const shared = await page.evaluate(() => window.zuboShared.at(-1));
  check(shared.files.length === 1, `the card's share carried ${shared.files.length} files: ${JSON.stringify({ ...shared, files: undefined })}`);
  const [file] = shared.files;
  const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  check(file.name === 'sharescore.png' && file.type === 'image/png', `the card is ${file.name}, ${file.type}`);
  check(png.every((b, i) => file.bytes[i] === b) && file.bytes.length > 1000, `the card is no PNG (${file.bytes.length} bytes)`);
  check(shared.text?.includes(String(s.score)) && shared.active, `the share ${shared.text}, in a gesture: ${shared.active}`);
  return `${file.bytes.length} bytes of PNG, "${shared.text}"`;
}

async function run() {
  check(existsSync(path.join(root, 'index.html')), `no page at ${root}: build it with ./web.sh --build`);
  const server = await serve(root, 0);
  const browser = await launch();
  const failures = [];
  try {
    const context = await browser.newContext(kPhone);
    await context.addInitScript(stubShareSheet);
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

    // The stand-in page has no game to share from; a built page always has.
    const built = existsSync(path.join(root, 'zubo.wasm'));
    const gameStep = (name, body) => step(name, built ? body : async () => 'skipped: the stand-in page shares nothing');
    gameStep('a share hands the browser the card as a PNG file', () => shareSheetGetsThePicture(page, finger));
    gameStep("the final panel's share offers the captured card", async () => {
      const closed = await withGameClosed(page, server.url, (blank) =>
        plantPrefs(blank, { ...endedGame(), KEY_FIRST_OPEN: 1, KEY_FIRST_OPEN_ROTATE: 1, KEY_USED_NEW_SAVE_DATA_SYSTEM: 1, zubo_magichat_quantity: 0 }),
      );
      await onPage(closed.page);
      await open(page, server.url);
      return shareFromTheFinalPanel(page, finger);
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
