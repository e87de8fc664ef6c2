// The command line's driver, prepare-album.js, on small folders: every part converted once and
// kept while its sources stay the same (here, and among earlier conversions), what a conversion
// has to say said again on every run, and every refusal one line naming the band's file, never
// a stack trace.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const DRIVER = new URL('../prepare-album.js', import.meta.url).pathname;
const work = mkdtempSync(join(tmpdir(), 'prepare-album-'));
test.after(() => rmSync(work, { recursive: true, force: true }));

// Half a second of a 440 Hz tone, 44100 Hz stereo, 16 bits.
function wav() {
  const frames = 22050, data = Buffer.alloc(frames * 4);
  for (let i = 0; i < frames; i++) {
    const v = Math.round(8000 * Math.sin((2 * Math.PI * 440 * i) / 44100));
    data.writeInt16LE(v, i * 4);
    data.writeInt16LE(v, i * 4 + 2);
  }
  const head = Buffer.alloc(44);
  head.write('RIFF', 0); head.writeUInt32LE(36 + data.length, 4); head.write('WAVEfmt ', 8);
  head.writeUInt32LE(16, 16); head.writeUInt16LE(1, 20); head.writeUInt16LE(2, 22); head.writeUInt32LE(44100, 24);
  head.writeUInt32LE(44100 * 4, 28); head.writeUInt16LE(4, 32); head.writeUInt16LE(16, 34);
  head.write('data', 36); head.writeUInt32LE(data.length, 40);
  return Buffer.concat([head, data]);
}

// A folder of one song and the files given ({ name: contents }).
function folder(name, files = {}) {
  const dir = join(work, name);
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'song1.wav'), wav());
  writeFileSync(join(dir, 'album.conf'), 'band=Orkenbat\nalbum=Echo\n');
  for (const [file, contents] of Object.entries(files)) writeFileSync(join(dir, file), contents);
  return dir;
}

const prepare = (src, out, env = {}) => {
  const r = spawnSync(process.execPath, [DRIVER, src, out], { encoding: 'utf8', timeout: 120000, env: { ...process.env, JOBS: '2', ...env } });
  return { status: r.status, log: r.stdout + r.stderr };
};
const noTrace = (log) => assert.doesNotMatch(log, /^\s+at |Error:|node:internal/m, log);

test('a single of one song becomes every part, each kept on the next run and among earlier conversions', () => {
  const src = folder('single');
  const conversions = join(work, 'conversions');
  const out = join(work, 'single-out');
  let r = prepare(src, out, { ALBUM_CONVERSIONS: conversions });
  assert.equal(r.status, 0, r.log);
  assert.match(r.log, /^prepare-album: song1\.mp3 from song1\.wav \(wav, 44100 Hz, 2 channels\)$/m);
  assert.match(r.log, /^prepare-album: skin\.bmp from the album's own drawing$/m);
  const made = readdirSync(out).filter((f) => /\.(mp3|bmp|ico)$/.test(f)).sort();
  assert.deepEqual(made, ['band-en.bmp', 'band-it.bmp', 'icon.ico', 'lyrics1-en.bmp', 'lyrics1-it.bmp', 'skin.bmp', 'song1.mp3']);
  const converted = Number(/^prepare-album: ([0-9]+) converted, 0 up to date/m.exec(r.log)?.[1]);
  assert.equal(converted, made.length);

  r = prepare(src, out, { ALBUM_CONVERSIONS: conversions });
  assert.equal(r.status, 0, r.log);
  assert.match(r.log, new RegExp(`^prepare-album: 0 converted, ${made.length} up to date`, 'm'));

  // The folder moved: converted before, the same bytes.
  const moved = join(work, 'single-moved');
  cpSync(src, moved, { recursive: true });
  const again = join(work, 'single-moved-out');
  r = prepare(moved, again, { ALBUM_CONVERSIONS: conversions });
  assert.equal(r.status, 0, r.log);
  assert.match(r.log, /^prepare-album: song1\.mp3 from song1\.wav, as converted before$/m);
  for (const f of made) assert.ok(readFileSync(join(out, f)).equals(readFileSync(join(again, f))), f);
});

test('a page\'s words: what the layout has to say, said again when the page is kept', () => {
  const words = Array.from({ length: 40 }, (_, i) => `\t  riga ${i + 1} del testo`).join('\n');
  const src = folder('long', { 'tracks.txt': '1|A first song whose title is far too long for the top of its own page\n', 'lyrics1-it.txt': words, 'lyrics1-en.txt': 'one line\n' });
  const out = join(work, 'long-out');
  const said = (log) => log.split('\n').filter((l) => l.includes('lyrics1-it.txt:')).sort();
  const first = prepare(src, out);
  assert.equal(first.status, 0, first.log);
  assert.match(first.log, /^prepare-album: lyrics1-it\.txt: 40 lines of words, on a page [0-9]+ px tall that the lyrics window scrolls$/m);
  assert.match(first.log, /^prepare-album: warning: lyrics1-it\.txt: the title is cut to 'A first song .*…' on the page/m);
  const second = prepare(src, out);
  assert.match(second.log, /0 converted/);
  assert.deepEqual(said(second.log), said(first.log));
});

test('a refusal is a line naming the band\'s file, and nothing of the folder is left half made', () => {
  const png = spawnSync('convert', ['-size', '32x32', 'xc:red', 'PNG24:-'], { maxBuffer: 1 << 20 }).stdout;
  const cases = [
    ['a picture cut short', { 'skin.png': png.subarray(0, 60) },
      /^prepare-album: skin\.png: is not a PNG picture that can be read: it does not decode; save it again$/m],
    ['an M4A song named as a WAV', { 'song2.wav': Buffer.concat([Buffer.from([0, 0, 0, 0x20]), Buffer.from('ftypM4A '), Buffer.alloc(64)]) },
      /^prepare-album: song2\.wav: /m],
    ['lyrics that are not UTF-8', { 'lyrics1-it.txt': Buffer.from('prima\nCaff\xe8\n', 'latin1'), 'lyrics1-en.txt': 'one line\n' },
      /lyrics1-it\.txt: is not UTF-8 text: line 2 is not; save the file as UTF-8$/m],
    ['lyrics of only a note', { 'lyrics1-it.txt': '# only a note\n', 'lyrics1-en.txt': 'one line\n' }, /lyrics1-it\.txt: no words found$/m],
  ];
  for (const [what, files, expected] of cases) {
    const name = what.replace(/[^a-z]+/g, '-');
    const out = join(work, `${name}-out`);
    const r = prepare(folder(name, files), out);
    assert.equal(r.status, 1, `${what}: ${r.log}`);
    assert.match(r.log, expected, what);
    noTrace(r.log);
    assert.deepEqual(readdirSync(out).filter((f) => f.endsWith('.tmp') || f.startsWith('.prepare.')), [], what);
  }
});
