import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ICON_SIZES, PAGE_SIZE, SKIN_SIZE, SONGS_TAKEN, MAX_SONG_SECONDS, TALLEST_PAGE_HEIGHT } from '../lib/parts.js';

const cli = new URL('../album-rules.js', import.meta.url).pathname;
const run = (...args) => spawnSync('node', [cli, ...args], { encoding: 'utf8' });
const folder = (files) => {
  const dir = mkdtempSync(join(tmpdir(), 'album-rules-'));
  for (const [name, text] of Object.entries(files)) {
    mkdirSync(join(dir, name, '..'), { recursive: true });
    writeFileSync(join(dir, name), text);
  }
  return dir;
};
const wxh = ({ width, height }) => `${width}x${height}`;

// A small picture of ImageMagick's format FORMAT.
const picture = (format, size = '4x4') => spawnSync('convert', ['-size', size, 'xc:red', `${format}:-`]).stdout;

test('read: the plan gives each part its source, conversion, size and the decoder its content names', () => {
  const src = folder({ 'song1.flac': 'x', 'song2.aac': 'x', 'skin.xyz': picture('WEBP'), 'band.jpg': picture('JPEG'), 'lyrics1-it.txt': 'words\n',
    // Wider than the page's shape: covered and cropped (a taller one is kept whole, below).
    'lyrics1-en.png': picture('PNG', '8x4'), 'icon.ico': picture('ICO'), 'album.conf': 'band=B\nalbum=A\n', 'tracks.txt': '1|One\n2|Two\n' });
  const out = mkdtempSync(join(tmpdir(), 'album-rules-out-'));
  const r = run('read', src, out);
  assert.equal(r.status, 0, r.stderr);
  const fields = readFileSync(join(out, '.rules', 'plan'), 'utf8').split('\0').slice(0, -1);
  const plan = {};
  for (let i = 0; i < fields.length; i += 6) {
    const [part, source, , conversion, size, formats] = fields.slice(i, i + 6);
    plan[part] = [source, conversion, size, formats];
  }
  assert.deepEqual(plan, {
    'song1.mp3': [join(src, 'song1.flac'), 'song', '-', 'FLAC'],
    // Not a song's extension: the conversion refuses it, naming the songs the player takes.
    'song2.mp3': [join(src, 'song2.aac'), 'song', '-', ''],
    // Whatever the name, a picture goes to the decoder of what it holds, never to one a tool guesses.
    'skin.bmp': [join(src, 'skin.xyz'), 'picture', wxh(SKIN_SIZE), 'WEBP'],
    'band-it.bmp': [join(src, 'band.jpg'), 'picture', wxh(PAGE_SIZE), 'JPEG'],
    'band-en.bmp': [join(src, 'band.jpg'), 'picture', wxh(PAGE_SIZE), 'JPEG'],
    'lyrics1-it.bmp': [join(src, 'lyrics1-it.txt'), 'page', wxh(PAGE_SIZE), ''],
    'lyrics1-en.bmp': [join(src, 'lyrics1-en.png'), 'picture', wxh(PAGE_SIZE), 'PNG'],
    // Song 2 is an instrumental: its pages say so, from words the rules write.
    'lyrics2-it.bmp': [join(out, '.rules', 'lyrics2-it.instrumental.txt'), 'page', wxh(PAGE_SIZE), ''],
    'lyrics2-en.bmp': [join(out, '.rules', 'lyrics2-en.instrumental.txt'), 'page', wxh(PAGE_SIZE), ''],
    'icon.ico': [join(src, 'icon.ico'), 'icon', ICON_SIZES.join(','), 'ICO'],
  });
  assert.equal(readFileSync(join(out, '.rules', 'limits'), 'utf8'),
    // Half an hour of the player's samples, 176400 bytes a second.
    `maxSongSeconds=${MAX_SONG_SECONDS}\nsongsTaken=${SONGS_TAKEN}\n`);
});

test('read: a lyrics picture taller than the page is planned whole at the page\'s width, and refused past the tallest page', () => {
  const given = (lyrics) => folder({ 'song1.mp3': 'x', 'skin.png': picture('PNG'), 'band.png': picture('PNG'),
    'lyrics1-it.txt': 'parole\n', 'lyrics1-en.png': lyrics, 'icon.png': picture('PNG'), 'album.conf': 'band=B\nalbum=A\n', 'tracks.txt': '1|One\n' });
  const out = mkdtempSync(join(tmpdir(), 'album-rules-out-'));
  const r = run('read', given(picture('PNG', '10x40')), out);
  assert.equal(r.status, 0, r.stderr);
  const fields = readFileSync(join(out, '.rules', 'plan'), 'utf8').split('\0');
  const at = fields.indexOf('lyrics1-en.bmp');
  assert.deepEqual(fields.slice(at + 3, at + 6), ['tallpage', `${PAGE_SIZE.width}x${PAGE_SIZE.width * 4}`, 'PNG']);
  // The words laid out on the page are one window high.
  const it = fields.indexOf('lyrics1-it.bmp');
  assert.deepEqual(fields.slice(it + 3, it + 5), ['page', `${PAGE_SIZE.width}x${PAGE_SIZE.height}`]);

  const refusal = run('read', given(picture('PNG', '4x40')), mkdtempSync(join(tmpdir(), 'album-rules-out-')));
  assert.equal(refusal.status, 1);
  assert.match(refusal.stderr, new RegExp(`lyrics1-en\\.png: is 4x40 pixels: at the page's width of ${PAGE_SIZE.width} px it would be ${PAGE_SIZE.width * 10} px tall; a lyrics page may be at most ${TALLEST_PAGE_HEIGHT} px tall`));
});

test('ep-texts: the EP\'s names and titles as the rules read album.conf and tracks.txt', () => {
  const scores = Object.fromEntries([1, 2].map((n) => [`songs/song${n}.abc`, 'X:1\n']));
  const src = folder({ ...scores, 'album.conf': '# notes\nband=Velmora\nalbum=EP1\nyear=2026\ngenre=Rock\n',
    'tracks.txt': '# N|Title|English title\n1|Brume d\'Ottobre|October Mists\n2|Vetro | Sottile\n' });
  const out = join(src, 'texts');
  const r = run('ep-texts', src, out);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(readFileSync(out, 'utf8').split('\0').slice(0, -1),
    ['Velmora', 'EP1', '2026', 'Rock', '2', '1', 'Brume d\'Ottobre', 'October Mists', '2', 'Vetro', 'Sottile']);
});

test('each refusal names the script whose step it is', () => {
  const cases = [
    [['read', folder({ 'skin.png': 'x' }), mkdtempSync(join(tmpdir(), 'album-rules-out-'))], /^prepare-album: .*missing song1\.\*/m],
    [['ep-texts', folder({ 'songs/song1.abc': 'x', 'album.conf': 'album=A\n', 'tracks.txt': '1|T\n' }), '/nonexistent/out'],
      /^render-album: .*album\.conf: band= and album= are required$/m],
    [['ep-texts', folder({ 'songs/song1.abc': 'x', 'songs/song2.abc': 'x', 'album.conf': 'band=B\nalbum=A\n', 'tracks.txt': '1|T\n' }), '/nonexistent/out'],
      /^render-album: .*tracks\.txt: 1 titles; the player needs 2/m],
    [['parts', '21'], /^album-rules: parts: '21' is not a number of songs from 1 to 20$/m],
  ];
  for (const [args, pattern] of cases) {
    const r = run(...args);
    assert.equal(r.status, 1, args[0]);
    assert.match(r.stderr, pattern);
  }
});

