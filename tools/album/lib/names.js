// The album's names: what the player shows and what its release is called, from album.conf,
// tracks.txt, the songs' tags and file names, and the folder's name, in that order.
import { RuleError, checkLine, codePoint, uncovered } from './text.js';
import { ADDRESS_SCHEMES, CAPTION_KEYS, LANGUAGES, NEUTRAL_CAPTIONS, checkAddress, checkYear } from './albumConf.js';
import { TEXT_LIMITS, checkLength } from './limits.js';
import { stem } from './parts.js';

// A name the player shows, checked: one line, and no longer than its place (TEXT_LIMITS' kind).
export function checkName(value, where, kind = 'name') {
  return checkLength(checkLine(value, where), where, TEXT_LIMITS[kind]);
}

// ASCII letters for those that do not decompose into one.
const SPELLED = { ø: 'o', æ: 'ae', œ: 'oe', ß: 'ss', ł: 'l', đ: 'd', ð: 'd', þ: 'th', ı: 'i' };

// The release's name: a file name, a command and a Debian package's name at once.
export function slug(text) {
  const ascii = text.normalize('NFKD').replace(/\p{M}/gu, '').toLowerCase()
    .replace(/[øæœßłđðþı]/gu, (c) => SPELLED[c]);
  const s = ascii.replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
  if (s === '') return 'player';
  return s.length < 2 ? `${s}-player` : s;
}

// The names as album.conf, tracks.txt, the songs' tags, their file names and the folder's name
// give them, each from the first of these that has it, not yet checked: { band, album, year,
// playerTitle, product, songTitles }. The arguments are albumFacts'.
export function givenNames({ conf = null, titles = null, tags = [], songFiles, folder }) {
  const v = conf ? conf.values : {};
  const tag = (n, key) => (tags[n] && typeof tags[n][key] === 'string' ? tags[n][key].trim() : '');
  const band = v.band || tag(0, 'artist') || folder;
  const album = v.album || tag(0, 'album') || band;
  const playerTitle = v.title || `${band} Player`;
  return {
    band, album, year: v.year || '', playerTitle, product: v.product || `${playerTitle} (${album})`,
    songTitles: songFiles.map((file, n) => (titles ? titles[n] : tag(n, 'title') || stem(file))),
  };
}

// conf: parseAlbumConf's result (or null); titles: tracks.txt's (or null); tags: per song
// { title, artist, album } as the songs carry them; songFiles: the songs' file names;
// folder: the folder's name; pages: { socialPage, playerPage } given for this run only;
// builtInCaptions: the captions the album does not give stay the player's own (the EP's), rather
// than the project's neutral ones. Returns album.json as the writer takes it: one title per song.
export function albumFacts({ conf = null, titles = null, tags = [], songFiles, folder, pages = {}, builtInCaptions = false }) {
  const v = conf ? conf.values : {};
  const given = givenNames({ conf, titles, tags, songFiles, folder });
  const band = checkName(given.band, 'the band\'s name');
  const album = checkName(given.album, 'the album\'s title');
  const year = checkYear(given.year, 'album.conf');
  const playerTitle = checkName(given.playerTitle, 'the player\'s title', 'title');
  const product = checkName(given.product, 'the product name', 'version');
  const songTitles = given.songTitles.map((title, n) => checkName(title, `the title of song ${n + 1}`, 'songTitle'));
  const address = (key, conf) => {
    const given = pages[key];
    if (given !== undefined && given !== null) return checkAddress(given, conf.toUpperCase(), ADDRESS_SCHEMES[conf]);
    return v[conf] || '';
  };
  const version = {
    CompanyName: band,
    FileDescription: product,
    InternalName: product,
    OriginalFilename: product,
    ProductName: product,
    LegalCopyright: `Copyright (C) ${year ? `${year} ` : ''}${band}`,
    FileVersion: '1.0.0.0',
    ProductVersion: '1.0.0.0',
  };
  return {
    windowTitle: playerTitle,
    songTitles,
    socialPage: address('socialPage', 'social_page'),
    playerPage: address('playerPage', 'player_page'),
    captions: albumCaptions(conf ? conf.captions : {}, builtInCaptions),
    version,
    release: { name: slug(playerTitle), playerTitle, band, album, year },
  };
}

// Each language's captions: the album's own, the others neutral unless the player's own stand.
export function albumCaptions(given, builtInCaptions = false) {
  return Object.fromEntries(LANGUAGES.map((lang) => [lang, { ...(builtInCaptions ? {} : NEUTRAL_CAPTIONS[lang]), ...given[lang] }]));
}

// The song list's room for a title, in px: 375 px less the drop-down button and borders.
export const LIST_WIDTH = 350;
// The room for a caption on a button of the player (120 px, less its edges), in px.
export const BUTTON_ROOM = 108;

// The widths below take measure(text, style, size): tools/convert/lib/textWidth.js's, HarfBuzz's
// widths in the player's own faces, on the command line and on the page alike.

// A title's width in the song list, which shows LIST_WIDTH px of it (set off by two blanks).
export const titleWidth = (title, measure) => measure(`  ${title}`, 'list', 13);

// How wide a caption is against its room on the player, for those on a button or in the list;
// null for the others.
export function captionWidth(name, text, measure) {
  if (name === 'songListHeading') return { width: measure(text, 'list', 13), room: LIST_WIDTH };
  if (name.endsWith('ButtonCaption')) return { width: measure(text, 'button', 12), room: BUTTON_ROOM };
  return null;
}

// The captions wider than their room, each language's in turn: [{ key (album.conf's,
// 'band_button_caption.en'), name, lang, text, width, room }].
export function wideCaptions(captions, measure) {
  const wide = [];
  for (const lang of LANGUAGES) {
    for (const [key, name] of Object.entries(CAPTION_KEYS)) {
      const text = captions[lang]?.[name];
      const fit = typeof text === 'string' ? captionWidth(name, text, measure) : null;
      if (fit && fit.width > fit.room) wide.push({ key: `${key}.${lang}`, name, lang, text, ...fit });
    }
  }
  return wide;
}

// The song titles wider than the list: [{ n (from 1), title, width }], for each road to word.
export function wideTitles(titles, measure) {
  return titles.map((title, i) => ({ n: i + 1, title, width: titleWidth(title, measure) }))
    .filter(({ width }) => width > LIST_WIDTH);
}

// Warnings about names the player cannot show as written: characters its fonts (ranges) lack.
export function fontWarnings(facts, ranges) {
  const warnings = [];
  const say = (what, text) => {
    const missing = uncovered(text, ranges).map((ch) => `'${ch}' (${codePoint(ch)})`);
    if (missing.length) warnings.push(`${what}, '${text}', holds ${missing.join(', ')}, which the player's fonts cannot draw: ${missing.length > 1 ? 'they show' : 'it shows'} as boxes`);
  };
  facts.songTitles.forEach((t, i) => say(`the title of song ${i + 1}`, t));
  say('the player\'s title', facts.windowTitle);
  say('the band\'s name', facts.release.band);
  return warnings;
}

