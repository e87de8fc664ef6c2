// The picture slots (skin, band pages, lyrics given as pictures) and the icon, converted by the
// picture worker as `make player` converts them.
import { contentKind } from '../formats/media.js';
import { change, fail, setSlot, slots, state } from '../state.js';
import { kindProblem, readBytes, ruleProblem, T } from './page.js';
import { bmpUrl } from './thumbnails.js';
import { iconInWorker, pictureInWorker } from '../work/pictures.js';
import { ICON_SIZES } from '../../../tools/album/lib/parts.js';
import { checkPictureBytes, checkPictureSize, checkSvgAlone, partSize, pictureSize, refusedPicture } from '../../../tools/album/lib/pictures.js';

// --- Pictures --------------------------------------------------------------------------------------
// A picture slot's file, read once, its content checked against its name: { file, bytes, kind },
// or null when it is not what its name says, or not a picture the album rules take as it is
// (the slot says why). Its size is checked before it is read, its pixels before it is decoded.
async function readChecked(s) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  try { checkPictureBytes(file.name, file.size); } catch (e) { fail(s.id, ruleProblem(e, file.name)); return null; }
  const bytes = await readBytes(file);
  // A format neither road reads, in the command line's words.
  try { refusedPicture(file.name, bytes); } catch (e) { fail(s.id, ruleProblem(e, file.name)); return null; }
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) { fail(s.id, wrong); return null; }
  // A raster whose header gives no size is one the conversion cannot decode either.
  if (kind !== 'SVG' && !pictureSize(bytes, kind)) { fail(s.id, { code: 'pictureDoesNotDecode', file: file.name }); return null; }
  let size;
  try {
    if (kind === 'SVG') checkSvgAlone(file.name, bytes);
    const natural = checkPictureSize(file.name, bytes, kind, s.width ? { width: s.width, height: s.height, what: s.id } : {});
    // A lyrics picture taller than the page keeps its whole height, as on the command line.
    size = s.width ? partSize(file.name, natural, s) : null;
  } catch (e) {
    fail(s.id, ruleProblem(e, file.name));
    return null;
  }
  return { file, bytes, kind, size };
}

// Why a picture the worker could not convert cannot be used: the conversion's own words, as
// `make player` gives them, or that it does not decode.
export const conversionProblem = (e, name) => (e?.refused ? { code: 'rule', file: name, reason: e.message } : { code: 'pictureDoesNotDecode', file: name });

// The picture covered and cropped to its part's size, as the player's BMP; a page taller than
// the window in 8 bits a pixel, as on the command line.
export async function pictureSlot(s, gen) {
  const got = await readChecked(s);
  if (!got) return;
  const { file, bytes, kind, size } = got;
  let made;
  try {
    made = await pictureInWorker(file, file.name, bytes, kind, { ...size, small: size.height > s.height });
  } catch (e) {
    if (gen === state.generation) fail(s.id, conversionProblem(e, file.name));
    return;
  }
  if (gen !== state.generation) return;
  const { bmp, natural, kept, transparent } = made;
  setSlot(s.id, { status: 'ready', out: bmp, thumb: bmpUrl(bmp), problems: [],
    info: [`${natural.width}×${natural.height} → ${size.width}×${size.height}`, ...(kept ? [T.keptAsIs] : []),
      ...(transparent ? [T.warning(T.transparent(file.name))] : [])].join(' · ') });
  change('pictures');
}

// The icon in its sizes, of the picture's centre cropped square; an ICO checked and kept.
export async function iconSlot(s, gen) {
  const got = await readChecked(s);
  if (!got) return;
  const { file, bytes, kind } = got;
  let made;
  try {
    made = await iconInWorker(file.name, bytes, kind, ICON_SIZES);
  } catch (e) {
    if (gen === state.generation) fail(s.id, conversionProblem(e, file.name));
    return;
  }
  if (gen !== state.generation) return;
  setSlot(s.id, { status: 'ready', out: made.ico, thumb: made.thumb && bmpUrl(made.thumb), problems: [],
    info: made.kept ? T.keptAsIs : iconInfo(file, made.natural.width, made.natural.height) });
  change('pictures');
}

// The icon's sizes, and a warning when its picture was cropped square.
export const iconInfo = (file, width, height) => [`${ICON_SIZES[0]}–${ICON_SIZES.at(-1)} px`, ...(width !== height ? [T.croppedSquare(file.name, width, height)] : [])].join(' · ');
