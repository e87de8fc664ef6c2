// A band's picture, judged from its bytes before anything decodes it: the decoder it goes to (the
// one its content names, never one guessed from its name), its size from its header against
// limits of our own, and, for an SVG, whether it refers to anything outside itself.
import { typeHandlers } from 'image-size/types/index';
import { AlbumError } from './albumError.js';
import { contentKind } from './content.js';
import { checkBytes } from './limits.js';
import { FORMATS, MOST_LYRICS_LINES, PICTURES_TAKEN, TALLEST_PAGE_HEIGHT, extension, formatOf } from './parts.js';

// Read whole, a file no larger is quick to check; decoded, a picture no larger fits in memory
// (4 bytes a pixel, twice over while it is scaled, in a browser's worker too) and covers any part many times over: a 48-megapixel
// camera's photographs are taken.
export const MAX_PICTURE_BYTES = 64 * 1024 * 1024;
export const MAX_PICTURE_PIXELS = 50_000_000;

// A picture file's size, checked before it is read.
export const checkPictureBytes = (name, size) => checkBytes(name, size, MAX_PICTURE_BYTES, 'a picture');

const MEGA = 1_000_000;
// Megapixels, rounded up to a tenth: one pixel over the limit never reads as the limit.
const megapixels = (pixels) => Math.ceil(pixels / (MEGA / 10)) / 10;
const isPicture = (kind) => FORMATS[kind]?.takes === 'picture';
const MOST_LYRICS_LINES_TEXT = `${MOST_LYRICS_LINES} lines of words`;
const TAKEN = `pictures may be ${PICTURES_TAKEN.join(', ')}`;

// A picture of a format neither road reads (a camera's HEIC, an editor's TIFF or PSD, ...), by
// its content or else its extension, refused with how to make it one that is read; the same
// words on the page and on the command line.
export function refusedPicture(name, bytes) {
  const found = contentKind(bytes);
  const kind = FORMATS[found]?.refused ? found : !isPicture(found) && FORMATS[formatOf(extension(name))]?.refused ? formatOf(extension(name)) : null;
  if (!kind) return;
  const file = name.split(/[\\/]/).pop();
  const png = `${file.includes('.') ? file.slice(0, file.lastIndexOf('.')) : file}.png`;
  throw new AlbumError(name, `is a ${FORMATS[kind].name ?? kind} picture, which the player does not take: convert it to PNG first, for example with the free program ImageMagick: magick ${file} ${png}; ${TAKEN}`);
}

// The format whose decoder takes the file name's bytes (a key of FORMATS): what its content
// shows, which must be what its extension names, if it names a picture; what its extension names
// when its content shows nothing the table knows (the decoder then refuses what is not). Refuses
// anything else, and a format neither road reads (refusedPicture).
export function pictureKind(name, bytes) {
  refusedPicture(name, bytes);
  const named = isPicture(formatOf(extension(name))) ? formatOf(extension(name)) : null;
  const found = contentKind(bytes);
  const a = named ? `${named === 'SVG' ? 'an' : 'a'} ${named} picture` : 'a picture';
  if (isPicture(found)) {
    if (named && named !== found) throw new AlbumError(name, `is not ${a}: it holds ${found}`);
    return found;
  }
  // An SVG that opens with more than a few KB of comments holds no <svg in its first bytes.
  if (named && (found === null || (named === 'SVG' && found === 'text'))) return named;
  if (found) throw new AlbumError(name, `is not ${a}: it holds ${found}`);
  throw new AlbumError(name, `is not ${a}: no tool can read it; ${TAKEN}`);
}

const reader = (kind) => FORMATS[kind].header && typeHandlers.get(FORMATS[kind].header);
// Taken by its name alone: image-size's check of an SVG is of its first 1,000 characters only.
const UNCHECKED = new Set(['SVG']);

// { width, height } as the header of a picture of that kind gives them (the largest of an
// icon's pictures), or null when it gives none.
export function pictureSize(bytes, kind) {
  const read = reader(kind);
  if (!read) throw new Error(`no reader of a ${kind} picture's size`);
  try {
    if (!UNCHECKED.has(kind) && !read.validate(bytes)) return null;
    const size = read.calculate(bytes);
    const all = size.images ?? [size];
    const largest = all.reduce((a, b) => (b.width * b.height > a.width * a.height ? b : a));
    return largest.width > 0 && largest.height > 0 ? { width: largest.width, height: largest.height } : null;
  } catch {
    return null;
  }
}

// A picture of that kind and bytes that may be drawn for a part of the given size (the icon
// gives none: it is fitted, not cropped): its size, or a refusal.
export function checkPictureSize(name, bytes, kind, part = {}) {
  const size = pictureSize(bytes, kind);
  if (!size) {
    throw new AlbumError(name, kind === 'SVG' ? 'gives no size: its svg element needs a width and a height, or a viewBox'
      : `is not ${kind === 'SVG' ? 'an' : 'a'} ${kind} picture: no tool can read it; ${TAKEN}`);
  }
  const { width, height } = size;
  const pixels = width * height;
  if (pixels > MAX_PICTURE_PIXELS) {
    throw new AlbumError(name, `is ${width}x${height} pixels, ${megapixels(pixels)} megapixels; a picture may have at most ${MAX_PICTURE_PIXELS / MEGA}`);
  }
  if (part.width) {
    // Scaled to cover the part before it is cropped: a sliver would grow past any memory.
    const scale = Math.max(part.width / width, part.height / height);
    const covered = width * scale * height * scale;
    if (covered > MAX_PICTURE_PIXELS) {
      throw new AlbumError(name, `is ${width}x${height} pixels; covering the ${part.width}x${part.height} ${part.what} would take ${megapixels(covered)} megapixels; crop it nearer to that shape`);
    }
  }
  return size;
}

// The size a picture of `size` takes as `part`: the part's own, covered and cropped, but for a
// lyrics page taller than the page's shape, which keeps its whole height at the page's width (the
// player scrolls it), up to TALLEST_PAGE_HEIGHT; beyond that, a refusal naming the file.
export function partSize(name, size, part) {
  if (part.kind !== 'lyrics' || size.height * part.width <= part.height * size.width) return { width: part.width, height: part.height };
  const height = Math.round((size.height * part.width) / size.width);
  if (height > TALLEST_PAGE_HEIGHT) {
    throw new AlbumError(name, `is ${size.width}x${size.height} pixels: at the page's width of ${part.width} px it would be ${height} px tall; a lyrics page may be at most ${TALLEST_PAGE_HEIGHT} px tall, about ${MOST_LYRICS_LINES_TEXT}`);
  }
  return { width: part.width, height: Math.max(part.height, height) };
}

// What an SVG refers to outside itself, by line (from 1): an href that is not a fragment of
// its own or a data: address (an image, xi:include, a use of another file), an external or a
// parameter entity, a style sheet's @import or url() of another file. It is drawn with no
// access to any file all the same; the list is for telling the band, so it errs on the side of
// finding too much.
export function svgReferences(text) {
  const found = [];
  const lineAt = (index) => text.slice(0, index).split('\n').length;
  const local = (value) => /^\s*(#|data:)/i.test(value);
  const look = (pattern, what, isOutside = () => true) => {
    for (const m of text.matchAll(pattern)) if (isOutside(m)) found.push({ line: lineAt(m.index), what });
  };
  look(/(?:^|[\s"'])(?:[A-Za-z_][\w.-]*:)?href\s*=\s*(["'])([^]*?)\1/g, 'an href', (m) => !local(m[2]));
  look(/<!ENTITY\s+(?:%|[^>]*?\b(?:SYSTEM|PUBLIC)\b)/g, 'an external entity');
  look(/@import\b/g, 'a style sheet\'s @import');
  look(/url\(\s*(["']?)([^)]*?)\1\s*\)/g, 'a url()', (m) => !local(m[2]));
  return found.sort((a, b) => a.line - b.line);
}

// An SVG's bytes, refused when they refer to anything outside themselves (naming the first
// line that does). Read as single bytes: the references are ASCII in any encoding an SVG has.
export function checkSvgAlone(name, bytes) {
  const [first] = svgReferences(new TextDecoder('latin1').decode(bytes));
  if (first) {
    throw new AlbumError(name, `line ${first.line} refers to another file (${first.what}); an SVG picture is drawn from itself alone: embed what it shows (as a data: address) or draw it in`);
  }
}
