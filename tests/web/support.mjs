// What the web page's test and benchmark share: a static server of the page
// folder on the loopback address, Debian's chromium driven through the
// DevTools protocol, the headless programs, and PNG pictures.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export const source = process.env.HOARDIX_SOURCE || path.resolve(import.meta.dirname, '../..');
export const pageDir = process.env.HOARDIX_WEB_PAGE;
export const bins = {
  hoardix: process.env.HOARDIX_BIN,
  arrange: process.env.ARRANGE_BIN,
};

// ---- The page folder on a static server -------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

// Serves dir on 127.0.0.1 at a free port; resolves to { url, close() }.
export function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    const file = path.join(dir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-store',
      });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// ---- The browser ---------------------------------------------------------------

export function chromiumPath() {
  if (process.env.HOARDIX_CHROMIUM) return process.env.HOARDIX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

// Debian's chromium, headless, with a fresh profile of its own (Playwright
// makes one for each launch) and none of its background connections (the
// machine has no network beyond the loopback). The sandbox stays on except
// for root, where chromium refuses to start with it.
export function launch() {
  const root = process.getuid && process.getuid() === 0;
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !root,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// The width of the page's bar beside the screen (page.css).
export const BAR_WIDTH = 176;

// A context whose screen area is scale times the 640 by 480 screen, at one
// device pixel per CSS pixel: the canvas is then exactly that size.
export function newContext(browser, scale = 1) {
  return browser.newContext({
    viewport: { width: BAR_WIDTH + 640 * scale, height: 480 * scale },
    deviceScaleFactor: 1,
    acceptDownloads: true,
  });
}

// Opens a program's page with the test hook set (an input script and
// settings), and waits until the script has been played and the program
// waits for the next event with every snapshot named taken.
export async function openPage(context, base, program, { script, env, snaps = [] } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  if (script !== undefined || env !== undefined)
    await page.addInitScript((test) => { window.hoardixTest = test; }, { script, env });
  await page.goto(`${base}/${program}.html`);
  await settled(page, snaps);
  page.problems = problems;
  return page;
}

// Waits until the script is played, the snapshots are there and the program
// waits with no time limit.
export async function settled(page, snaps = []) {
  await page.waitForFunction((names) => {
    const p = window.hoardixPage && window.hoardixPage.platform;
    if (!p) return false;
    if (p.state.ended) return true;
    return !p.state.scriptRunning && p.state.waiting && names.every((n) => p.snapshots[n]);
  }, snaps, { timeout: 60000, polling: 50 });
}

// The canvas picture a snapshot step kept: { width, height, rgba (Buffer) }.
export async function snapshotOf(page, name) {
  const s = await page.evaluate((n) => {
    const snap = window.hoardixPage.platform.snapshots[n];
    if (!snap) return null;
    let text = '';
    const chunk = 0x8000;
    for (let i = 0; i < snap.data.length; i += chunk)
      text += String.fromCharCode.apply(null, snap.data.subarray(i, i + chunk));
    return { width: snap.width, height: snap.height, data: btoa(text) };
  }, name);
  if (!s) return null;
  return { width: s.width, height: s.height, rgba: Buffer.from(s.data, 'base64') };
}

// ---- The headless programs ------------------------------------------------------

export function tempDir(what) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `hoardix-web-${what}-`));
}

// A fresh copy of the shipped program directory.
export function shippedCopy(dir) {
  fs.mkdirSync(dir, { recursive: true });
  const shipped = path.join(source, 'share/progdir');
  for (const name of fs.readdirSync(shipped))
    fs.copyFileSync(path.join(shipped, name), path.join(dir, name));
  return dir;
}

// Runs a program headless in dir with the script; the printer is the file
// printer.out beside dir. Snapshot steps name files relative to dir.
export function runHeadless(program, dir, script, env = {}) {
  const scriptFile = path.join(dir, '..', `${path.basename(dir)}-script.txt`);
  fs.writeFileSync(scriptFile, script);
  const r = spawnSync(bins[program], [], {
    cwd: dir,
    env: {
      PATH: process.env.PATH,
      HOARDIX_VIDEO: 'headless',
      HOARDIX_INPUT: scriptFile,
      HOARDIX_PRINTER: path.join(dir, '..', 'printer.out'),
      ...env,
    },
    timeout: 60000,
    encoding: 'latin1',
  });
  return { status: r.status, stderr: r.stderr };
}

// ---- PNG pictures ------------------------------------------------------------------

// A PNG of 8-bit palette or RGB(A) pixels, not interlaced, as RGBA:
// { width, height, rgba (Buffer) }.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0, depth = 0, kind = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      kind = data[9];
      if (depth !== 8 || data[12] !== 0) throw new Error(`${file}: not an 8-bit plain PNG`);
    } else if (type === 'PLTE') {
      palette = data;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const channels = { 3: 1, 2: 3, 6: 4 }[kind];
  if (!channels) throw new Error(`${file}: colour type ${kind}`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (channels === 1) {
      const p = rows[i];
      rgba[i * 4] = palette[p * 3];
      rgba[i * 4 + 1] = palette[p * 3 + 1];
      rgba[i * 4 + 2] = palette[p * 3 + 2];
    } else {
      rgba[i * 4] = rows[i * channels];
      rgba[i * 4 + 1] = rows[i * channels + 1];
      rgba[i * 4 + 2] = rows[i * channels + 2];
    }
    rgba[i * 4 + 3] = 255;
  }
  return { width, height, rgba };
}

const CRC_TABLE = (() => {
  const t = new Int32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c;
  }
  return t;
})();
function crc(buf) {
  let c = -1;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

// Writes RGBA pixels as a PNG (for a picture that differs, to look at).
export function writePng(file, { width, height, rgba }) {
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k)
        rows[y * (width * 3 + 1) + 1 + x * 3 + k] = rgba[(y * width + x) * 4 + k];
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
    chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]));
}

// Compares the canvas's picture with a screen snapshot: equal when every
// canvas pixel has the colour of the screen pixel under it, the canvas
// being a whole multiple of the screen. null when equal, else what differs.
export function differences(canvas, screen) {
  const k = canvas.width / screen.width;
  if (!Number.isInteger(k) || canvas.height !== screen.height * k)
    return `the canvas is ${canvas.width}x${canvas.height}, the screen ${screen.width}x${screen.height}`;
  let count = 0, first = null;
  for (let y = 0; y < canvas.height; ++y)
    for (let x = 0; x < canvas.width; ++x) {
      const c = (y * canvas.width + x) * 4;
      const s = (Math.floor(y / k) * screen.width + Math.floor(x / k)) * 4;
      if (canvas.rgba[c] !== screen.rgba[s] || canvas.rgba[c + 1] !== screen.rgba[s + 1] ||
          canvas.rgba[c + 2] !== screen.rgba[s + 2] || canvas.rgba[c + 3] !== 255) {
        if (!first) first = { x, y };
        ++count;
      }
    }
  return count === 0 ? null : `${count} pixels differ, the first at (${first.x}, ${first.y})`;
}
