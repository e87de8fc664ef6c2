// The picture slots (skin, band pages, lyrics given as pictures) and the icon.
import { isPlayerBmp } from '../formats/bmp.js';
import { contentKind } from '../formats/media.js';
import { slots, state } from '../state.js';
import { kindProblem, readBytes, T } from './page.js';
import { showPreview } from './preview.js';
import { fail, setSlot } from './slotList.js';
import { bmpUrl, pngUrl } from './thumbnails.js';
import { coverInWorker, iconIco, iconInWorker, loadPicture, pictureBmp } from '../work/pictures.js';

// --- Pictures --------------------------------------------------------------------------------------


// A picture slot's file read and decoded: { file, bytes, kind, image }, or null when it failed
// (the slot says why) or a newer intake has come since.
async function readPicture(s, gen) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  const got = await decodePicture(s, file);
  return got && gen === state.generation ? { file, ...got } : null;
}

async function decodePicture(s, file) {
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) { fail(s.id, wrong); return null; }
  try { return { bytes, kind, image: await loadPicture(bytes, kind) }; }
  catch { fail(s.id, { code: 'pictureDoesNotDecode', file: file.name }); return null; }
}

// Raster pictures are decoded and scaled by a worker, off the page's thread, once per file and
// size; an SVG is drawn here, as only the page can.
export async function pictureSlot(s, gen) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) return fail(s.id, wrong);
  const kept = kind === 'BMP' && isPlayerBmp(bytes, s.width, s.height);
  let out = bytes, width = s.width, height = s.height;
  try {
    const inWorker = kept ? null : coverInWorker(file, bytes, kind, s.width, s.height);
    if (inWorker) ({ bmp: out, naturalWidth: width, naturalHeight: height } = await inWorker);
    else if (!kept) {
      const image = await loadPicture(bytes, kind);
      ({ naturalWidth: width, naturalHeight: height } = image);
      out = pictureBmp(image, s.width, s.height);
    }
  } catch {
    if (gen === state.generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (gen !== state.generation) return;
  setSlot(s.id, { status: 'ready', out, thumb: bmpUrl(out), problems: [],
    info: `${width}×${height} → ${s.width}×${s.height}${kept ? ` · ${T.keptAsIs}` : ''}` });
  showPreview();
}

// A raster icon is decoded and drawn in its sizes by the worker; an SVG or an ICO here.
export async function iconSlot(s, gen) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) return fail(s.id, wrong);
  let made;
  try {
    made = await iconInWorker(bytes, kind);
  } catch {
    if (gen === state.generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (!made) return iconOnPage(s, gen);
  if (gen !== state.generation) return;
  if (!made.ico) return fail(s.id, { code: 'notSquare', file: file.name, width: made.naturalWidth, height: made.naturalHeight });
  setSlot(s.id, { status: 'ready', out: made.ico, thumb: URL.createObjectURL(made.thumb), problems: [], info: '16–256 px' });
  showPreview();
}

async function iconOnPage(s, gen) {
  const got = await readPicture(s, gen);
  if (!got) return;
  const { file, bytes, kind, image } = got;
  if (kind !== 'ICO' && image.naturalWidth !== image.naturalHeight)
    return fail(s.id, { code: 'notSquare', file: file.name, width: image.naturalWidth, height: image.naturalHeight });
  const out = kind === 'ICO' ? bytes : iconIco(image);
  setSlot(s.id, { status: 'ready', out, thumb: pngUrl(image, 32, 32), problems: [], info: kind === 'ICO' ? T.keptAsIs : '16–256 px' });
  showPreview();
}
