// The page's texts in English and Italian; the browser's language chooses, English otherwise,
// as the player does.
import { LIST_WIDTH } from '../../../tools/album/lib/names.js';
import { MOST_SONGS } from '../../../tools/album/lib/tracks.js';
import { CAPTIONS, MAX_SONG_SECONDS } from '../../../tools/album/lib/parts.js';
import { bytesText } from '../../../tools/album/lib/limits.js';
import { PAGE_FIELDS } from '../../../tools/album/lib/fields.js';
import { BACKGROUND, transparencyWarning } from '../../../tools/convert/lib/background.js';

const list = (items) => items.join(', ');

// What each caption of the player is called here, by the player's name of it and the language.
const captionLabel = (name, lang) => CAPTIONS.find((c) => c.name === name).label[lang];
// What each field is called here, by its name.
const fieldLabels = (lang) => Object.fromEntries(PAGE_FIELDS.map((f) => [f.name, f.label[lang]]));

const en = {
  title: 'Player Maker',
  intro: 'Make your band\'s player here, in your browser: your files never leave this computer.',
  dropHere: 'Drop your album folder here',
  pickFolder: 'Pick a folder…',
  pickFiles: 'Pick files…',
  or: 'or',
  parts: 'The album',
  details: 'Names and addresses',
  preview: 'Preview',
  previewLanguage: 'The player\'s language in the preview',
  mainWindow: 'Main window',
  bandPage: 'Band page',
  lyricsPages: 'Lyrics pages',
  choose: (label) => `Choose a file for ${label}`,
  slot: {
    song: (n) => `Song ${n}`, skin: 'Skin', band: (lang) => `Band page (${lang === 'it' ? 'Italian' : 'English'})`,
    lyrics: (n, lang) => `Lyrics ${n} (${lang === 'it' ? 'Italian' : 'English'})`, icon: 'Icon',
    conf: 'album.conf (optional)', tracks: 'tracks.txt (optional)',
  },
  status: { empty: 'no file', reading: 'reading…', converting: 'converting…', ready: 'ready', bad: 'cannot be used', waiting: 'waiting' },
  fields: { ...fieldLabels('en'), song: (n) => `Title of song ${n}` },
  seconds: (s) => { const t = Math.round(s); return `${Math.floor(t / 60)}:${String(t % 60).padStart(2, '0')}`; },
  bytes: (n) => n >= 1e6 ? `${(n / 1e6).toFixed(1)} MB` : `${Math.ceil(n / 1e3)} kB`,
  keptAsIs: 'kept as it is',
  lines: (n) => `${n} lines`,
  warning: (text) => `Warning: ${text}`,
  wordsSetAt: (px) => `the words set at ${px} px to fit the page`,
  titleCut: (text) => `the title is cut to '${text}' on the page, to leave room for the band's name`,
  subtitleCut: (text) => `the line under the title is cut to '${text}' to fit the page`,
  tallPage: (px) => `a page ${px} px tall, which the lyrics window scrolls`,
  empty: 'cannot be empty',
  cancel: 'Cancel',
  cancelled: 'cancelled',
  make: 'Make the player',
  making: 'Making the player…',
  notReady: (parts) => `Not ready: ${parts.length} ${parts.length === 1 ? 'part is' : 'parts are'} missing or cannot be used: ${list(parts)}`,
  notReadyFields: (fields) => `Not ready: check ${list(fields)}`,
  busy: 'Not ready: still converting',
  download: (name) => `Download ${name}`,
  sha256: 'SHA-256',
  madeIn: (s) => `made in ${s.toFixed(1)} s`,
  unused: (names) => `Not part of the album, left aside: ${list(names)}`,
  tooWideTitle: (w) => `about ${w} px wide: the list shows ${LIST_WIDTH} px of it`,
  titleTooWide: (n, title, w) => `the title of song ${n}, '${title}', is about ${w} px wide; the song list shows ${LIST_WIDTH} px of it`,
  fullSize: 'Open the page at full size',
  captionsHeading: 'The player\'s words',
  captionsNote: 'The captions on the player, in Italian and English. Left empty, a caption is the player\'s own, shown in grey.',
  caption: (name, lang) => `${captionLabel(name, 'en')} (${lang === 'it' ? 'Italian' : 'English'})`,
  tooWideCaption: (w, room) => `about ${w} px wide: the player has room for ${room} px`,
  addSong: 'Add a song',
  moveUp: (n) => `Move song ${n} up`,
  moveDown: (n) => `Move song ${n} down`,
  removeSong: (n) => `Remove song ${n}`,
  instrumental: 'an instrumental: its page says so',
  made: { neutralSkin: 'no skin given: a neutral one in the album\'s design', bandPage: 'no band picture given: a page with the band\'s and the album\'s names',
    fromSkin: (from) => `no icon given: the centre of ${from ?? 'the neutral skin'}, cropped square` },
  croppedSquare: (file, w, h) => `${file} is ${w}x${h}, not square: the icon is its centre`,
  transparent: transparencyWarning,
  aside: (f) => f.code === 'tooMany' ? `${f.file}: the player takes at most ${MOST_SONGS} songs` : `${f.file}: there is no song ${f.song}`,

  problem: {
    missing: (p) => `missing: add ${p.pattern}`,
    twoFiles: (p) => `${p.files.length} files for ${p.base}: ${list(p.files)}; keep one`,
    notTaken: (p) => `${p.file}: not a file the player takes here: ${list(p.extensions.map((e) => e.toUpperCase()))}`,
    letterCase: (p) => `${p.file}: names are in small letters: rename it ${p.want}`,
    notKind: (p) => `${p.file}: is not a${/^[AEIOU]/.test(p.want) ? 'n' : ''} ${p.want} ${p.what}: it holds ${p.holds}`,
    undecodable: (p) => `${p.file}: no tool can decode it${p.why ? ` (${p.why})` : ''}`,
    tooBig: (p) => `${p.file}: holds ${bytesText(p.bytes)}; a song of ${MAX_SONG_SECONDS / 60} minutes takes at most ${bytesText(p.most)}: is it the right file?`,
    pictureDoesNotDecode: (p) => `${p.file}: the picture does not decode`,
    notUtf8: (p) => `${p.file}: is not UTF-8 text${p.line ? `: line ${p.line} is not` : ''}; save the file as UTF-8`,
    empty: (p) => `${p.file}: is empty`,
    // The album tools' own reason, as `make player` gives it.
    rule: (p) => `${p.where ?? p.file}: ${p.reason}`,
    encoder: (p) => `${p.file}: could not be converted: ${p.why}`,
  },
  what: { song: 'file', picture: 'picture' },
};

const it = {
  ...en,
  intro: 'Crea qui il player della tua band, nel browser: i tuoi file non lasciano questo computer.',
  dropHere: 'Trascina qui la cartella dell\'album',
  pickFolder: 'Scegli una cartella…',
  pickFiles: 'Scegli i file…',
  or: 'oppure',
  parts: 'L\'album',
  details: 'Nomi e indirizzi',
  preview: 'Anteprima',
  previewLanguage: 'La lingua del player nell\'anteprima',
  mainWindow: 'Finestra principale',
  bandPage: 'Pagina della band',
  lyricsPages: 'Pagine dei testi',
  choose: (label) => `Scegli un file per ${label}`,
  slot: {
    song: (n) => `Canzone ${n}`, skin: 'Skin', band: (lang) => `Pagina della band (${lang === 'it' ? 'italiano' : 'inglese'})`,
    lyrics: (n, lang) => `Testo ${n} (${lang === 'it' ? 'italiano' : 'inglese'})`, icon: 'Icona',
    conf: 'album.conf (facoltativo)', tracks: 'tracks.txt (facoltativo)',
  },
  status: { empty: 'nessun file', reading: 'lettura…', converting: 'conversione…', ready: 'pronto', bad: 'inutilizzabile', waiting: 'in attesa' },
  fields: { ...fieldLabels('it'), song: (n) => `Titolo della canzone ${n}` },
  keptAsIs: 'tenuto così com\'è',
  lines: (n) => `${n} righe`,
  warning: (text) => `Attenzione: ${text}`,
  wordsSetAt: (px) => `testo a ${px} px per entrare nella pagina`,
  titleCut: (text) => `sulla pagina il titolo diventa '${text}', per lasciare spazio al nome della band`,
  subtitleCut: (text) => `la riga sotto il titolo diventa '${text}', per entrare nella pagina`,
  tallPage: (px) => `una pagina alta ${px} px, che la finestra del testo fa scorrere`,
  empty: 'non può essere vuoto',
  cancel: 'Annulla',
  cancelled: 'annullato',
  make: 'Crea il player',
  making: 'Creazione del player…',
  notReady: (parts) => `Non pronto: ${parts.length === 1 ? 'manca o non va bene una parte' : `mancano o non vanno bene ${parts.length} parti`}: ${list(parts)}`,
  notReadyFields: (fields) => `Non pronto: controlla ${list(fields)}`,
  busy: 'Non pronto: conversione in corso',
  download: (name) => `Scarica ${name}`,
  madeIn: (s) => `creato in ${s.toFixed(1).replace('.', ',')} s`,
  unused: (names) => `Non fanno parte dell'album, messi da parte: ${list(names)}`,
  tooWideTitle: (w) => `largo circa ${w} px: l'elenco ne mostra ${LIST_WIDTH} px`,
  titleTooWide: (n, title, w) => `il titolo della canzone ${n}, '${title}', è largo circa ${w} px; l'elenco delle canzoni ne mostra ${LIST_WIDTH} px`,
  fullSize: 'Apri la pagina a grandezza piena',
  captionsHeading: 'Le parole del player',
  captionsNote: 'Le scritte del player, in italiano e in inglese. Se resta vuota, una scritta è quella del player, in grigio.',
  caption: (name, lang) => `${captionLabel(name, 'it')} (${lang === 'it' ? 'italiano' : 'inglese'})`,
  tooWideCaption: (w, room) => `largo circa ${w} px: il player ha posto per ${room} px`,
  addSong: 'Aggiungi una canzone',
  moveUp: (n) => `Sposta su la canzone ${n}`,
  moveDown: (n) => `Sposta giù la canzone ${n}`,
  removeSong: (n) => `Togli la canzone ${n}`,
  instrumental: 'uno strumentale: la sua pagina lo dice',
  made: { neutralSkin: 'nessuno sfondo: uno neutro nel disegno dell\'album', bandPage: 'nessuna foto della band: una pagina col nome della band e dell\'album',
    fromSkin: (from) => `nessuna icona: il centro ${from ? `di ${from}` : 'dello sfondo neutro'}, ritagliato quadrato` },
  croppedSquare: (file, w, h) => `${file} è ${w}x${h}, non quadrata: l'icona è il suo centro`,
  transparent: (file) => `${file} ha parti trasparenti: sono mostrate sul blu scuro del design dell'album (${BACKGROUND.hex})`,
  aside: (f) => f.code === 'tooMany' ? `${f.file}: il player prende al massimo ${MOST_SONGS} canzoni` : `${f.file}: non c'è la canzone ${f.song}`,

  problem: {
    missing: (p) => `manca: aggiungi ${p.pattern}`,
    twoFiles: (p) => `${p.files.length} file per ${p.base}: ${list(p.files)}; tienine uno`,
    notTaken: (p) => `${p.file}: qui il player non accetta questo file: ${list(p.extensions.map((e) => e.toUpperCase()))}`,
    letterCase: (p) => `${p.file}: i nomi vanno in minuscolo: rinominalo ${p.want}`,
    notKind: (p) => `${p.file}: non è un file ${p.want}: contiene ${p.holds}`,
    undecodable: (p) => `${p.file}: nessuno strumento riesce a decodificarlo${p.why ? ` (${p.why})` : ''}`,
    tooBig: (p) => `${p.file}: pesa ${bytesText(p.bytes)}; una canzone di ${MAX_SONG_SECONDS / 60} minuti ne occupa al massimo ${bytesText(p.most)}: è il file giusto?`,
    pictureDoesNotDecode: (p) => `${p.file}: l'immagine non si decodifica`,
    notUtf8: (p) => `${p.file}: non è testo UTF-8${p.line ? `: la riga ${p.line} non lo è` : ''}; salvalo come UTF-8`,
    empty: (p) => `${p.file}: è vuoto`,
    // Le regole degli strumenti dell'album parlano inglese, come `make player`.
    rule: (p) => `${p.where ?? p.file}: non si può usare: ${p.reason}`,
    encoder: (p) => `${p.file}: non si è potuto convertire: ${p.why}`,
  },
};

export const TEXTS = { en, it };

// 'it' when the browser's first language that the page speaks is Italian, else 'en'.
export function pickLanguage(languages) {
  for (const tag of languages ?? []) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (primary === 'it' || primary === 'en') return primary;
  }
  return 'en';
}

export const describeProblem = (texts, p) => (texts.problem[p.code] ?? ((q) => q.code))(p);
