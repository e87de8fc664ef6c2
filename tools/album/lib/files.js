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

// names: the folder's file names. Returns { sources: {out: name}, problems: [...] }; each
// problem is a sentence naming the files it is about. A part with no file, or with two, is a
// problem; so is a name that differs from a part's only in letter case.
export function assignFiles(names) {
  const sources = {};
  const problems = [];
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
      const near = names.filter((name) => bases.includes(stem(name).toLowerCase()));
      problems.push(near.length
        ? `missing ${bases[0]}.*: found ${near.join(' and ')}: names are lower case`
        : `missing ${bases.length > 1 ? `${bases[0]}.* (or ${bases[1]}.*)` : `${bases[0]}.*`}`);
      continue;
    }
    const found = byStem.get(base);
    if (found.length > 1) {
      problems.push(`${found.length} files for ${base}: ${found.join(' ')}; keep one`);
      continue;
    }
    sources[out] = found[0];
  }
  // One problem per file, though band.* serves two parts.
  return { sources, problems: [...new Set(problems)] };
}
