// The picture slots (skin, band pages, lyrics given as pictures) and the icon.
import { isPlayerBmp, paletteBmp } from '../formats/bmp.js';
import { contentKind } from '../formats/media.js';
import { change, fail, setSlot, slots, state } from '../state.js';
import { kindProblem, readBytes, ruleProblem, T } from './page.js';
import { bmpUrl, pngUrl } from './thumbnails.js';
import { coverInWorker, iconIco, iconInWorker, loadPicture, pictureBmp } from '../work/pictures.js';
import { checkPictureBytes, checkPictureSize, checkSvgAlone, partSize, pictureSize } from '../../../tools/album/lib/pictures.js';

// --- Pictures --------------------------------------------------------------------------------------
// A picture slot's file, read once, its content checked against its name: { file, bytes, kind },
// or null when it is not what its name says, or not a picture the album rules take as it is
// (the slot says why). Its size is checked before it is read, its pixels before it is decoded.
async function readChecked(s) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  try { checkPictureBytes(file.name, file.size); } catch (e) { fail(s.id, ruleProblem(e, file.name)); return null; }
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) { fail(s.id, wrong); return null; }
  // A raster whose header gives no size is one the browser cannot decode either.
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

// Raster pictures are decoded and scaled by a worker, off the page's thread, once per file and
// size; an SVG is drawn here, as only the page can.
export async function pictureSlot(s, gen) {
  const got = await readChecked(s);
  if (!got) return;
  const { file, bytes, kind, size } = got;
  const kept = kind === 'BMP' && isPlayerBmp(bytes, size.width, size.height);
  let out = bytes, width = size.width, height = size.height;
  try {
    const inWorker = kept ? null : coverInWorker(file, bytes, kind, size.width, size.height);
    if (inWorker) ({ bmp: out, naturalWidth: width, naturalHeight: height } = await inWorker);
    else if (!kept) {
      const image = await loadPicture(bytes, kind);
      ({ naturalWidth: width, naturalHeight: height } = image);
      out = pictureBmp(image, size.width, size.height);
    }
  } catch {
    if (gen === state.generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (gen !== state.generation) return;
  // A page taller than the window, as small as its colours allow, as on the command line.
  if (!kept && size.height > s.height) out = paletteBmp(out);
  setSlot(s.id, { status: 'ready', out, thumb: bmpUrl(out), problems: [],
    info: `${width}×${height} → ${size.width}×${size.height}${kept ? ` · ${T.keptAsIs}` : ''}` });
  change('pictures');
}

// A raster icon is decoded and drawn in its sizes by the worker; an SVG or an ICO here.
export async function iconSlot(s, gen) {
  const got = await readChecked(s);
  if (!got) return;
  const { file, bytes, kind } = got;
  let made;
  try {
    made = await iconInWorker(bytes, kind);
  } catch {
    if (gen === state.generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (!made) return iconOnPage(s, gen, got);
  if (gen !== state.generation) return;
  setSlot(s.id, { status: 'ready', out: made.ico, thumb: URL.createObjectURL(made.thumb), problems: [],
    info: iconInfo(file, made.naturalWidth, made.naturalHeight) });
  change('pictures');
}

// The icon's sizes, and a warning when its picture was cropped square.
export const iconInfo = (file, width, height) => ['16–256 px', ...(width !== height ? [T.croppedSquare(file.name, width, height)] : [])].join(' · ');

// An SVG or an ICO, which the worker leaves to the page: decoded here from the bytes already read.
async function iconOnPage(s, gen, { file, bytes, kind }) {
  let image;
  try {
    image = await loadPicture(bytes, kind);
  } catch {
    if (gen === state.generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (gen !== state.generation) return;
  const out = kind === 'ICO' ? bytes : iconIco(image);
  setSlot(s.id, { status: 'ready', out, thumb: pngUrl(image, 32, 32), problems: [],
    info: kind === 'ICO' ? T.keptAsIs : iconInfo(file, image.naturalWidth, image.naturalHeight) });
  change('pictures');
}
