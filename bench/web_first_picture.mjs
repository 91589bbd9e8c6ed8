// The web page's start: from the start of the page's load (the navigation)
// to the first picture of hoardix's logo drawn by the browser, in Debian's
// chromium, headless, the page served from the loopback address. Measured
// on a first start (the browser's storage empty: the program directory is
// filled from the shipped one) and on a start with the storage filled,
// beside a bare page that draws one picture into a canvas at its load.
//
//   HOARDIX_WEB_PAGE=build-web/page node bench/web_first_picture.mjs [ROUNDS]
//
// Prints "first MS filled MS bare MS", each the median of the rounds.
import fs from 'node:fs';
import path from 'node:path';
import { launch, newContext, pageDir, serve, tempDir } from '../tests/web/support.mjs';

const rounds = Number(process.argv[2] || 7);

const BARE = `<!doctype html><html><head><meta charset="utf-8"><title>bare</title></head>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="480"></canvas><script>
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#55FFFF';
c.fillRect(0, 0, 640, 480);
requestAnimationFrame(() => { window.shown = performance.now(); });
</script></body></html>`;

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
};

const dir = tempDir('bench');
for (const name of fs.readdirSync(pageDir)) fs.copyFileSync(path.join(pageDir, name), path.join(dir, name));
fs.writeFileSync(path.join(dir, 'bare.html'), BARE);
const server = await serve(dir);
const browser = await launch();

async function firstPicture(page) {
  await page.waitForFunction(() => window.hoardixPage && window.hoardixPage.platform &&
    window.hoardixPage.platform.moments['first picture shown'] !== undefined, null, { polling: 20 });
  return page.evaluate(() => window.hoardixPage.platform.moments['first picture shown']);
}

const first = [], filled = [], bare = [];
try {
  for (let i = 0; i < rounds; ++i) {
    const context = await newContext(browser);
    const page = await context.newPage();
    await page.goto(`${server.url}/hoardix.html`);
    first.push(await firstPicture(page));
    await page.reload();
    filled.push(await firstPicture(page));
    await page.goto(`${server.url}/bare.html`);
    await page.waitForFunction(() => window.shown !== undefined, null, { polling: 20 });
    bare.push(await page.evaluate(() => window.shown));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
const f = (v) => median(v).toFixed(1);
console.log(`first ${f(first)} filled ${f(filled)} bare ${f(bare)}`);
