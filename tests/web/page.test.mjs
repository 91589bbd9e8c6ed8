// The web page in a real browser: Debian's chromium, headless, driven
// through the DevTools protocol. The same input script gives the same
// screens in the page as headless (the canvas's picture equals the headless
// snapshot pixel for pixel), saved files outlast the page, files come in
// and go out byte for byte, a print job gives the text the printer's bytes
// stand for, leaving with unsaved changes asks first, and an idle page runs
// nothing.
//
// Run by tests/web/run.sh (a ctest test), which builds the page and gives
// the paths in HOARDIX_WEB_PAGE, HOARDIX_BIN, ARRANGE_BIN and
// HOARDIX_SOURCE.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import {
  differences, launch, newContext, openPage, pageDir, readPng, runHeadless, serve, settled,
  shippedCopy, snapshotOf, source, tempDir, writePng,
} from './support.mjs';

// ---- Scripts --------------------------------------------------------------------

// Past the logo, File, Open, and the first collection (the sample).
const OPEN = ['key Enter', 'key f', 'key Enter', 'key Enter'];
// The first record's denomination typed anew in the record editor, with a
// letter beyond ASCII.
const EDIT_FIRST = ['key V', 'key E', 'type Zürich', 'key Enter', 'key Esc', 'key Esc'];
const SAVE = ['key F', 'key S', 'key Esc'];

// Each script's snapshots are compared; the page plays it as the window
// does (live input follows it), headless plays it alone.
const SCREENS = [
  { name: 'start-up', program: 'hoardix', steps: ['snap logo.png', 'key Enter', 'snap main.png'] },
  { name: 'open the sample', program: 'hoardix', steps: [...OPEN, 'snap open.png'] },
  {
    name: 'browse', program: 'hoardix',
    steps: [...OPEN, 'key v', 'key Up', 'key Up', 'snap keys.png', 'click 628 450', 'move 600 300',
      'snap arrow.png'],
  },
  {
    name: 'edit and save', program: 'hoardix',
    steps: [...OPEN, ...EDIT_FIRST, 'snap edited.png', 'key F', 'key S', 'snap saving.png', 'key Esc',
      'snap saved.png'],
  },
  {
    name: 'save twice', program: 'hoardix',
    steps: [...OPEN, ...EDIT_FIRST, ...SAVE, 'key V', 'key E', 'type Basel', 'key Enter', 'key Esc',
      'key Esc', 'key F', 'key S', 'snap second.png', 'key Esc', 'snap saved.png'],
  },
  {
    name: 'search', program: 'hoardix',
    steps: [...OPEN, 'key s', 'key Down', 'key Enter', 'snap criteria.png', 'key Enter', 'type seated',
      'key Enter', 'snap found.png', 'key Esc', 'snap results.png'],
  },
  {
    name: 'print', program: 'hoardix',
    steps: [...OPEN, ...EDIT_FIRST, 'key p', 'key a', 'snap printed.png'],
  },
  {
    name: 'type chooser of a new collection', program: 'hoardix',
    steps: ['key Enter', 'key f', 'key n', 'snap name.png', 'type NEWC', 'key Enter', 'snap types.png',
      'key Down', 'key Enter', 'snap new.png'],
  },
  {
    name: 'arrange: type editor', program: 'arrange',
    steps: ['key Enter', 'snap main.png', 'key t', 'key n', 'snap new-type.png', 'key Esc', 'key e',
      'snap chooser.png', 'key Enter', 'snap existing.png'],
  },
];

const scriptOf = (steps) => steps.join('\n') + '\n';
const snapsOf = (steps) => steps.filter((s) => s.startsWith('snap ')).map((s) => s.slice(5));

const work = tempDir('test');
let server;
let browser;

before(async () => {
  assert.ok(pageDir && fs.existsSync(path.join(pageDir, 'hoardix.js')), 'the page is built');
  server = await serve(pageDir);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (!process.exitCode) fs.rmSync(work, { recursive: true, force: true });
});

// Runs the script headless in a fresh copy of the program directory (or in
// dir); the snapshots, by name.
function headless(name, program, steps, dir, env) {
  dir = dir || shippedCopy(path.join(work, name.replace(/\W+/g, '-'), 'native'));
  const r = runHeadless(program, dir, scriptOf(steps), env);
  assert.equal(r.status, 3, `${name}: headless ${program} ends with the script (${r.stderr})`);
  const shots = {};
  for (const s of snapsOf(steps)) shots[s] = readPng(path.join(dir, s));
  return { dir, shots };
}

// Every snapshot of the page's run equals the headless one.
async function sameScreens(page, name, shots) {
  for (const [snap, screen] of Object.entries(shots)) {
    const canvas = await snapshotOf(page, snap);
    assert.ok(canvas, `${name}: the page took ${snap}`);
    const diff = differences(canvas, screen);
    if (diff) {
      const actual = path.join(work, `${name.replace(/\W+/g, '-')}-${snap}-ACTUAL.png`);
      writePng(actual, canvas);
      assert.fail(`${name}, ${snap}: ${diff} (the canvas's picture: ${actual})`);
    }
  }
}

// The text a print job stands for, from the printer's bytes, as an
// independent reading: code page 850 (Python's table) as UTF-8, line feed
// and carriage return one line feed, form feeds kept.
function textOfPrinterBytes(file) {
  const r = spawnSync('python3', ['-c', `
import sys
b = open(sys.argv[1], 'rb').read().replace(b'\\n\\r', b'\\n')
sys.stdout.buffer.write(b.decode('cp850').encode('utf-8'))
`, file]);
  assert.equal(r.status, 0, String(r.stderr));
  return r.stdout.toString('utf8');
}

// What a zip holds, read by Python's zipfile: { name: sha256 }.
function zipContents(file) {
  const r = spawnSync('python3', ['-c', `
import sys, zipfile, json, hashlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
print(json.dumps({i.filename: hashlib.sha256(z.read(i)).hexdigest() for i in z.infolist()}))
`, file]);
  assert.equal(r.status, 0, String(r.stderr));
  return JSON.parse(r.stdout.toString());
}

function sha(bytes) {
  return spawnSync('sha256sum', [], { input: bytes }).stdout.toString().split(' ')[0];
}

async function download(page, click) {
  const [d] = await Promise.all([page.waitForEvent('download'), click()]);
  const file = path.join(work, `download-${Date.now()}-${d.suggestedFilename()}`);
  await d.saveAs(file);
  return { name: d.suggestedFilename(), bytes: fs.readFileSync(file), file };
}

// ---- The same screens ------------------------------------------------------------

describe('the page shows what headless shows', () => {
  for (const c of SCREENS) {
    test(c.name, async () => {
      const { shots } = headless(c.name, c.program, c.steps);
      const context = await newContext(browser);
      try {
        const page = await openPage(context, server.url, c.program,
          { script: scriptOf(c.steps), snaps: snapsOf(c.steps) });
        await sameScreens(page, c.name, shots);
        assert.deepEqual(page.problems, [], 'no error in the page');
      } finally {
        await context.close();
      }
    });
  }

  test('at twice the size every screen pixel is a square of four', async () => {
    const steps = SCREENS[0].steps;
    const { shots } = headless('twice', 'hoardix', steps);
    const context = await newContext(browser, 2);
    try {
      const page = await openPage(context, server.url, 'hoardix',
        { script: scriptOf(steps), snaps: snapsOf(steps) });
      const logo = await snapshotOf(page, 'logo.png');
      assert.equal(logo.width, 1280);
      await sameScreens(page, 'twice', shots);
    } finally {
      await context.close();
    }
  });

  test('from a local folder (file://)', async () => {
    const steps = SCREENS[0].steps;
    const { shots } = headless('local folder', 'hoardix', steps);
    const context = await newContext(browser);
    try {
      const page = await openPage(context, 'file://' + pageDir, 'hoardix',
        { script: scriptOf(steps), snaps: snapsOf(steps) });
      await sameScreens(page, 'local folder', shots);
      assert.equal(await page.evaluate(() => window.hoardixPage.platform.storage()), 'browser',
        'the files are kept in the browser\'s storage there too');
    } finally {
      await context.close();
    }
  });
});

// ---- Live input ------------------------------------------------------------------

describe('live input', () => {
  // Presses a key (or a character of the layout) as a person does: after
  // the program has taken the one before and waits again.
  async function press(page, key) {
    const waits = await page.evaluate(() => window.hoardixPage.platform.state.waits);
    if (typeof key === 'string') {
      await page.keyboard.press(key);
    } else {
      // A key of another layout, as the browser reports it (the German
      // layout's ü lies where the US one has "[").
      const cdp = await page.context().newCDPSession(page);
      const event = { key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode };
      await cdp.send('Input.dispatchKeyEvent',
        { type: 'keyDown', text: key.key, unmodifiedText: key.key, ...event });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
      await cdp.detach();
    }
    await taken(page, waits);
  }
  // Waits until the program has taken every event and waits again.
  async function taken(page, waits) {
    await page.waitForFunction((n) => {
      const s = window.hoardixPage.platform.state;
      return s.waiting && s.queued === 0 && s.waits > n;
    }, waits);
  }
  async function snap(page, name) {
    await page.evaluate((n) => window.hoardixPage.platform.requestSnapshot(n), name);
    await page.waitForFunction((n) => window.hoardixPage.platform.snapshots[n], name);
  }

  test('keys, a layout\'s letters, clicks and the wheel do what the script\'s steps do', async () => {
    const steps = [...OPEN, ...EDIT_FIRST, 'snap typed.png', 'key v', 'key Up', 'snap wheel.png',
      'click 628 450', 'move 628 450', 'snap clicked.png'];
    const { shots } = headless('live', 'hoardix', steps);
    const context = await newContext(browser);
    try {
      const page = await openPage(context, server.url, 'hoardix');
      await page.click('#canvas', { position: { x: 5, y: 5 } });
      for (const key of ['Enter', 'f', 'Enter', 'Enter', 'Shift+V', 'Shift+E'])
        await press(page, key);
      for (const c of 'Zürich')
        await press(page, c === 'ü' ? { key: 'ü', code: 'BracketLeft', keyCode: 186 } : c);
      for (const key of ['Enter', 'Escape', 'Escape']) await press(page, key);
      await snap(page, 'typed.png');
      await press(page, 'v');
      // One notch away from the user: the next record, as the Up arrow.
      const waits = await page.evaluate(() => window.hoardixPage.platform.state.waits);
      await page.mouse.move(400, 200);
      await page.mouse.wheel(0, -100);
      await taken(page, waits);
      await snap(page, 'wheel.png');
      // The canvas's pixel (628, 450) is the screen's: the scroll bar's arrow.
      const before = await page.evaluate(() => window.hoardixPage.platform.state.waits);
      await page.mouse.click(176 + 628 + 0.5, 450 + 0.5);
      await taken(page, before);
      await snap(page, 'clicked.png');
      await sameScreens(page, 'live', shots);
    } finally {
      await context.close();
    }
  });
});

// ---- Files ------------------------------------------------------------------------

describe('files', () => {
  test('a saved collection is there after the page is loaded again', async () => {
    const edit = [...OPEN, ...EDIT_FIRST, ...SAVE, 'snap saved.png'];
    const reopen = [...OPEN, 'snap reopened.png'];
    const first = headless('saved', 'hoardix', edit);
    const second = headless('saved', 'hoardix', reopen, first.dir);
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      // Each load of the page takes the next script.
      await page.addInitScript((scripts) => {
        const n = Number(sessionStorage.getItem('hoardix-test-load') || 0);
        sessionStorage.setItem('hoardix-test-load', String(n + 1));
        window.hoardixTest = { script: scripts[Math.min(n, scripts.length - 1)] };
      }, [scriptOf(edit), scriptOf(reopen)]);
      await page.goto(`${server.url}/hoardix.html`);
      await settled(page, ['saved.png']);
      await sameScreens(page, 'saved', first.shots);
      await page.reload();
      await settled(page, ['reopened.png']);
      await sameScreens(page, 'reopened', second.shots);
      const kept = Buffer.from(await page.evaluate(() =>
        Array.from(window.hoardixPage.platform.readFile('COINS.ZDB'))));
      assert.ok(kept.equals(fs.readFileSync(path.join(first.dir, 'COINS.ZDB'))),
        'the stored collection holds the bytes headless saved');
      assert.ok(!kept.equals(fs.readFileSync(path.join(source, 'share/progdir/COINS.ZDB'))),
        'and not the shipped ones');
    } finally {
      await context.close();
    }
  });

  test('a collection and a zip of the files come in and go out byte for byte', async () => {
    const fixture = path.join(source, 'tests/data/print/PR.ZDB');
    const chooser = ['key Enter', 'key f', 'key o', 'snap chooser.png'];
    const nativeDir = shippedCopy(path.join(work, 'in-out', 'native'));
    fs.copyFileSync(fixture, path.join(nativeDir, 'PR.ZDB'));
    const { shots } = headless('in-out', 'hoardix', chooser, nativeDir);
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      page.on('dialog', (d) => d.accept());
      await page.addInitScript((script) => {
        if (sessionStorage.getItem('hoardix-test-loaded')) window.hoardixTest = { script };
        sessionStorage.setItem('hoardix-test-loaded', '1');
      }, scriptOf(chooser));
      await page.goto(`${server.url}/hoardix.html`);
      await settled(page);

      // A collection in, then out again.
      await page.setInputFiles('#bring-in-file', fixture);
      await page.waitForFunction(() => window.hoardixPage.lastImport);
      assert.deepEqual(await page.evaluate(() => window.hoardixPage.lastImport),
        { written: ['PR.ZDB'], refused: [], stored: true });
      await page.selectOption('#collections', 'PR.ZDB');
      const out = await download(page, () => page.click('#take-out'));
      assert.equal(out.name, 'PR.ZDB');
      assert.ok(out.bytes.equals(fs.readFileSync(fixture)), 'the collection comes out as it went in');

      // Loaded again, the program lists it.
      await page.reload();
      await settled(page, ['chooser.png']);
      await sameScreens(page, 'in-out', shots);

      // All files out as a zip: the shipped ones and the one brought in.
      const zip = await download(page, () => page.click('#take-out-all'));
      const expected = {};
      for (const name of fs.readdirSync(path.join(source, 'share/progdir')))
        expected[name] = sha(fs.readFileSync(path.join(source, 'share/progdir', name)));
      expected['PR.ZDB'] = sha(fs.readFileSync(fixture));
      assert.deepEqual(zipContents(zip.file), expected);

      // A zip in, made by another program with its files compressed in a
      // folder: a new collection, a file replaced (named in another case),
      // and a name no program could take.
      const made = path.join(work, 'in.zip');
      const header = Buffer.from('My Things\r\n\x1a', 'latin1');
      fs.writeFileSync(path.join(work, 'collname'), header);
      const r = spawnSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[2], 'progdir/ZIPPED.ZDB')
    z.writestr('progdir/collname.dbs', open(sys.argv[3], 'rb').read())
    z.writestr('progdir/a long name.zdb', b'x')
`, made, path.join(source, 'share/progdir/COINS.ZDB'), path.join(work, 'collname')]);
      assert.equal(r.status, 0, String(r.stderr));
      await page.evaluate(() => { window.hoardixPage.lastImport = null; });
      await page.setInputFiles('#bring-in-file', made);
      await page.waitForFunction(() => window.hoardixPage.lastImport);
      const result = await page.evaluate(() => window.hoardixPage.lastImport);
      assert.deepEqual(result.written, ['ZIPPED.ZDB', 'COLLNAME.DBS']);
      assert.deepEqual(result.refused.map((x) => x.name), ['a long name.zdb']);
      assert.equal(result.stored, true);
      const read = async (name) => Buffer.from(await page.evaluate((n) =>
        Array.from(window.hoardixPage.platform.readFile(n)), name));
      assert.ok((await read('ZIPPED.ZDB')).equals(fs.readFileSync(path.join(source, 'share/progdir/COINS.ZDB'))));
      assert.ok((await read('COLLNAME.DBS')).equals(header));
      assert.match(await page.textContent('#status'), /a long name\.zdb was left out/);

      // What is no zip archive brings nothing in.
      const broken = path.join(work, 'broken.zip');
      fs.writeFileSync(broken, fs.readFileSync(made).subarray(0, 100));
      await page.setInputFiles('#bring-in-file', broken);
      await page.waitForFunction(() =>
        /Nothing was brought in: not a zip archive/.test(document.getElementById('status').textContent));
    } finally {
      await context.close();
    }
  });

  test('two saves of a file within one millisecond both reach the storage', async () => {
    // The storage tells a changed file by its time in milliseconds; with the
    // page's clock standing still every save comes within the same one.
    const steps = [...OPEN, ...EDIT_FIRST, ...SAVE,
      'key V', 'key E', 'type Basel', 'key Enter', 'key Esc', 'key Esc', ...SAVE];
    const { dir } = headless('same millisecond', 'hoardix', steps);
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      await page.addInitScript((script) => {
        const n = Number(sessionStorage.getItem('hoardix-test-load') || 0);
        sessionStorage.setItem('hoardix-test-load', String(n + 1));
        const now = Date.now();
        Date.now = () => now;
        if (n === 0) window.hoardixTest = { script };
      }, scriptOf(steps));
      await page.goto(`${server.url}/hoardix.html`);
      await settled(page);
      await page.reload();
      await settled(page);
      const kept = Buffer.from(await page.evaluate(() =>
        Array.from(window.hoardixPage.platform.readFile('COINS.ZDB'))));
      assert.ok(kept.equals(fs.readFileSync(path.join(dir, 'COINS.ZDB'))),
        'the storage holds the second save');
    } finally {
      await context.close();
    }
  });

  test('a save the browser\'s storage refuses is told, and the old file stays', async () => {
    // As headless with a disk that fills up while the collection is written.
    const steps = [...OPEN, ...EDIT_FIRST, 'key F', 'key S', 'snap refused.png', 'key Esc',
      'snap after.png'];
    const { shots } = headless('refused', 'hoardix', steps, undefined,
      { HOARDIX_WRITE_FAULT: 'full:COINS.ZDB' });
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      // The first load fills the storage; at the second the storage takes no
      // collection (as when the browser's quota is used up); the third looks.
      await page.addInitScript((script) => {
        const n = Number(sessionStorage.getItem('hoardix-test-load') || 0);
        sessionStorage.setItem('hoardix-test-load', String(n + 1));
        if (n !== 1) return;
        window.hoardixTest = { script };
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          if (String(key).endsWith('/COINS.ZDB'))
            throw new DOMException('the quota is used up', 'QuotaExceededError');
          return put.call(this, value, key);
        };
      }, scriptOf(steps));
      await page.goto(`${server.url}/hoardix.html`);
      await settled(page);
      await page.reload();
      await settled(page, ['refused.png', 'after.png']);
      await sameScreens(page, 'refused', shots);
      assert.equal(await page.evaluate(() => window.hoardixPage.unsaved), true,
        'the changes are still unsaved');
      const shipped = fs.readFileSync(path.join(source, 'share/progdir/COINS.ZDB'));
      const read = async () => Buffer.from(await page.evaluate(() =>
        Array.from(window.hoardixPage.platform.readFile('COINS.ZDB'))));
      assert.ok((await read()).equals(shipped), 'the file is the old one');
      await page.close({ runBeforeUnload: false });
      const again = await context.newPage();
      await again.goto(`${server.url}/hoardix.html`);
      await settled(again);
      assert.ok(Buffer.from(await again.evaluate(() =>
        Array.from(window.hoardixPage.platform.readFile('COINS.ZDB')))).equals(shipped),
      'and the storage holds the old one');
    } finally {
      await context.close();
    }
  });

  test('one page at a time uses the files; the next starts when it closes', async () => {
    const context = await newContext(browser);
    try {
      const first = await openPage(context, server.url, 'hoardix');
      const second = await context.newPage();
      await second.goto(`${server.url}/arrange.html`);
      await second.waitForFunction(() =>
        /another tab/.test(document.getElementById('status').textContent));
      assert.equal(await second.evaluate(() => window.hoardixPage.platform.state.polls), 0,
        'the second program has not started');
      await first.close();
      await settled(second);
      assert.ok(await second.evaluate(() => window.hoardixPage.platform.state.polls) > 0);
    } finally {
      await context.close();
    }
  });
});

// ---- Printing and leaving -------------------------------------------------------------

describe('printing and leaving', () => {
  test('a print job is the text of the printer\'s bytes, a page per form feed', async () => {
    const c = SCREENS.find((s) => s.name === 'print');
    const { dir } = headless('print text', 'hoardix', c.steps);
    const expected = textOfPrinterBytes(path.join(dir, '..', 'printer.out'));
    assert.match(expected, /Zürich/);
    const context = await newContext(browser);
    try {
      const page = await openPage(context, server.url, 'hoardix',
        { script: scriptOf(c.steps), snaps: snapsOf(c.steps) });
      await page.waitForFunction(() => window.hoardixPage.jobs.length > 0);
      const job = await page.evaluate(() => {
        const j = window.hoardixPage.jobs[0];
        const doc = new DOMParser().parseFromString(window.hoardixPage.printDocument(j), 'text/html');
        return {
          title: j.title, text: j.text,
          pages: Array.from(doc.querySelectorAll('pre.page')).map((p) => p.textContent),
        };
      });
      assert.equal(job.title, 'COINS.ZDB');
      assert.equal(job.text, expected);
      const pages = expected.split('\f');
      if (/^[\r\n]*$/.test(pages[pages.length - 1])) pages.pop();
      assert.deepEqual(job.pages, pages, 'one page of the print document per form feed');
      const saved = await download(page, () => page.click('#jobs button:has-text("Save as text")'));
      assert.equal(saved.bytes.toString('utf8'), expected);
      // Print gives the browser's print dialog that document.
      await page.click('#jobs button:has-text("Print")');
      const printed = await page.waitForFunction(() => {
        const frame = document.querySelector('.print-frame');
        const doc = frame && frame.contentDocument;
        const shown = doc ? Array.from(doc.querySelectorAll('pre.page')) : [];
        return shown.length > 0 && shown.map((p) => p.textContent);
      });
      assert.deepEqual(await printed.jsonValue(), pages);
    } finally {
      await context.close();
    }
  });

  test('leaving with unsaved changes brings the browser\'s question', async () => {
    const context = await newContext(browser);
    try {
      const unsaved = await openPage(context, server.url, 'hoardix',
        { script: scriptOf([...OPEN, ...EDIT_FIRST]) });
      assert.equal(await unsaved.evaluate(() => window.hoardixPage.unsaved), true);
      // The browser asks only on a page the user has touched.
      await unsaved.mouse.click(20, 470);
      const asked = new Promise((resolve) => unsaved.once('dialog', (d) => {
        resolve(d.type());
        d.dismiss();
      }));
      await unsaved.close({ runBeforeUnload: true });
      assert.equal(await asked, 'beforeunload');
      assert.equal(unsaved.isClosed(), false, 'staying keeps the page');
      await unsaved.close();

      const saved = await openPage(context, server.url, 'hoardix',
        { script: scriptOf([...OPEN, ...EDIT_FIRST, ...SAVE]) });
      assert.equal(await saved.evaluate(() => window.hoardixPage.unsaved), false);
      await saved.mouse.click(20, 470);
      let dialogs = 0;
      saved.on('dialog', (d) => {
        ++dialogs;
        d.dismiss();
      });
      const closed = new Promise((resolve) => saved.once('close', resolve));
      await saved.close({ runBeforeUnload: true });
      await closed;
      assert.equal(dialogs, 0);
    } finally {
      await context.close();
    }
  });
});

// ---- Idle ------------------------------------------------------------------------------

describe('idle', () => {
  const IDLE_MS = 2000;
  const TRACED = ['devtools.timeline'];
  const countIn = (trace, name) => trace.traceEvents.filter((e) => e.name === name).length;

  test('the trace sees a timer and an animation frame when there are some', async () => {
    const context = await newContext(browser);
    try {
      const page = await openPage(context, server.url, 'hoardix');
      await browser.startTracing(page, { categories: TRACED });
      await page.evaluate(() => new Promise((resolve) =>
        setTimeout(() => requestAnimationFrame(() => resolve()), 10)));
      const trace = JSON.parse((await browser.stopTracing()).toString());
      assert.ok(countIn(trace, 'TimerFire') >= 1);
      assert.ok(countIn(trace, 'FireAnimationFrame') >= 1);
    } finally {
      await context.close();
    }
  });

  for (const c of [
    { name: 'the logo', steps: [] },
    { name: 'the main screen', steps: ['key Enter'] },
    { name: 'the File menu over the open sample', steps: [...OPEN, 'key f'] },
  ]) {
    test(`waiting in ${c.name}, the page runs no timer, no frame and no code`, async () => {
      const context = await newContext(browser);
      try {
        const page = await openPage(context, server.url, 'hoardix',
          c.steps.length > 0 ? { script: scriptOf(c.steps) } : {});
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        const metric = async () => Object.fromEntries(
          (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
        const state = () => page.evaluate(() => ({ ...window.hoardixPage.platform.state }));
        // The picture is out and the program waits.
        await page.waitForFunction(() => window.hoardixPage.platform.state.waiting);
        const before = await metric();
        const was = await state();
        await browser.startTracing(page, { categories: TRACED });
        // The span measured: nothing happens in it.
        await sleep(IDLE_MS);
        const trace = JSON.parse((await browser.stopTracing()).toString());
        const now = await state();
        const afterwards = await metric();
        const count = (name) => countIn(trace, name);
        const figures = {
          timers: count('TimerFire'),
          frames: count('FireAnimationFrame'),
          calls: count('FunctionCall'),
          polls: now.polls - was.polls,
          scriptMs: Math.round((afterwards.ScriptDuration - before.ScriptDuration) * 1e6) / 1e3,
          taskMs: Math.round((afterwards.TaskDuration - before.TaskDuration) * 1e6) / 1e3,
        };
        console.log(`# idle in ${c.name} for ${IDLE_MS} ms: ${JSON.stringify(figures)}`);
        assert.equal(figures.timers, 0, 'no timer fired');
        assert.equal(figures.frames, 0, 'no animation frame ran');
        assert.equal(figures.calls, 0, 'no code of the page ran');
        assert.equal(figures.polls, 0, 'the program did not poll');
        assert.equal(now.waiting, true, 'the program still waits for an event');
      } finally {
        await context.close();
      }
    });
  }
});
