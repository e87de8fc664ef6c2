// The slots the band left without a file: the album rules' neutral skin and band page, and the
// icon made from the skin's centre, converted by the picture worker as `make player` converts
// the same drawings.
import { change, fail, fields, setSlot, slots, state } from '../state.js';
import { loadFaces, measure } from './faces.js';
import { contentKind } from '../formats/media.js';
import { readBytes, T } from './page.js';
import { bmpUrl } from './thumbnails.js';
import { iconInWorker, pictureInWorker } from '../work/pictures.js';
import { ICON_SOURCE, NEUTRAL_SKIN_SVG, bandPageSvg } from '../../../tools/album/lib/madeParts.js';
import { ICON_SIZES, stem } from '../../../tools/album/lib/parts.js';
import { checkPictureBytes } from '../../../tools/album/lib/pictures.js';

const drawings = {
  neutralSkin: () => NEUTRAL_SKIN_SVG,
  bandPage: () => bandPageSvg({ band: fields.band, album: fields.album }, measure).svg,
};

export async function madeSlot(s, gen) {
  const slot = slots[s.id];
  const current = () => gen === state.generation && slots[s.id] === slot;
  const skin = slots[stem(ICON_SOURCE)].file;
  let made;
  try {
    made = await (s.made === 'fromSkin' ? iconFromSkin(skin) : page(s));
  } catch {
    if (current()) fail(s.id, { code: 'pictureDoesNotDecode', file: s.made === 'fromSkin' && skin ? skin.name : `${s.id}.svg` });
    return;
  }
  if (!current()) return;
  setSlot(s.id, { status: 'ready', ...made, problems: [], info: s.made === 'fromSkin' ? T.made.fromSkin(skin?.name) : T.made[s.made] });
  change('pictures');
}

// The rules' drawing (its names measured in the page's faces) as the player's BMP.
async function page(s) {
  await loadFaces();
  const svg = new TextEncoder().encode(drawings[s.made]());
  const { bmp } = await pictureInWorker(null, `${s.id}.svg`, svg, 'SVG', { width: s.width, height: s.height });
  return { out: bmp, thumb: bmpUrl(bmp) };
}

// The icon of the skin's centre: the band's own skin file, else the neutral skin.
async function iconFromSkin(skin) {
  if (skin) checkPictureBytes(skin.name, skin.size);  // the skin's slot says why; nothing too large is read
  const bytes = skin ? await readBytes(skin) : new TextEncoder().encode(NEUTRAL_SKIN_SVG);
  const { ico, thumb } = await iconInWorker(skin?.name ?? 'skin.svg', bytes, skin ? contentKind(bytes) : 'SVG', ICON_SIZES);
  return { out: ico, thumb: thumb && bmpUrl(thumb) };
}
