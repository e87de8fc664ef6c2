// The slots the band left without a file: the album rules' neutral skin and band page, drawn by
// the page worker as `make player` draws them, and the icon made from the skin's centre.
import { change, fail, fields, setSlot, slots, state } from '../state.js';
import { contentKind } from '../formats/media.js';
import { readBytes, T } from './page.js';
import { bmpUrl, pngUrl } from './thumbnails.js';
import { iconIco, iconInWorker, loadPicture } from '../work/pictures.js';
import { drawPage } from '../work/pages.js';
import { ICON_SOURCE, NEUTRAL_SKIN_SVG } from '../../../tools/album/lib/madeParts.js';
import { stem } from '../../../tools/album/lib/parts.js';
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

async function page(s) {
  const { bmp } = await drawings[s.made]();
  return { out: bmp, thumb: bmpUrl(bmp) };
}

// The icon of the skin's centre: the band's own skin file (in the worker where it can decode
// it), else the neutral skin.
async function iconFromSkin(skin) {
  if (skin) checkPictureBytes(skin.name, skin.size);  // the skin's slot says why; nothing too large is read
  const bytes = skin && await readBytes(skin);
  const kind = bytes && contentKind(bytes);
  const inWorker = bytes && iconInWorker(bytes, kind);
  if (inWorker) {
    const { ico, thumb } = await inWorker;
    return { out: ico, thumb: URL.createObjectURL(thumb) };
  }
  const image = await loadPicture(bytes ?? new TextEncoder().encode(NEUTRAL_SKIN_SVG), bytes ? kind : 'SVG');
  return { out: iconIco(image), thumb: pngUrl(image, 32, 32) };
}
