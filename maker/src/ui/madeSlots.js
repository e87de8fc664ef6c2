// The slots the band left without a file: the album rules' neutral skin and band page, drawn by
// the page worker as `make player` draws them, and the icon made from the skin's centre by the
// picture worker, as `make player` makes it.
import { change, fail, fields, setSlot, slots, state } from '../state.js';
import { contentKind } from '../formats/media.js';
import { readBytes, T } from './page.js';
import { bmpUrl } from './thumbnails.js';
import { iconInWorker } from '../work/pictures.js';
import { drawPage } from '../work/pages.js';
import { ICON_SOURCE, NEUTRAL_SKIN_SVG } from '../../../tools/album/lib/madeParts.js';
import { ICON_SIZES, stem } from '../../../tools/album/lib/parts.js';
import { checkPictureBytes } from '../../../tools/album/lib/pictures.js';

// Each made page's drawing in the page worker (tools/convert/lib/pages.js), and its arguments.
const drawings = {
  neutralSkin: () => drawPage('neutralSkin'),
  bandPage: () => drawPage('bandPage', { band: fields.band, album: fields.album }),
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

// The rules' drawing as the player's BMP.
async function page(s) {
  const { bmp } = await drawings[s.made]();
  return { out: bmp, thumb: bmpUrl(bmp) };
}

// The icon of the skin's centre: the band's own skin file, else the neutral skin.
async function iconFromSkin(skin) {
  if (skin) checkPictureBytes(skin.name, skin.size);  // the skin's slot says why; nothing too large is read
  const bytes = skin ? await readBytes(skin) : new TextEncoder().encode(NEUTRAL_SKIN_SVG);
  const { ico, thumb } = await iconInWorker(skin?.name ?? 'skin.svg', bytes, skin ? contentKind(bytes) : 'SVG', ICON_SIZES);
  return { out: ico, thumb: thumb && bmpUrl(thumb) };
}
