// What the page shows that follows from its state: a field's value and problems, the captions
// shown and their widths, the names the files give, album.json, and why the player cannot be made
// yet. Pure functions of the state (state.js's pageState()), the page's texts (T) and, for
// widths, a measure; the sections show them.
import { slotById, missingSlots } from './formats/slots.js';
import { ADDRESS_SCHEMES, checkAddress, checkYear, LANGUAGES, NEUTRAL_CAPTIONS } from '../../tools/album/lib/albumConf.js';
import { PAGE_FIELDS } from '../../tools/album/lib/fields.js';
import {
  albumFacts, BUTTON_ROOM, captionWidth, checkName, fontWarnings, givenNames, LIST_WIDTH, titleWidth, wideTitles,
} from '../../tools/album/lib/names.js';

// The widths as `make player` measures them: the album rules' own, over HarfBuzz's measure.
export { BUTTON_ROOM, captionWidth, LIST_WIDTH, titleWidth };

// --- Fields --------------------------------------------------------------------------------------
// A caption's field is named LANG.captionName ("it.bandButtonCaption"); song n's title, titleN.
export const captionOf = (name) => /^(it|en)\.(\w+)$/.exec(name);
const titleIndex = (name) => (/^title\d+$/.test(name) ? Number(name.slice(5)) - 1 : -1);
const fieldByName = Object.fromEntries(PAGE_FIELDS.map((f) => [f.name, f]));

export function fieldValue({ fields, captionFields }, name) {
  const caption = captionOf(name);
  if (caption) return captionFields[caption[1]][caption[2]];
  return titleIndex(name) >= 0 ? fields.titles[titleIndex(name)] : fields[name];
}

// What the page calls a field.
export function fieldLabel(name, T) {
  const caption = captionOf(name);
  if (caption) return T.caption(caption[2], caption[1]);
  return titleIndex(name) >= 0 ? T.fields.song(titleIndex(name) + 1) : T.fields[name];
}

// Each value checked by the album tools' rules: the reason, or null.
function checkField(name, value, T) {
  const f = fieldByName[name];
  try {
    if (f?.kind === 'year') checkYear(value, T.fields[name]);
    else if (f?.kind === 'address') checkAddress(value, T.fields[name], ADDRESS_SCHEMES[f.key]);
    else {
      // Each name as long as its place in the player allows, as the album tools check it.
      checkName(value, name, f?.kind ?? 'songTitle');
      if (value.trim() === '' && !f?.optional) return T.empty;
    }
    return null;
  } catch (e) {
    return e.reason ?? e.message;
  }
}

// Every field's problem, by its name; a field without one is not named.
export function fieldProblems(page, T) {
  const names = [...PAGE_FIELDS.map((f) => f.name), ...page.fields.titles.slice(0, page.songCount).map((_, i) => `title${i + 1}`)];
  const problems = Object.fromEntries(names.map((n) => [n, checkField(n, fieldValue(page, n), T)]).filter(([, p]) => p));
  // A caption left empty is the project's own; a given one follows album.conf's rules.
  for (const l of LANGUAGES) {
    for (const [n, value] of Object.entries(page.captionFields[l])) {
      try { checkName(value, T.caption(n, l), 'caption'); } catch (e) { problems[`${l}.${n}`] = e.reason ?? e.message; }
    }
  }
  return problems;
}

// --- Captions and widths -------------------------------------------------------------------------
// What the player shows for a caption: the band's, else the project's own neutral one.
export const captionShown = (captionFields, l, n) => (captionFields[l][n].trim() !== '' ? captionFields[l][n] : NEUTRAL_CAPTIONS[l][n]);

// What the player cannot show as written, as `make player` warns of it: characters its font
// lacks, titles wider than the song list. measure: textWidth.js's (its characters(), the
// player's face's), or null while it loads.
export function textWarnings(page, T, measure) {
  if (!measure) return [];
  let warnings = [];
  try { warnings = fontWarnings(facts(page), measure.characters()); } catch { /* the fields say what is wrong */ }
  // A title wider than the song list is cut there: said in words, not only by its outline.
  for (const { n, title, width } of wideTitles(page.fields.titles.slice(0, page.songCount), measure)) {
    warnings.push(T.titleTooWide(n, title, width));
  }
  return warnings;
}

// --- Names ---------------------------------------------------------------------------------------
// The names `make player` would take, with what the band has typed in place of album.conf's:
// so a name the band has not typed follows one it has, as the title follows the band's name.
// { band, album, year, windowTitle, socialPage, playerPage, titles }.
export function derivedNames(page) {
  const values = { ...(page.conf?.values ?? {}) };
  for (const f of PAGE_FIELDS) if (page.edited.has(f.name)) values[f.key] = page.fields[f.name];
  const given = { titles: page.titlesGiven, tags: page.songTagsRead, songFiles: page.songFiles, folder: page.folderName };
  // The names the rules work out where album.conf gives none; any other field is album.conf's.
  let ruled;
  try {
    const f = albumFacts({ conf: { values, captions: page.conf?.captions ?? { it: {}, en: {} } }, ...given });
    ruled = { band: f.release.band, album: f.release.album, year: f.release.year, windowTitle: f.windowTitle,
      socialPage: f.socialPage, playerPage: f.playerPage, titles: f.songTitles };
  } catch {
    // A name the rules refuse: shown as it is, so its field says why.
    const n = givenNames({ conf: { values }, ...given });
    ruled = { band: n.band, album: n.album, year: n.year, windowTitle: n.playerTitle, titles: n.songTitles };
  }
  const names = { ...Object.fromEntries(PAGE_FIELDS.map((f) => [f.name, ruled[f.name] ?? values[f.key] ?? ''])), titles: ruled.titles };
  // Loose files and no name anywhere: the band types its name, rather than a made-up one.
  if (!names.band) Object.assign(names, { album: '', windowTitle: '' });
  return names;
}

// album.json from the names as they stand, edits included, by the rules of `make player`.
export function facts(page) {
  const values = { ...(page.conf?.values ?? {}) };
  for (const f of PAGE_FIELDS) values[f.key] = page.fields[f.name];
  // The captions the band gives, each language's: the fields not left empty.
  const captions = Object.fromEntries(LANGUAGES.map((l) => [l, Object.fromEntries(Object.entries(page.captionFields[l]).filter(([, v]) => v.trim() !== ''))]));
  return albumFacts({ conf: { values, captions }, titles: page.fields.titles.slice(0, page.songCount),
    tags: page.songTagsRead, songFiles: page.songFiles, folder: page.folderName });
}

// --- Making the player -----------------------------------------------------------------------------
// Why the player cannot be made yet, or '' when it can. problems: fieldProblems()'s;
// slotLabel: what the page calls a slot.
export function makeWaits(page, problems, T, slotLabel) {
  const { slots } = page;
  if (page.relayoutPending || page.inUse.some((s) => ['reading', 'converting', 'waiting'].includes(slots[s.id].status))) return T.busy;
  const missing = missingSlots(slots, page.songCount).concat(page.inUse.filter((s) => s.optional && slots[s.id].status === 'bad').map((s) => s.id));
  if (missing.length) return T.notReady(missing.map((id) => slotLabel(slotById(id))));
  const wrong = Object.keys(problems);
  if (wrong.length) return T.notReadyFields(wrong.map((n) => fieldLabel(n, T)));
  return '';
}
