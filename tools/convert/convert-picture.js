#!/usr/bin/env node
// A picture of a band's (or one the album rules drew) made into the player's, for
// prepare-album.sh, by the same conversion as the page's (lib/picture.js):
//   convert-picture.js picture FILE KIND WxH OUT [small] [SHOWN]
//                      a 24-bit BMP of exactly WxH (small: in 8 bits a pixel where its colours
//                      allow), covered and cropped to the centre
//   convert-picture.js icon FILE KIND SIZES OUT [SHOWN]
//                      the icon of SIZES (joined by commas); an ICO is checked and kept
// KIND is the one the album rules found in FILE's bytes (their plan's field); SHOWN is how a
// warning names the file (its name unless given). Warnings go to standard error; a picture that
// cannot be converted is named with the reason, and the command exits 1.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import './lib/nodeAssets.js';
import { PictureError, convertIcon, convertPicture } from './lib/picture.js';

const say = (line) => process.stderr.write(`prepare-album: ${line}\n`);

async function main([command, file, kind, size, out, ...rest]) {
  if (command === 'picture' && out && /^[0-9]+x[0-9]+$/.test(size)) {
    const small = rest[0] === 'small';
    const shown = (small ? rest[1] : rest[0]) ?? basename(file);
    const [width, height] = size.split('x').map(Number);
    const made = await convertPicture(shown, readFileSync(file), kind, { width, height, small });
    for (const w of made.warnings) say(`warning: ${w}`);
    return writeFileSync(out, made.bmp);
  }
  if (command === 'icon' && out && /^[0-9]+(,[0-9]+)*$/.test(size)) {
    const made = await convertIcon(rest[0] ?? basename(file), readFileSync(file), kind, size.split(',').map(Number));
    return writeFileSync(out, made.ico);
  }
  process.stderr.write('usage: convert-picture.js picture FILE KIND WxH OUT [small] [SHOWN] | icon FILE KIND SIZES OUT [SHOWN]\n');
  process.exit(2);
}

try {
  await main(process.argv.slice(2));
} catch (e) {
  if (!(e instanceof PictureError)) throw e;
  say(`${process.argv[3]}: ${e.reason}`);
  process.exit(1);
}
