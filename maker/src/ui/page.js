// What every part of the page shares: its language and texts, building elements, reading files,
// and the problems the slots show.
import { EXTENSION_KIND } from '../formats/media.js';
import { pickLanguage, TEXTS } from './i18n.js';
import { AlbumError } from '../../../tools/album/lib/albumError.js';
import { PAGE_SIZE, SKIN_SIZE, extension, namedHolds } from '../../../tools/album/lib/parts.js';

export const lang = pickLanguage(navigator.languages?.length ? navigator.languages : [navigator.language]);
export const T = TEXTS[lang];
document.documentElement.lang = lang;
// The preview's window and pages at the player's sizes (style.css).
for (const [name, { width, height }] of Object.entries({ skin: SKIN_SIZE, page: PAGE_SIZE })) {
  document.documentElement.style.setProperty(`--${name}-width`, `${width}px`);
  document.documentElement.style.setProperty(`--${name}-height`, `${height}px`);
}
export const $ = (id) => document.getElementById(id);
export const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children.filter((c) => c !== null && c !== undefined));
  return e;
};

export const slotLabel = (s) => s.kind === 'song' ? T.slot.song(s.song) : s.kind === 'picture' && s.lang ? T.slot.band(s.lang)
  : s.kind === 'lyrics' ? T.slot.lyrics(s.song, s.lang) : T.slot[s.kind === 'picture' ? 'skin' : s.kind];

export const readBytes = async (file) => new Uint8Array(await file.arrayBuffer());
export { extension };

// Is the content what the name says? Gives a problem, or null.
export function kindProblem(file, kind, what) {
  if (file.size === 0) return { code: 'empty', file: file.name };
  const want = EXTENSION_KIND[extension(file.name)];
  if (namedHolds(want, kind) || (want === 'text' && kind !== null)) return null;
  if (!kind) return { code: 'undecodable', file: file.name };
  return { code: 'notKind', file: file.name, want, what, holds: kind };
}

// A rule's refusal, shown on the file's slot: the rules' own words, after the file's name.
export const ruleProblem = (e, file) => e instanceof AlbumError
  ? (/is not UTF-8 text/.test(e.reason) ? { code: 'notUtf8', file, line: e.line } : { code: 'rule', file, where: e.part, reason: e.reason })
  : { code: 'rule', file, reason: e.message };
