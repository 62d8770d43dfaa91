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
