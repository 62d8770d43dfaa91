// A small static server for the web build: 127.0.0.1 only, files under its root only, and the
// pre-compressed siblings (.br, .gz) the build writes, when the browser takes them.
//
//   node web/server.mjs ROOT [PORT]
//
// It prints "listening on http://127.0.0.1:PORT/" once it is up, and stops on SIGTERM, SIGINT or a line
// "stop" on its standard input (so a parent that only holds a pipe can stop it too).
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff2': 'font/woff2',
  '.bin': 'application/octet-stream',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};
// Best first: brotli is the smaller.
const kEncodings = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

export function contentType(file) {
  return kTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The service worker and the page must be asked for again on each visit, or a new build never
// reaches a phone that has the old one; everything else is checked against its validator.
export function cacheControl(file) {
  const base = path.basename(file);
  if (base === 'sw.js' || base.endsWith('.html') || base.endsWith('.webmanifest')) return 'no-cache';
  return 'public, max-age=0, must-revalidate';
}

export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && Number(q.slice(2)) === 0) continue;
    if (name) taken.add(name);
  }
  return taken;
}

// The request's path as a file below root, or null for anything that could leave it.
export function resolveUnder(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  const parts = decoded.split('/').filter((p) => p !== '');
  if (parts.some((p) => p === '..' || p === '.')) return null;
  if (decoded.endsWith('/') || parts.length === 0) parts.push('index.html');
  const file = path.join(root, ...parts);
  return file.startsWith(root + path.sep) ? file : null;
}

// A regular file whose real path is still below the real root: a link out of it is no file of ours.
async function openInside(realRoot, file) {
  let real;
  try {
    real = await fs.realpath(file);
  } catch {
    return null;
  }
  if (!real.startsWith(realRoot + path.sep)) return null;
  const stat = await fs.stat(real);
  return stat.isFile() ? { real, stat } : null;
}

async function pick(realRoot, file, accepted) {
  for (const [encoding, suffix] of kEncodings) {
    if (!accepted.has(encoding)) continue;
    const found = await openInside(realRoot, file + suffix);
    if (found) return { ...found, encoding };
  }
  const found = await openInside(realRoot, file);
  return found ? { ...found, encoding: null } : null;
}

function refuse(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end(text + '\n');
}

export async function handle(realRoot, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') return refuse(res, 405, 'method not allowed');
  // The raw path: a URL parser would take "//name" for a host.
  const urlPath = String(req.url ?? '').split(/[?#]/)[0];
  if (!urlPath.startsWith('/')) return refuse(res, 400, 'bad request');
  const file = resolveUnder(realRoot, urlPath);
  if (file === null) return refuse(res, 404, 'not found');
  let found;
  try {
    found = await pick(realRoot, file, acceptedEncodings(req.headers['accept-encoding']));
  } catch {
    found = null;
  }
  if (!found) return refuse(res, 404, 'not found');
  const etag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}-${found.encoding ?? 'id'}"`;
  const headers = {
    'Content-Type': contentType(file),
    'Cache-Control': cacheControl(file),
    ETag: etag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (found.encoding) headers['Content-Encoding'] = found.encoding;
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, headers);
    return res.end();
  }
  headers['Content-Length'] = found.stat.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') return res.end();
  const handleFile = await fs.open(found.real, 'r');
  const stream = handleFile.createReadStream();
  stream.on('error', () => res.destroy());
  // A client gone mid-file must not keep the file open.
  res.on('close', () => stream.destroy());
  stream.pipe(res);
}

// Serves root on 127.0.0.1; resolves to { url, port, close() }.
export async function serve(root, port = 0) {
  const realRoot = await fs.realpath(path.resolve(root));
  if (!(await fs.stat(realRoot)).isDirectory()) throw new Error(`${root} is no folder`);
  const server = createServer((req, res) => {
    handle(realRoot, req, res).catch(() => {
      if (!res.headersSent) refuse(res, 500, 'server error');
      else res.destroy();
    });
  });
  // A client that sends nothing must not hold a socket for ever.
  server.requestTimeout = 30000;
  server.headersTimeout = 10000;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const bound = server.address().port;
  return {
    url: `http://127.0.0.1:${bound}/`,
    port: bound,
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

async function main(argv) {
  const [root, portText] = argv;
  if (!root) {
    console.error('usage: node server.mjs ROOT [PORT]');
    return 2;
  }
  const port = portText === undefined ? 0 : Number(portText);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`not a port: ${portText}`);
    return 2;
  }
  let running;
  try {
    running = await serve(root, port);
  } catch (e) {
    console.error(`cannot serve ${root}: ${e.message}`);
    return 1;
  }
  console.log(`listening on ${running.url}`);
  const stop = () => running.close().then(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  process.stdin.setEncoding('utf8');
  process.stdin.on('data', (chunk) => {
    if (chunk.split('\n').some((line) => line.trim() === 'stop')) stop();
  });
  return null;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  main(process.argv.slice(2)).then((code) => {
    if (code !== null) process.exit(code);
  });
}
