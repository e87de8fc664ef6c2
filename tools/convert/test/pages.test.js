// The pages the rules draw, as the player's BMPs: of the page's size, or, for a band's long words,
// as tall as they need at the page's width and in 8 bits a pixel; the
// same bytes every time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import '../lib/nodeAssets.js';
import { bandPage, lyricsPage, neutralSkin, playerBmp } from '../lib/pages.js';
import { PAGE, TALLEST_HEIGHT } from '../../album/lib/lyrics.js';
import { PAGE_SIZE, SKIN_SIZE } from '../../album/lib/parts.js';
import { AlbumError } from '../../album/lib/albumError.js';

const template = readFileSync(new URL('../../../album/art/lyrics.svg', import.meta.url), 'utf8');
const epWords = readFileSync(new URL('../../../album/lyrics/song1.it.txt', import.meta.url), 'utf8');
const bmpSize = (bmp) => {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  return { width: view.getInt32(18, true), height: view.getInt32(22, true), bits: view.getUint16(28, true) };
};
const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

// 60 lines: long ones, tabs, indents.
const song60 = Array.from({ length: 60 }, (_, i) => `${i % 10 === 0 && i ? '\n' : ''}${['', '\t', '    ', '\t  '][i % 4]}Line ${i + 1}${i % 3 ? '' : ' runs on past the edge of the page\'s one wide column, so it wraps'}`).join('\n');

test('pages: the EP\'s page is the window\'s size at 12 px; a band\'s long words a taller page at its width', async () => {
  const ep = await lyricsPage({ template, words: epWords, file: 'song1.it.txt', number: 1, title: 'Rotta Polare', band: 'Velmora', subtitle: 'EP1 · traccia 1 di 5' });
  assert.deepEqual(bmpSize(ep.bmp), { ...PAGE_SIZE, bits: 24 });
  assert.equal(ep.size, 12);
  const band = await lyricsPage({ template, words: song60, file: 'lyrics2-en.txt', number: 2, title: 'Slow Morning Engines', band: 'The Band',
    album: 'First Light', lang: 'en', songs: 4, tall: true });
  const { width, height, bits } = bmpSize(band.bmp);
  assert.equal(width, PAGE_SIZE.width);
  assert.ok(height > PAGE_SIZE.height && height <= TALLEST_HEIGHT, `${height}`);
  assert.equal(height, band.height);
  assert.equal(bits, 8, 'a page taller than the window is in 8 bits a pixel');
  assert.equal(band.lines, 60);
  assert.match(band.svg, />Line 60<\/text>/);
  // Its last line's ink is on the page, above the foot.
  const y60 = Number(/y="(\d+)"[^>]*>Line 60</.exec(band.svg)[1]);
  assert.ok(y60 + PAGE_SIZE.height - PAGE.bottom === height);
});

test('pages: the same bytes from every run, and a long album title cut with an ellipsis under the title', async () => {
  const page = (album) => lyricsPage({ template, words: song60, file: 'f', number: 2, title: 'T', band: 'B', album, lang: 'it', songs: 4, tall: true });
  const [one, two] = [await page('Album'), await page('Album')];
  assert.equal(sha(one.bmp), sha(two.bmp));
  assert.equal(one.subtitleCut, null);
  const long = await page('An Album Whose Title Goes On Much Longer Than The Line Under The Title');
  assert.match(long.subtitleCut, /^An Album .*\u2026 · traccia 2 di 4$/);
  assert.match(long.svg, /\u2026 · traccia 2 di 4</);
  const skins = [await neutralSkin(), await neutralSkin()];
  assert.deepEqual(bmpSize(skins[0].bmp), { ...SKIN_SIZE, bits: 24 });
  assert.equal(sha(skins[0].bmp), sha(skins[1].bmp));
  const names = { band: 'Ørkenbåt "Echo"', album: 'Første Lys' };
  const pages = [await bandPage(names), await bandPage(names)];
  assert.deepEqual(bmpSize(pages[0].bmp), { ...PAGE_SIZE, bits: 24 });
  assert.equal(pages[0].cut, false);
  assert.equal(sha(pages[0].bmp), sha(pages[1].bmp));
});

test('pages: words the page cannot hold are refused, naming the file', async () => {
  await assert.rejects(lyricsPage({ template, words: '# notes only\n', file: 'lyrics1-en.txt', number: 1, title: 'T', band: 'B', subtitle: 's' }),
    (e) => e instanceof AlbumError && e.message === 'lyrics1-en.txt: no words found');
});

test('pages: a picture of few colours is written in 8 bits a pixel where asked, else 24', () => {
  const rgba = new Uint8Array(4 * 4 * 2).fill(255);
  assert.equal(bmpSize(playerBmp({ rgba, width: 4, height: 2 }, true)).bits, 8);
  assert.equal(bmpSize(playerBmp({ rgba, width: 4, height: 2 })).bits, 24);
});
