// The page around one program: the screen, the buttons that bring files in
// and take them out, the print jobs, and the end of the program. Loaded
// before the program's own script, which it sets up (window.Module).
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const platform = () => window.Module && window.Module.hoardixPlatform;

  // ---- Messages -------------------------------------------------------------

  function tell(text, kind) {
    const line = $('status');
    line.textContent = text;
    line.className = kind || '';
  }

  // ---- Downloads ------------------------------------------------------------

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- Files ----------------------------------------------------------------

  function collections() {
    const p = platform();
    return p ? p.listFiles().filter((n) => /\.zdb$/i.test(n)) : [];
  }

  function refreshCollections() {
    const select = $('collections');
    const chosen = select.value;
    const names = collections();
    select.replaceChildren(...names.map((n) => new Option(n, n, false, n === chosen)));
    select.disabled = names.length === 0;
    $('take-out').disabled = names.length === 0;
  }

  // The files a chosen file brings: a zip's files by their own names (the
  // folders inside it left out of the names), any other file as it is.
  async function filesOf(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!/\.zip$/i.test(file.name)) return [{ name: file.name, bytes }];
    const inside = await Zip.read(bytes);
    return inside
      .map((f) => ({ name: f.name.split('/').pop(), bytes: f.bytes }))
      .filter((f) => f.name !== '' && !f.name.startsWith('.'));
  }

  async function bringIn(list) {
    const p = platform();
    if (!p) return;
    let files = [];
    try {
      for (const file of list) files = files.concat(await filesOf(file));
    } catch (e) {
      tell('Nothing was brought in: ' + (e.message || e) + '.', 'problem');
      return;
    }
    const there = p.listFiles();
    const replaced = files
      .filter((f) => p.plainName(f.name))
      .map((f) => p.resolveName(f.name))
      .filter((n) => there.includes(n));
    if (replaced.length > 0 &&
        !window.confirm('These files are here already and would be replaced:\n\n' +
                        replaced.join(', ') + '\n\nReplace them?')) {
      tell('Nothing was brought in.');
      return;
    }
    const result = await p.importFiles(files);
    refreshCollections();
    const parts = [];
    if (result.written.length > 0) parts.push('Brought in: ' + result.written.join(', ') + '.');
    for (const r of result.refused) parts.push(r.name + ' was left out: ' + r.why + '.');
    tell(parts.join(' ') || 'Nothing was brought in.',
         result.refused.length > 0 || !result.stored ? 'problem' : '');
    window.hoardixPage.lastImport = result;
  }

  function takeOut(name) {
    const p = platform();
    if (!p || !name) return;
    download(name, p.readFile(name));
  }

  function takeOutAll() {
    const p = platform();
    if (!p) return;
    const files = p.listFiles().map((name) => ({ name, bytes: p.readFile(name), date: p.fileTime(name) }));
    download('hoardix-files.zip', Zip.make(files),
             'application/zip');
  }

  // ---- Printing -------------------------------------------------------------

  const jobs = [];
  const decoder = new TextDecoder();

  function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // The job's pages: one per form feed, as a printer of old (and CUPS's text
  // printing) makes them; nothing after the last form feed is no page.
  function pagesOf(text) {
    const pages = text.split('\f');
    if (pages.length > 1 && /^[\r\n]*$/.test(pages[pages.length - 1])) pages.pop();
    return pages;
  }

  // The job as a document for the browser's print dialog: each page of old
  // (80 columns, up to 66 lines) at 12 characters and 7 lines per inch with
  // half-inch margins, so that it fits an A4 or Letter sheet.
  function printDocument(job) {
    // The newline right after <pre> is dropped by the browser; the page's own
    // first line (often an empty one after the form feed) must stay.
    const pages = pagesOf(job.text).map((p) => '<pre class="page">\n' + escapeHtml(p) + '</pre>');
    return '<!doctype html><html><head><meta charset="utf-8"><title>' + escapeHtml(job.title) +
      '</title><style>@page{margin:0.5in}body{margin:0}' +
      'pre{font-family:"DejaVu Sans Mono","Liberation Mono","Courier New",monospace;' +
      'font-size:10pt;line-height:calc(1in / 7);margin:0;white-space:pre;break-after:page}' +
      'pre:last-child{break-after:auto}</style></head><body>' + pages.join('') + '</body></html>';
  }

  let printFrame = null;
  function printJob(job) {
    if (!printFrame) {
      printFrame = document.createElement('iframe');
      printFrame.title = 'print job';
      printFrame.className = 'print-frame';
      document.body.appendChild(printFrame);
    }
    printFrame.onload = () => {
      printFrame.contentWindow.focus();
      printFrame.contentWindow.print();
    };
    printFrame.srcdoc = printDocument(job);
  }

  function showJob(job) {
    $('prints').hidden = false;
    const item = document.createElement('li');
    const pages = pagesOf(job.text).length;
    const label = document.createElement('span');
    label.textContent = job.title + ', ' + pages + (pages === 1 ? ' page' : ' pages');
    const print = document.createElement('button');
    print.textContent = 'Print';
    print.addEventListener('click', () => printJob(job));
    const save = document.createElement('button');
    save.textContent = 'Save as text';
    save.addEventListener('click', () =>
      download(job.title.replace(/[^A-Za-z0-9._-]/g, '_') + '.txt', job.bytes, 'text/plain;charset=utf-8'));
    const drop = document.createElement('button');
    drop.textContent = 'Remove';
    drop.addEventListener('click', () => {
      item.remove();
      if ($('jobs').children.length === 0) $('prints').hidden = true;
    });
    item.append(label, print, save, drop);
    $('jobs').appendChild(item);
    tell('A print job is ready: print it or save it as text.');
  }

  // ---- The end of the program ----------------------------------------------

  const output = [];
  function showEnd(text) {
    // The text screen the program left, without its colour codes.
    $('ended-text').textContent = output.join('\n').replace(/\x1b\[[0-9;]*m/g, '');
    $('ended-why').textContent = text;
    $('ended').hidden = false;
    $('again').focus();
  }

  // ---- The program ------------------------------------------------------------

  let unsaved = false;
  window.hoardixPage = {
    jobs,
    printDocument,
    pagesOf,
    lastImport: null,
    get unsaved() { return unsaved; },
    get platform() { return platform(); },
  };

  window.Module = {
    canvas,
    // Only a test sets this, before the page loads.
    hoardixTest: window.hoardixTest,
    print: (text) => output.push(text),
    printErr: (text) => {
      output.push(text);
      console.warn(text);
    },
    page: {
      printJob(title, bytes) {
        const job = { title, bytes, text: decoder.decode(bytes) };
        jobs.push(job);
        showJob(job);
      },
      unsavedChanged(value) { unsaved = value; },
      waitingForOtherTab() {
        tell('The files are in use in another tab of this browser: the program starts here ' +
             'once that tab is closed.', 'problem');
      },
      storageLost(why) {
        tell('Files are kept only until the page closes: ' + why + '.', 'problem');
      },
      ended(status) {
        unsaved = false;
        showEnd(status === 0 ? 'The program has ended.' : 'The program has ended (status ' + status + ').');
      },
    },
    onAbort(what) {
      unsaved = false;
      showEnd('The program stopped on an error (' + what + '). What was saved is kept.');
    },
    onRuntimeInitialized() {
      refreshCollections();
      if (!$('status').textContent && platform().storage() === 'browser')
        tell('Your files are kept in this browser.');
    },
  };

  // Leaving with unsaved changes: the browser's own question.
  window.addEventListener('beforeunload', (e) => {
    if (!unsaved) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // ---- The buttons ------------------------------------------------------------

  const afterClick = () => canvas.focus({ preventScroll: true });
  $('bring-in').addEventListener('click', () => $('bring-in-file').click());
  $('bring-in-file').addEventListener('change', async (e) => {
    const list = Array.from(e.target.files || []);
    e.target.value = '';
    await bringIn(list);
    afterClick();
  });
  $('collections').addEventListener('focus', refreshCollections);
  $('collections').addEventListener('pointerdown', refreshCollections);
  $('take-out').addEventListener('click', () => {
    refreshCollections();
    takeOut($('collections').value);
    afterClick();
  });
  $('take-out-all').addEventListener('click', () => {
    takeOutAll();
    afterClick();
  });
  $('full-screen').addEventListener('click', () => {
    const screen = $('screen');
    if (screen.requestFullscreen) screen.requestFullscreen().catch(() => {});
    afterClick();
  });
  $('again').addEventListener('click', () => window.location.reload());
  canvas.focus({ preventScroll: true });
})();
