// Debian's Chromium as a phone, for the page's test and its benchmark.
import { chromium } from 'playwright-core';

export const kChromium = process.env.ZUBO_CHROMIUM ?? '/usr/bin/chromium';
export const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

export function launch() {
  return chromium.launch({
    executablePath: kChromium,
    headless: true,
    timeout: 30000,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
  });
}

// Resolves with the value, or rejects naming what it waited for.
export async function within(ms, what, promise) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms: ${what}`)), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

export function waitForFrames(page, count, ms = 20000) {
  return page.waitForFunction((n) => window.zuboDebug && window.zuboDebug.frames() >= n, count, {
    timeout: ms,
    polling: 16,
  });
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.zuboDebug.state()));
}

// A finger through the DevTools protocol: real touch events, which the page's own handlers read.
export class Finger {
  constructor(cdp, page) {
    this.cdp = cdp;
    this.page = page;
  }

  static async on(page) {
    return new Finger(await page.context().newCDPSession(page), page);
  }

  touch(type, at) {
    const points = type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  // Down at from, a move each frame or so to to, a rest there, and up.
  async drag(from, to, { steps = 20, holdMs = 300 } = {}) {
    await this.touch('touchStart', from);
    await this.page.waitForTimeout(100);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await this.page.waitForTimeout(20);
    }
    await this.page.waitForTimeout(holdMs);
    await this.touch('touchMove', to);
    await this.page.waitForTimeout(50);
    await this.touch('touchEnd', to);
  }

  async tap(at) {
    await this.touch('touchStart', at);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd', at);
  }
}

// Sets values in the store the page keeps in IndexedDB through its file system: the record whose path
// ends in preferences.json, in whichever database holds it, or a new one in the file system's database
// (named after the folder it is mounted on) when the page has written none yet. The game's page must
// not be open, or it writes its own store back over this one. The record's name, or null when the page
// left no database of files.
export function plantPrefs(page, values) {
  return page.evaluate(async (planted) => {
    const request = (r) =>
      new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
    const kFiles = 'FILE_DATA';
    let fresh = null;
    for (const { name } of await indexedDB.databases()) {
      const db = await request(indexedDB.open(name));
      try {
        if (fresh === null && db.objectStoreNames.contains(kFiles)) fresh = name;
        for (const storeName of db.objectStoreNames) {
          const store = db.transaction(storeName, 'readonly').objectStore(storeName);
          const keys = await request(store.getAllKeys());
          const key = keys.find((k) => typeof k === 'string' && k.endsWith('preferences.json'));
          if (key === undefined) continue;
          const record = await request(store.get(key));
          const text = typeof record.contents === 'string' ? record.contents : new TextDecoder().decode(record.contents);
          const prefs = { ...JSON.parse(text), ...planted };
          const bytes = new TextEncoder().encode(JSON.stringify(prefs, null, 2) + '\n');
          record.contents = typeof record.contents === 'string' ? new TextDecoder().decode(bytes) : bytes;
          record.timestamp = new Date();
          await request(db.transaction(storeName, 'readwrite').objectStore(storeName).put(record, key));
          return `${name} ${storeName} ${key}`;
        }
      } finally {
        db.close();
      }
    }
    if (fresh === null) return null;
    const db = await request(indexedDB.open(fresh));
    try {
      const key = `${fresh}/preferences.json`;
      const contents = new TextEncoder().encode(JSON.stringify(planted, null, 2) + '\n');
      const record = { timestamp: new Date(), mode: 0o100666, contents };
      await request(db.transaction(kFiles, 'readwrite').objectStore(kFiles).put(record, key));
      return `${fresh} ${kFiles} ${key} (new)`;
    } finally {
      db.close();
    }
  }, values);
}

// The page closed and a page of the same origin that runs no game in its place, for plantPrefs.
export async function withGameClosed(page, origin, body) {
  const context = page.context();
  await page.close({ runBeforeUnload: true });
  const blank = await context.newPage();
  await blank.goto(new URL('/no-game-here', origin).href, { waitUntil: 'load', timeout: 30000 });
  // The closed page's last write-back to IndexedDB may still be landing.
  await blank.waitForTimeout(1000);
  const result = await body(blank);
  return { page: blank, result };
}

const kPlaySceneMs = 30000;

export async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// The play scene: the page may open on the home screen, whose play button sits just above the middle.
export async function playScene(page, finger) {
  const deadline = Date.now() + kPlaySceneMs;
  while (Date.now() < deadline) {
    const s = (await state(page)) ?? {};
    if (s.sceneName === 'MainGame' && s.isEnableTouch !== false && s.board) return s;
    if (s.sceneName === 'Home') {
      const r = await canvasRect(page);
      const scale = Math.min(r.width / 576, r.height / 1024);
      await finger.tap({ x: r.left + r.width / 2, y: r.top + r.height / 2 - 56 * scale });
      await page.waitForTimeout(1000);
    } else {
      if (s.sceneName?.startsWith('Tutorial')) throw new Error(`the page went to the lesson ${s.sceneName}, not the game`);
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`no play scene taking touch after ${kPlaySceneMs / 1000} s: ${JSON.stringify((await state(page))?.sceneName)}`);
}

