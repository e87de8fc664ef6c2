// Which file of a band's folder is which part of the album: song1.* .. song5.*, skin.*,
// band-it.* and band-en.* (or one band.*), lyricsN-LANG.*, icon.*.
import { SONGS } from './tracks.js';

// The parts of a prepared album, each with the names (without extension) it may come from.
export function albumParts() {
  const parts = [];
  for (let n = 1; n <= SONGS; n++) parts.push({ out: `song${n}.mp3`, bases: [`song${n}`] });
  parts.push({ out: 'skin.bmp', bases: ['skin'] });
  for (const lang of ['it', 'en']) parts.push({ out: `band-${lang}.bmp`, bases: [`band-${lang}`, 'band'] });
  for (const lang of ['it', 'en']) {
    for (let n = 1; n <= SONGS; n++) parts.push({ out: `lyrics${n}-${lang}.bmp`, bases: [`lyrics${n}-${lang}`] });
  }
  parts.push({ out: 'icon.ico', bases: ['icon'] });
  return parts;
}

const stem = (name) => (name.lastIndexOf('.') > 0 ? name.slice(0, name.lastIndexOf('.')) : name);

const sentence = (fault) => {
  if (fault.code === 'twoFiles') return `${fault.files.length} files for ${fault.base}: ${fault.files.join(' ')}; keep one`;
  const { bases, near } = fault;
  return near.length
    ? `missing ${bases[0]}.*: found ${near.join(' and ')}: names are lower case`
    : `missing ${bases.length > 1 ? `${bases[0]}.* (or ${bases[1]}.*)` : `${bases[0]}.*`}`;
};

// names: the folder's file names. Returns { sources: {out: name}, faults: {out: fault},
// problems: [...] }. A part with no file is { code: 'missing', bases, near }, near the names
// that differ from a base only in letter case (in the order given); a part with two is
// { code: 'twoFiles', base, files } (sorted). Each problem is a fault as a sentence naming the
// files it is about.
export function assignFiles(names) {
  const sources = {};
  const faults = {};
  const byStem = new Map();
  for (const name of [...names].sort()) {
    if (name.startsWith('.')) continue;
    const s = stem(name);
    if (!byStem.has(s)) byStem.set(s, []);
    byStem.get(s).push(name);
  }
  for (const { out, bases } of albumParts()) {
    const base = bases.find((b) => byStem.has(b));
    if (base === undefined) {
      faults[out] = { code: 'missing', bases, near: names.filter((name) => bases.includes(stem(name).toLowerCase())) };
      continue;
    }
    const found = byStem.get(base);
    if (found.length > 1) {
      faults[out] = { code: 'twoFiles', base, files: found };
      continue;
    }
    sources[out] = found[0];
  }
  // One problem per file, though band.* serves two parts.
  return { sources, faults, problems: [...new Set(Object.values(faults).map(sentence))] };
}
