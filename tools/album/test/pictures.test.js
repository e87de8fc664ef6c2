import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { AlbumError } from '../lib/albumError.js';
import { FORMATS, PAGE_SIZE, TALLEST_PAGE_HEIGHT } from '../lib/parts.js';
import { MAX_PICTURE_PIXELS, checkPictureSize, checkSvgAlone, partSize, pictureKind, pictureSize, svgReferences } from '../lib/pictures.js';

const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof AlbumError && pattern.test(e.message), `expected ${pattern}`);
// A picture of ImageMagick's format, as the tool writes it.
const made = (format, size = '6x4') => new Uint8Array(spawnSync('convert', ['-size', size, 'xc:red', `${format}:-`]).stdout);
// A PNG's signature and header alone, claiming any size: nothing past it is read.
function pngHeader(width, height) {
  const b = new Uint8Array(33);
  b.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
  new DataView(b.buffer).setUint32(16, width);
  new DataView(b.buffer).setUint32(20, height);
  return b;
}
const text = (s) => new TextEncoder().encode(s);
const SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30"/>';

test('kind: the decoder is what the content holds, which must be what a picture extension names', () => {
  const cases = [
    ['skin.png', made('PNG'), 'PNG'],
    ['skin.xyz', made('PNG'), 'PNG'],
    ['skin.xyz', text(SVG), 'SVG'],
    ['band.avif', made('AVIF'), 'AVIF'],
    ['band.gif', made('GIF'), 'GIF'],
    ['icon.svg', text(`<!-- ${'x'.repeat(5000)} -->\n${SVG}`), 'SVG'],
  ];
  for (const [name, bytes, kind] of cases) assert.equal(pictureKind(name, bytes), kind, name);
  const refusals = [
    ['skin.png', made('JPEG'), /^skin\.png: is not a PNG picture: it holds JPEG$/],
    ['skin.png', text(SVG), /^skin\.png: is not a PNG picture: it holds SVG$/],
    ['icon.svg', made('PNG'), /^icon\.svg: is not an SVG picture: it holds PNG$/],
    ['skin.xyz', text('viewbox 0 0 40 40\nimage over 0,0 40,40 "/some/secret.png"\n'), /^skin\.xyz: is not a picture: it holds text$/],
    ['skin.xyz', new Uint8Array([1, 2, 3, 250, 251]), /^skin\.xyz: is not a picture: no tool can read it; pictures may be PNG, JPEG, .*, SVG$/],
    ['skin.wav', made('PNG').fill(0, 0, 4), /^skin\.wav: is not a picture: no tool can read it/],
    // Formats neither road reads, by their content or their name, with how to convert them.
    ['band.tif', made('TIFF'), /^band\.tif: is a TIFF picture, which the player does not take: convert it to PNG first, for example with the free program ImageMagick: magick band\.tif band\.png; pictures may be PNG, JPEG, WEBP, AVIF, GIF, BMP, ICO, SVG$/],
    ['skin.png', made('TIFF'), /^skin\.png: is a TIFF picture, which the player does not take: .*magick skin\.png skin\.png;/],
    ['band.tga', made('TGA'), /^band\.tga: is a TGA picture, which the player does not take/],
    ['skin.psd', made('PSD'), /^skin\.psd: is a Photoshop picture, which the player does not take/],
    ['skin.jp2', made('JP2'), /^skin\.jp2: is a JPEG 2000 picture, which the player does not take/],
    ['skin.heic', made('PNG').fill(0, 0, 4), /^skin\.heic: is a HEIC picture, which the player does not take/],
  ];
  for (const [name, bytes, pattern] of refusals) refused(() => pictureKind(name, bytes), pattern);
});

test('size: every picture format the table takes has its size read from its header', () => {
  for (const kind of ['PNG', 'JPEG', 'WEBP', 'AVIF', 'GIF', 'BMP']) assert.deepEqual(pictureSize(made(kind, '7x5'), kind), { width: 7, height: 5 }, kind);
  // An icon's largest picture, and an SVG's size in its units.
  assert.deepEqual(pictureSize(new Uint8Array(spawnSync('convert', ['-size', '48x48', 'xc:red', '(', '+clone', '-resize', '16x16', ')', 'ICO:-']).stdout), 'ICO'), { width: 48, height: 48 });
  assert.deepEqual(pictureSize(text('<svg xmlns="http://www.w3.org/2000/svg" width="2in" viewBox="0 0 20 10"/>'), 'SVG'), { width: 192, height: 96 });
  for (const kind of Object.keys(FORMATS).filter((k) => FORMATS[k].takes === 'picture' && !FORMATS[k].refused && k !== 'SVG')) {
    assert.equal(pictureSize(new Uint8Array([1, 2, 3]), kind), null, kind);
  }
});

test('size: a picture over the pixel limit, or one that would grow past it to cover its part, is refused from its header', () => {
  const skin = { width: 586, height: 272, what: 'skin' };
  assert.deepEqual(checkPictureSize('s.png', pngHeader(10000, MAX_PICTURE_PIXELS / 10000), 'PNG', skin), { width: 10000, height: 5000 });
  refused(() => checkPictureSize('s.png', pngHeader(10000, 5001), 'PNG', skin), /^s\.png: is 10000x5001 pixels, 50\.1 megapixels; a picture may have at most 50$/);
  refused(() => checkPictureSize('s.png', pngHeader(9000, 9000), 'PNG'), /^s\.png: is 9000x9000 pixels, 81 megapixels/);
  refused(() => checkPictureSize('s.png', pngHeader(1, 4000), 'PNG', skin), /^s\.png: is 1x4000 pixels; covering the 586x272 skin would take 1373\.6 megapixels; crop it nearer to that shape$/);
  // A square icon is fitted inside its sizes, never grown past its own size.
  assert.deepEqual(checkPictureSize('i.png', pngHeader(5000, 5000), 'PNG'), { width: 5000, height: 5000 });
  refused(() => checkPictureSize('s.svg', text('<svg xmlns="http://www.w3.org/2000/svg"/>'), 'SVG', skin), /^s\.svg: gives no size/);
  refused(() => checkPictureSize('s.webp', new Uint8Array(30), 'WEBP', skin), /^s\.webp: is not a WEBP picture: no tool can read it/);
});

test('a lyrics picture taller than the page keeps its whole height at the page\'s width, up to the tallest page', () => {
  const lyrics = { kind: 'lyrics', ...PAGE_SIZE };
  const { width: W, height: H } = PAGE_SIZE;
  const cases = [
    ['the page\'s own size', { width: W, height: H }, lyrics, H],
    ['wider than the page: covered and cropped', { width: 2 * W, height: H }, lyrics, H],
    ['a hair taller than the page\'s shape', { width: W, height: H + 1 }, lyrics, H + 1],
    ['twice the width, scaled to it', { width: 2 * W, height: 3000 }, lyrics, 1500],
    ['exactly the tallest page', { width: W, height: TALLEST_PAGE_HEIGHT }, lyrics, TALLEST_PAGE_HEIGHT],
    ['a band picture as tall is cropped', { width: W, height: 3 * H }, { kind: 'picture', ...PAGE_SIZE }, H],
  ];
  for (const [what, size, part, height] of cases) assert.deepEqual(partSize('p.png', size, part), { width: W, height }, what);
  refused(() => partSize('lyrics2-en.png', { width: W / 2, height: TALLEST_PAGE_HEIGHT / 2 + 1 }, lyrics),
    new RegExp(`^lyrics2-en.png: is ${W / 2}x${TALLEST_PAGE_HEIGHT / 2 + 1} pixels: at the page's width of ${W} px it would be ${TALLEST_PAGE_HEIGHT + 2} px tall; a lyrics page may be at most ${TALLEST_PAGE_HEIGHT} px tall`));
});

test('svg: whatever refers to another file is found, by line; its own fragments and data: addresses are not', () => {
  const cases = [
    ['<image xlink:href="/some/secret.png"/>', 'an href'],
    ["<image href='band.jpg'/>", 'an href'],
    ['<image foo:href=" file:///etc/passwd"/>', 'an href'],
    ['<xi:include href="part.xml"/>', 'an href'],
    ['<!DOCTYPE svg [<!ENTITY e SYSTEM "lyrics.txt">]>', 'an external entity'],
    ['<!DOCTYPE svg [<!ENTITY e PUBLIC "-//x" "x.xml">]>', 'an external entity'],
    ['<!DOCTYPE svg [<!ENTITY % p "&#60;!ENTITY e &#83;YSTEM \'x\'>"> %p;]>', 'an external entity'],
    ['<style>@import "other.css";</style>', "a style sheet's @import"],
    ['<rect fill="url(other.svg#g)"/>', 'a url()'],
    ['<style>rect { fill: url( "x.svg#g" ) }</style>', 'a url()'],
  ];
  for (const [line, what] of cases) assert.deepEqual(svgReferences(`<svg>\n\n${line}\n</svg>`), [{ line: 3, what }], line);
  const alone = '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd" [<!ENTITY ns "http://www.w3.org/2000/svg">]>\n'
    + '<svg xmlns="&ns;"><use href="#a"/><rect fill="url(#g)" style="fill: url( \'#g\' )"/><image xlink:href="data:image/png;base64,iVBO"/></svg>';
  assert.deepEqual(svgReferences(alone), []);
  checkSvgAlone('a.svg', text(alone));
  // Whatever the encoding: a Latin-1 SVG's references are read all the same.
  refused(() => checkSvgAlone('b.svg', new Uint8Array([...text('<svg><text>caff'), 0xe8, ...text('</text>\n<image href="x.png"/></svg>')])), /^b\.svg: line 2 refers/);
  refused(() => checkSvgAlone('a.svg', text('<svg>\n<image href="x.png"/>\n<image href="y.png"/></svg>')),
    /^a\.svg: line 2 refers to another file \(an href\); an SVG picture is drawn from itself alone/);
});
