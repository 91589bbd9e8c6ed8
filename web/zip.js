// Zip archives of the program directory: written with every file stored as
// it is (no compression, so what comes out is the files' bytes), read with
// stored and deflated files, as any zip program makes them.
'use strict';

const Zip = (() => {
  const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // The date and time of old, as zip keeps them: two 16-bit numbers.
  function dosTime(date) {
    const year = Math.max(1980, Math.min(2107, date.getFullYear()));
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  const UTF8_NAMES = 0x0800;

  // The fields that a file's local header (from byte 4) and its entry in the
  // table of contents (from byte 6) share, for a stored file.
  function describe(view, at, name, bytes, crc, when) {
    view.setUint16(at, 10, true); // version 1.0: stored files
    view.setUint16(at + 2, UTF8_NAMES, true);
    view.setUint16(at + 4, 0, true); // stored
    view.setUint16(at + 6, when.time, true);
    view.setUint16(at + 8, when.date, true);
    view.setUint32(at + 10, crc, true);
    view.setUint32(at + 14, bytes.length, true);
    view.setUint32(at + 18, bytes.length, true);
    view.setUint16(at + 22, name.length, true);
  }

  // files: [{ name, bytes (Uint8Array), date (Date) }]. A Uint8Array.
  function make(files) {
    const encoder = new TextEncoder();
    const parts = [];
    const central = [];
    let offset = 0;
    for (const f of files) {
      const name = encoder.encode(f.name);
      const crc = crc32(f.bytes);
      const when = dosTime(f.date || new Date());
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034B50, true);
      describe(local, 4, name, f.bytes, crc, when);
      local.setUint16(28, 0, true);
      parts.push(new Uint8Array(local.buffer), name, f.bytes);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014B50, true);
      entry.setUint16(4, 10, true); // made by version 1.0
      describe(entry, 6, name, f.bytes, crc, when);
      entry.setUint32(42, offset, true);
      central.push(new Uint8Array(entry.buffer), name);
      offset += 30 + name.length + f.bytes.length;
    }
    const centralSize = central.reduce((n, p) => n + p.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054B50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    const all = parts.concat(central, [new Uint8Array(end.buffer)]);
    const out = new Uint8Array(all.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of all) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  // The largest file taken from an archive: the largest collection file the
  // programs read.
  const MAX_FILE = 64 * 1024 * 1024;

  // Unpacks a deflated file that should be size bytes long; null when it
  // comes out longer (the unpacking stops there).
  async function inflate(bytes, size) {
    if (typeof DecompressionStream !== 'function')
      throw new Error('this browser cannot unpack compressed zip files');
    const reader = new Blob([bytes]).stream()
      .pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const out = new Uint8Array(size);
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > size) {
        await reader.cancel();
        return null;
      }
      out.set(value, at);
      at += value.length;
    }
    return at === size ? out : null;
  }

  // The files of an archive: [{ name (the path inside it), bytes }], folders
  // left out. Throws with a message when the bytes are no zip archive this
  // can read, or a file in it is damaged.
  async function read(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); --i) {
      if (view.getUint32(i, true) === 0x06054B50) {
        end = i;
        break;
      }
    }
    if (end < 0) throw new Error('not a zip archive');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const files = [];
    const decoder = new TextDecoder();
    for (let n = 0; n < count; ++n) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014B50)
        throw new Error('the archive\'s table of contents is damaged');
      const flags = view.getUint16(at + 8, true);
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extraLength + commentLength;
      if (name.endsWith('/')) continue;
      if (flags & 1) throw new Error(name + ' is encrypted');
      if (size > MAX_FILE || packed === 0xFFFFFFFF || local === 0xFFFFFFFF)
        throw new Error(name + ' is too large');
      if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034B50)
        throw new Error(name + ' is damaged');
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > bytes.length) throw new Error(name + ' is cut short');
      const data = bytes.subarray(start, start + packed);
      let content;
      if (method === 0) content = data.slice();
      else if (method === 8) content = await inflate(data, size);
      else throw new Error(name + ' is packed in a way this cannot read');
      if (!content || content.length !== size || crc32(content) !== crc)
        throw new Error(name + ' is damaged');
      files.push({ name, bytes: content });
    }
    return files;
  }

  return { make, read, crc32 };
})();
