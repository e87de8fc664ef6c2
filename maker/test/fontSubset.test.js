import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fontSubsetter } from '../src/formats/fontSubset.js';

const wasm = readFileSync(new URL('../node_modules/harfbuzzjs/dist/harfbuzz-subset.wasm', import.meta.url));
const FONTS = {
  TrueType: '/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf',
  OpenType: '/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf',
};
// The number of glyphs a font holds, from its maxp table.
function glyphCount(font) {
  const view = new DataView(font.buffer, font.byteOffset, font.byteLength);
  for (let i = 0; i < view.getUint16(4); i++) {
    const at = 12 + 16 * i;
    if (String.fromCharCode(...font.subarray(at, at + 4)) === 'maxp') return view.getUint16(view.getUint32(at + 8) + 4);
  }
  return null;
}

test('a face cut to a page\'s characters holds their glyphs and little else', async () => {
  const subset = await fontSubsetter(wasm);
  for (const [kind, path] of Object.entries(FONTS)) {
    const font = new Uint8Array(readFileSync(path));
    const cases = [['a word', 'Echo', 4], ['a word twice over', 'EchoEcho', 4], ['more letters and a space', 'Echo Player', 11]];
    for (const [name, text, distinct] of cases) {
      const cut = subset(font, text);
      assert.ok(cut.length < font.length / 10, `${kind}, ${name}: ${cut.length} of ${font.length} bytes`);
      assert.equal(cut.subarray(0, 4).join(), font.subarray(0, 4).join(), `${kind}, ${name}: the same kind of font`);
      // The glyphs asked for, and .notdef.
      const glyphs = glyphCount(cut);
      assert.ok(glyphs === distinct + 1, `${kind}, ${name}: ${glyphs} glyphs for ${distinct} characters`);
    }
  }
});
