// album.conf: one key=value a line, '#' starts a note. Every key is optional.
import { RuleError, checkLine, textLines } from './text.js';
import { TEXT_LIMITS, checkLength } from './limits.js';
import { CAPTIONS, LANGUAGES } from './parts.js';
import { FIELDS } from './fields.js';

// The player's captions an album may give, one key per caption and language
// ("band_button.it=Il gruppo"), and the name the player knows each by.
export const CAPTION_KEYS = Object.fromEntries(CAPTIONS.map(({ key, name }) => [key, name]));
export { LANGUAGES };

// The project's own captions, which a band's player shows wherever its album gives none: plain
// words about any album, by the player's name of each caption. (The player's built-in captions
// are the EP's own.)
export const NEUTRAL_CAPTIONS = Object.fromEntries(LANGUAGES.map((lang) =>
  [lang, Object.fromEntries(CAPTIONS.map(({ name, neutral }) => [name, neutral[lang]]))]));

// The keys of the table of fields (genre= only tags the songs).
export const KEYS = FIELDS.map((f) => f.key);
// How long each key's value may be: its kind's text limit (a year's and an address's rules are
// their own, and an address's limit is checkAddress's).
const KEY_LIMITS = Object.fromEntries(FIELDS.filter((f) => ['name', 'title', 'version'].includes(f.kind)).map((f) => [f.key, f.kind]));

// The scheme of each address the "Social Network" button opens: the band's page on a social
// network over https, then the player's page on its maker's site over http.
export const ADDRESS_SCHEMES = { social_page: 'https', player_page: 'http' };

// An address of that scheme, in one piece; no quotes, backslashes, angle brackets or blanks,
// which no address holds and a shell or a document would take for its own. Empty means none.
export function checkAddress(value, where, scheme) {
  checkLine(value, where);
  if (value === '') return value;
  checkLength(value, where, TEXT_LIMITS.address);
  const given = /^([a-z][a-z0-9+.-]*):/iu.exec(value);
  if (given && given[1].toLowerCase() !== scheme) {
    throw new RuleError(where, `'${value}' starts with ${given[0]}; this address must start with ${scheme}://`);
  }
  if (!new RegExp(`^${scheme}://[^\\s"'\\\\<>\`]+$`, 'u').test(value)) {
    throw new RuleError(where, `'${value}' is not a web address (${scheme}://, without quotes, backslashes, angle brackets or blanks)`);
  }
  return value;
}

export function checkYear(value, where) {
  if (value !== '' && !/^[0-9]{4}$/.test(value)) throw new RuleError(where, `year '${value}' is not a year of four digits`);
  return value;
}

// The settings of album.conf's text: { values: {key: text}, captions: {it: {...}, en: {...}},
// warnings: [...] }. Values lose their outer blanks; an empty value counts as not given.
export function parseAlbumConf(text, file = 'album.conf') {
  const values = {};
  const captions = { it: {}, en: {} };
  const warnings = [];
  const seen = new Map();
  textLines(text).forEach((line, i) => {
    const where = `${file}, line ${i + 1}`;
    if (/^\s*(#|$)/.test(line)) return;
    const eq = line.indexOf('=');
    if (eq < 0) throw new RuleError(where, `'${line}' is not key=value`);
    const key = line.slice(0, eq).trim();
    const value = checkLine(line.slice(eq + 1).trim(), where);
    if (seen.has(key)) {
      warnings.push(`${where}: ${key}= is given again (first on line ${seen.get(key)}); the first stands`);
      return;
    }
    seen.set(key, i + 1);
    const caption = /^([a-z_]+)\.([a-z]+)$/.exec(key);
    // Own keys only: a name such as __proto__ or constructor is no caption.
    if (caption && Object.hasOwn(CAPTION_KEYS, caption[1]) && LANGUAGES.includes(caption[2])) {
      if (value !== '') captions[caption[2]][CAPTION_KEYS[caption[1]]] = checkLength(value, where, TEXT_LIMITS.caption);
    } else if (KEYS.includes(key)) {
      if (value !== '') values[key] = KEY_LIMITS[key] ? checkLength(value, where, TEXT_LIMITS[KEY_LIMITS[key]]) : value;
    } else {
      warnings.push(`${where}: unknown key '${key}' left aside`);
    }
  });
  if (values.year !== undefined) checkYear(values.year, file);
  for (const key of ['social_page', 'player_page']) {
    if (values[key] !== undefined) checkAddress(values[key], `${file}: ${key}`, ADDRESS_SCHEMES[key]);
  }
  return { values, captions, warnings };
}
