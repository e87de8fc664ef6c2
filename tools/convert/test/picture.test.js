// The picture conversion both roads run: each format decoded to its pixels (fixtures made by
// ImageMagick at test time), transparency composited and warned of, cover and crop, the BMPs'
// and the icon's bytes, JPEG's orientation, and refusals in plain words.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import '../lib/nodeAssets.js';
import { BACKGROUND, PictureError, convertIcon, convertPicture, decodePicture, jpegOrientation } from '../lib/picture.js';
import { decodeBmp, encodeBmp24 } from '../lib/bmp.js';
import { icoImages } from '../lib/ico.js';
import { ICON_SIZES } from '../../album/lib/parts.js';

// A picture ImageMagick makes: its arguments, then the output's format and options.
function magick(...args) {
  const r = spawnSync('convert', args, { maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, `convert ${args.join(' ')}: ${r.stderr}`);
  return new Uint8Array(r.stdout);
}
// 32x32 in four squares: red, blue above; lime, white below.
const QUADRANTS = ['-size', '32x32', 'xc:white', '-fill', 'red', '-draw', 'rectangle 0,0 15,15', '-fill', 'blue',
  '-draw', 'rectangle 16,0 31,15', '-fill', 'lime', '-draw', 'rectangle 0,16 15,31'];
const quadrants = (format, ...options) => magick(...QUADRANTS, ...options, `${format}:-`);
const WANT = [[8, 8, [255, 0, 0]], [24, 8, [0, 0, 255]], [8, 24, [0, 255, 0]], [24, 24, [255, 255, 255]]];

const pixel = ({ width, rgba }, x, y) => [...rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)];
const near = (got, want, tolerance, what) => want.forEach((v, i) => assert.ok(Math.abs(got[i] - v) <= tolerance, `${what}: ${got} is not ${want}`));

// A BMP turned top-down: its rows in the other order, its height negative.
function topDown(bmp) {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = view.getInt32(18, true), height = view.getInt32(22, true), bits = view.getUint16(28, true), at = view.getUint32(10, true);
  const stride = ((width * bits + 31) >>> 5) * 4;
  const out = bmp.slice();
  for (let y = 0; y < height; y++) out.set(bmp.subarray(at + y * stride, at + (y + 1) * stride), at + (height - 1 - y) * stride);
  new DataView(out.buffer).setInt32(22, -height, true);
  return out;
}

test('every format the conversion takes decodes to its pixels', async () => {
  const cases = [
    ['PNG', quadrants('PNG24'), 0],
    ['PNG of a palette', quadrants('PNG8'), 0],
    ['PNG of 16 bits a channel', quadrants('PNG48'), 0],
    ['JPEG', quadrants('JPEG', '-quality', '95'), 40],
    ['WEBP lossless', quadrants('WEBP', '-define', 'webp:lossless=true'), 0],
    ['WEBP', quadrants('WEBP'), 40],
    ['AVIF', quadrants('AVIF'), 40],
    ['GIF', quadrants('GIF'), 0],
    ['GIF interlaced', quadrants('GIF', '-interlace', 'GIF'), 0],
    ['BMP of 24 bits', quadrants('BMP3', '-type', 'TrueColor'), 0],
    ['BMP of 32 bits', quadrants('BMP', '-type', 'TrueColorAlpha'), 0],
    ['BMP of 16 bits', quadrants('BMP', '-define', 'bmp:subtype=RGB565'), 0],
    ['BMP of 8 bits', quadrants('BMP3', '-type', 'Palette'), 0],
    ['BMP of 4 bits', quadrants('BMP3', '-type', 'Palette', '-colors', '4', '-depth', '4'), 0],
    ['BMP top-down', topDown(quadrants('BMP3', '-type', 'TrueColor')), 0],
    ['ICO of DIBs', magick(...QUADRANTS, '-define', 'icon:auto-resize=32,16', 'ICO:-'), 0],
    ['ICO holding a PNG', magick(...QUADRANTS, '-resize', '256x256', '-define', 'icon:auto-resize=256,16', 'ICO:-'), 0],
  ];
  const kinds = { 'PNG of': 'PNG', 'BMP ': 'BMP', 'ICO ': 'ICO', 'GIF ': 'GIF', 'WEBP ': 'WEBP' };
  for (const [what, bytes, tolerance] of cases) {
    const kind = Object.entries(kinds).find(([prefix]) => what.startsWith(prefix))?.[1] ?? what;
    const picture = await decodePicture(bytes, kind);
    const scale = picture.width / 32;
    assert.equal(picture.height, picture.width, what);
    for (const [x, y, rgb] of WANT) near(pixel(picture, x * scale, y * scale), [...rgb, 255], tolerance, `${what} at ${x},${y}`);
  }
  // An SVG is drawn at the size it is to cover.
  const svg = new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="1" height="1" fill="red"/><rect x="1" width="1" height="1" fill="blue"/><rect y="1" width="1" height="1" fill="lime"/><rect x="1" y="1" width="1" height="1" fill="white"/></svg>');
  const drawn = await decodePicture(svg, 'SVG', { width: 32, height: 32 });
  assert.deepEqual([drawn.width, drawn.height], [32, 32]);
  for (const [x, y, rgb] of WANT) assert.deepEqual(pixel(drawn, x, y), [...rgb, 255], `SVG at ${x},${y}`);
});

test('a GIF\'s first frame, its transparent colour transparent', async () => {
  const gif = magick('-size', '4x4', 'xc:red', '-fill', 'blue', '-draw', 'point 1,1', '-transparent', 'blue', '(', '-size', '4x4', 'xc:lime', ')', 'GIF:-');
  const first = await decodePicture(gif, 'GIF');
  assert.deepEqual(pixel(first, 0, 0), [255, 0, 0, 255]);
  assert.equal(pixel(first, 1, 1)[3], 0);
});

test('transparency: composited onto the design\'s background, with a warning naming the file', async () => {
  // Left half opaque red, right half transparent, the middle row half transparent white.
  const png = magick('-size', '8x8', 'xc:none', '-fill', 'red', '-draw', 'rectangle 0,0 3,7', '-fill', 'rgba(255,255,255,0.5)', '-draw', 'rectangle 0,4 7,4', 'PNG32:-');
  const { bmp, warnings, transparent } = await convertPicture('skin.png', png, 'PNG', { width: 8, height: 8 });
  const image = decodeBmp(bmp);
  assert.equal(transparent, true);
  assert.deepEqual(warnings, [`skin.png has transparent parts: they are shown on the album design's dark blue (${BACKGROUND.hex})`]);
  assert.deepEqual(pixel(image, 1, 1), [255, 0, 0, 255]);
  assert.deepEqual(pixel(image, 6, 1), [...BACKGROUND.rgb, 255]);
  near(pixel(image, 6, 4), [...BACKGROUND.rgb.map((c) => (c + 255) / 2), 255], 2, 'half transparent white');
  const opaque = await convertPicture('skin.png', quadrants('PNG24'), 'PNG', { width: 8, height: 8 });
  assert.deepEqual([opaque.transparent, opaque.warnings], [false, []]);
});

test('cover and crop: the part\'s size filled, the picture\'s centre kept', async () => {
  // Three squares side by side: red, lime, blue; and the same standing.
  const wide = magick('-size', '30x10', 'xc:red', '-fill', 'lime', '-draw', 'rectangle 10,0 19,9', '-fill', 'blue', '-draw', 'rectangle 20,0 29,9', 'PNG24:-');
  const tall = magick('-size', '10x30', 'xc:red', '-fill', 'lime', '-draw', 'rectangle 0,10 9,19', '-fill', 'blue', '-draw', 'rectangle 0,20 9,29', 'PNG24:-');
  const cases = [
    ['the wide one\'s centre, as it is', wide, 10, 10, [[0, 0, [0, 255, 0]], [9, 9, [0, 255, 0]]]],
    ['the wide one\'s centre, scaled up', wide, 40, 40, [[0, 0, [0, 255, 0]], [39, 39, [0, 255, 0]]]],
    ['the wide one, covering a wider part', wide, 60, 10, [[3, 5, [255, 0, 0]], [30, 5, [0, 255, 0]], [56, 5, [0, 0, 255]]]],
    ['the tall one\'s centre', tall, 20, 10, [[0, 0, [0, 255, 0]], [19, 9, [0, 255, 0]]]],
  ];
  for (const [what, bytes, width, height, want] of cases) {
    const { bmp, natural } = await convertPicture('band.png', bytes, 'PNG', { width, height });
    const image = decodeBmp(bmp);
    assert.deepEqual([image.width, image.height], [width, height], what);
    assert.ok(natural.width === 30 || natural.height === 30, what);
    for (const [x, y, rgb] of want) near(pixel(image, x, y), [...rgb, 255], 8, `${what} at ${x},${y}`);
  }
});

test('the BMPs: 24 bits of the exact size, 8 for a tall lyrics page, a player\'s BMP kept as it is', async () => {
  const header = (bmp) => { const v = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength); return [v.getUint32(14, true), v.getInt32(18, true), v.getInt32(22, true), v.getUint16(28, true), v.getUint32(30, true)]; };
  const two = magick('-size', '6x5', 'xc:red', '-fill', 'blue', '-draw', 'rectangle 0,0 2,4', 'PNG24:-');
  // 600 colours, top-down (so not a player's BMP): converted, not scaled.
  const ramp = topDown(encodeBmp24(Uint8Array.from({ length: 2 * 300 * 4 }, (_, i) => [(i >> 2) & 0xff, i >> 10, 0, 255][i & 3]), 2, 300));
  assert.deepEqual(header((await convertPicture('skin.png', two, 'PNG', { width: 6, height: 5 })).bmp), [40, 6, 5, 24, 0]);
  assert.deepEqual(header((await convertPicture('lyrics.png', two, 'PNG', { width: 6, height: 5, small: true })).bmp), [40, 6, 5, 8, 0]);
  assert.deepEqual(header((await convertPicture('lyrics.bmp', ramp, 'BMP', { width: 2, height: 300, small: true })).bmp), [40, 2, 300, 8, 0]);
  const players = encodeBmp24(new Uint8Array(6 * 5 * 4).fill(200), 6, 5);
  const kept = await convertPicture('skin.bmp', players, 'BMP', { width: 6, height: 5 });
  assert.equal(kept.kept, true);
  assert.equal(kept.bmp, players);
  assert.equal((await convertPicture('skin.bmp', players, 'BMP', { width: 12, height: 10 })).kept, false);
});

test('the icon: each of its sizes in 32 bits from the centre, smooth at 16 px, transparency kept; an ICO kept', async () => {
  // 300x200 of black and white pixels in turn, with a transparent corner: scaled by nearest
  // neighbours, or by one step of a narrow filter, it would give 16 px of black and white.
  const stripes = magick('-size', '300x200', 'pattern:gray50', '-alpha', 'set', '-region', '10x10+0+0', '-alpha', 'transparent', 'PNG32:-');
  const { ico, natural, kept, thumb } = await convertIcon('icon.png', stripes, 'PNG', ICON_SIZES);
  assert.deepEqual([natural, kept, thumb.width], [{ width: 300, height: 200 }, false, 32]);
  const images = icoImages(ico);
  assert.deepEqual(images.map(({ width, height, bits, png }) => [width, height, bits, png]), ICON_SIZES.map((s) => [s, s, 32, false]));
  const sixteen = decodeBmp(ico.subarray(images[0].at, images[0].at + images[0].size), { dibInIcon: true });
  const grey = pixel(sixteen, 8, 8)[0];
  assert.ok(grey > 100 && grey < 220, `the 16 px icon's grey: ${grey}`);
  for (let y = 0; y < 16; y++) {
    for (let x = 0; x < 16; x++) {
      const [r, g, b, a] = pixel(sixteen, x, y);
      assert.ok(a === 255 && Math.max(Math.abs(r - grey), Math.abs(g - grey), Math.abs(b - grey)) <= 6, `16 px icon at ${x},${y}: ${pixel(sixteen, x, y)}, not ${grey}`);
    }
  }
  // The transparent corner lies outside the centre; a square picture's is kept.
  const square = magick('-size', '64x64', 'xc:red', '-alpha', 'set', '-region', '32x32+0+0', '-alpha', 'transparent', 'PNG32:-');
  const made = await convertIcon('icon.png', square, 'PNG', [16]);
  const image = decodeBmp(made.ico.subarray(icoImages(made.ico)[0].at), { dibInIcon: true });
  assert.equal(pixel(image, 2, 2)[3], 0);
  near(pixel(image, 13, 13), [255, 0, 0, 255], 2, 'the opaque quarter');
  // A band's ICO is checked and kept; one whose images lie outside it is refused.
  const given = magick(...QUADRANTS, '-define', 'icon:auto-resize=32,16', 'ICO:-');
  assert.equal((await convertIcon('icon.ico', given, 'ICO', ICON_SIZES)).ico, given);
  await assert.rejects(convertIcon('icon.ico', given.subarray(0, 100), 'ICO', ICON_SIZES), (e) => e instanceof PictureError && /^is not an ICO icon/.test(e.reason));
});

test('a JPEG is turned as its EXIF orientation says', async () => {
  // 32x16, left red, right blue; an APP1 segment of orientation 6 (turned a quarter clockwise).
  const jpeg = magick('-size', '32x16', 'xc:red', '-fill', 'blue', '-draw', 'rectangle 16,0 31,15', '-quality', '95', 'JPEG:-');
  const tiff = [0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0];
  const app1 = [0xff, 0xe1, 0, 2 + 6 + tiff.length, ...[...'Exif'].map((c) => c.charCodeAt(0)), 0, 0, ...tiff];
  const turned = new Uint8Array([0xff, 0xd8, ...app1, ...jpeg.subarray(2)]);
  assert.equal(jpegOrientation(turned), 6);
  assert.equal(jpegOrientation(jpeg), 1);
  const picture = await decodePicture(turned, 'JPEG');
  assert.deepEqual([picture.width, picture.height], [16, 32]);
  near(pixel(picture, 8, 4), [255, 0, 0, 255], 40, 'the top');
  near(pixel(picture, 8, 27), [0, 0, 255, 255], 40, 'the bottom');
});

test('an SVG that refers to a file beside it is drawn without it', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'picture-'));
  try {
    writeFileSync(join(dir, 'secret.png'), magick('-size', '8x8', 'xc:red', 'PNG:-'));
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" height="8"><rect width="8" height="8" fill="lime"/><image xlink:href="secret.png" href="secret.png" width="8" height="8"/></svg>';
    writeFileSync(join(dir, 'skin.svg'), svg);
    const { bmp } = await convertPicture('skin.svg', new TextEncoder().encode(svg), 'SVG', { width: 8, height: 8 });
    assert.deepEqual(pixel(decodeBmp(bmp), 4, 4), [0, 255, 0, 255]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// (On the command line, such a refusal is a line of prepare-album's: prepare-album.test.js.)
test('a picture that cannot be read is refused in plain words', async () => {
  const png = quadrants('PNG24');
  const rle = magick(...QUADRANTS, '-type', 'Palette', '-compress', 'RLE', 'BMP3:-');
  const cases = [
    ['PNG', png.subarray(0, 60), /^is not a PNG picture that can be read: it does not decode; save it again$/],
    ['GIF', quadrants('GIF').subarray(0, 40), /^is not a GIF picture that can be read: it is cut short$/],
    ['BMP', rle, /^is not a BMP picture that can be read: it is run-length compressed; save it again as an uncompressed BMP, or as PNG$/],
    ['SVG', new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect'), /^is not an SVG picture that can be drawn/],
    ['TIFF', png, /^is a TIFF picture, which the conversion does not read$/],
  ];
  for (const [kind, bytes, reason] of cases) {
    await assert.rejects(convertPicture('skin', bytes, kind, { width: 8, height: 8 }), (e) => e instanceof PictureError && reason.test(e.reason), kind);
  }
});
