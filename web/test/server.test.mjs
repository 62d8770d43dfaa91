// The server keeps to its root, serves the build's pre-compressed files and names their types.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { serve } from '../server.mjs';

let dir;
let server;

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), 'zubo-server-'));
  const root = path.join(dir, 'root');
  mkdirSync(path.join(root, 'sub'), { recursive: true });
  writeFileSync(path.join(root, 'index.html'), '<p>page</p>');
  writeFileSync(path.join(root, 'game.wasm'), 'wasm');
  writeFileSync(path.join(root, 'game.wasm.gz'), gzipSync('wasm'));
  writeFileSync(path.join(root, 'game.wasm.br'), brotliCompressSync('wasm'));
  writeFileSync(path.join(root, 'game.js'), 'js');
  writeFileSync(path.join(root, 'manifest.webmanifest'), '{}');
  writeFileSync(path.join(root, 'sw.js'), '');
  writeFileSync(path.join(root, 'sub', 'index.html'), 'sub');
  writeFileSync(path.join(dir, 'secret.txt'), 'secret');
  symlinkSync(path.join(dir, 'secret.txt'), path.join(root, 'out.txt'));
  symlinkSync(dir, path.join(root, 'outside'));
  symlinkSync(path.join(root, 'game.js'), path.join(root, 'inside.js'));
  server = await serve(root, 0);
});

after(async () => {
  await server?.close();
  rmSync(dir, { recursive: true, force: true });
});

// A raw request: the path goes out exactly as written, with no client tidying it up.
function get(rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: server.port, path: rawPath, headers, timeout: 5000 }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('timeout', () => req.destroy(new Error('timed out')));
    req.on('error', reject);
    req.end();
  });
}

test('listens on the loopback address only', () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

test('nothing outside the root is served', async () => {
  for (const p of [
    '/../secret.txt',
    '/%2e%2e/secret.txt',
    '/sub/%2e%2e/%2e%2e/secret.txt',
    '/%2E%2E%2Fsecret.txt',
    '/..%5csecret.txt',
    '/out.txt',
    '/outside/secret.txt',
    '//out.txt',
    '/index.html%00.js',
    '/sub',
    '/%zz',
  ]) {
    const res = await get(p);
    assert.equal(res.status, 404, p);
    assert.ok(!res.body.toString().includes('secret'), p);
  }
  assert.equal((await get('/inside.js')).status, 200, 'a link that stays inside is served');
});

test('folders serve their index page, other methods are refused', async () => {
  assert.equal((await get('/')).body.toString(), '<p>page</p>');
  assert.equal((await get('/sub/')).body.toString(), 'sub');
  const res = await new Promise((resolve) => {
    request({ host: '127.0.0.1', port: server.port, path: '/', method: 'POST', timeout: 5000 }, resolve).end();
  });
  assert.equal(res.statusCode, 405);
  res.resume();
});

test('types and cache headers', async () => {
  const cases = [
    ['/game.wasm', 'application/wasm', /must-revalidate/],
    ['/game.js', 'text/javascript', /must-revalidate/],
    ['/manifest.webmanifest', 'application/manifest+json', /no-cache/],
    ['/sw.js', 'text/javascript', /no-cache/],
    ['/index.html', 'text/html', /no-cache/],
  ];
  for (const [p, type, cache] of cases) {
    const res = await get(p);
    assert.equal(res.status, 200, p);
    assert.ok(res.headers['content-type'].startsWith(type), `${p}: ${res.headers['content-type']}`);
    assert.match(res.headers['cache-control'], cache, p);
  }
});

test('the compressed sibling the client takes, brotli first', async () => {
  const cases = [
    ['gzip, deflate, br', 'br', 'game.wasm.br'],
    ['gzip', 'gzip', 'game.wasm.gz'],
    ['br;q=0, gzip', 'gzip', 'game.wasm.gz'],
    ['', undefined, 'game.wasm'],
  ];
  for (const [accept, encoding] of cases) {
    const res = await get('/game.wasm', { 'Accept-Encoding': accept });
    assert.equal(res.headers['content-encoding'], encoding, accept);
    assert.equal(res.headers['content-type'], 'application/wasm', accept);
    assert.match(res.headers.vary, /Accept-Encoding/);
    const unpack = { br: brotliDecompressSync, gzip: gunzipSync }[encoding] ?? ((b) => b);
    const body = unpack(res.body);
    assert.equal(body.toString(), 'wasm', accept);
  }
});

test('a matching validator gives 304', async () => {
  const first = await get('/game.js');
  const again = await get('/game.js', { 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
});
