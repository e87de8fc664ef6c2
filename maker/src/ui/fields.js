// The names and addresses the band may type, and the player's captions in both languages: each
// checked by the album rules as it is typed.
import { CAPTION_NAMES, captionFields, edited, fields, state } from '../state.js';
import { updateMakeButton, withdrawDownload } from './download.js';
import { measure } from './faces.js';
import { layOutAllLyrics } from './lyrics.js';
import { applyDerivedNames, facts } from './names.js';
import { $, el, T } from './page.js';
import { showPreview, titleInputs } from './preview.js';
import { ADDRESS_SCHEMES, checkAddress, checkYear, LANGUAGES, NEUTRAL_CAPTIONS } from '../../../tools/album/lib/albumConf.js';
import { checkName, fontWarnings, LIST_WIDTH } from '../../../tools/album/lib/names.js';
import { parseCharset } from '../../../tools/album/lib/text.js';

const FONT_RANGES = parseCharset(PLAYER_FONT_CHARSET);

// The room for a caption on a button of the player (120 px, less its edges), in px.
const BUTTON_ROOM = 108;

// --- Names and addresses ---------------------------------------------------------------------------
// Each value checked by the album tools' rules; the reason, or null.
function checkField(name, value) {
  try {
    if (name === 'year') checkYear(value, T.fields.year);
    else if (name === 'socialPage') checkAddress(value, T.fields[name], ADDRESS_SCHEMES.social_page);
    else if (name === 'playerPage') checkAddress(value, T.fields[name], ADDRESS_SCHEMES.player_page);
    else {
      // Each name as long as its place in the player allows, as the album tools check it.
      checkName(value, name, name.startsWith('title') ? 'songTitle' : name === 'windowTitle' ? 'title' : 'name');
      if (value.trim() === '' && name !== 'album') return T.empty;
    }
    return null;
  } catch (e) {
    return e.reason ?? e.message;
  }
}
export const fieldInputs = {};
// A caption's field is named LANG.captionName ("it.bandButtonCaption").
export const captionOf = (name) => /^(it|en)\.(\w+)$/.exec(name);
function fieldValue(name) {
  const caption = captionOf(name);
  if (caption) return captionFields[caption[1]][caption[2]];
  return name.startsWith('title') ? fields.titles[Number(name.slice(5)) - 1] : fields[name];
}
function setField(name, value) {
  const caption = captionOf(name);
  if (caption) captionFields[caption[1]][caption[2]] = value;
  else if (name.startsWith('title')) fields.titles[Number(name.slice(5)) - 1] = value; else fields[name] = value;
}
// What the player shows for a caption: the band's, else the project's own neutral one.
export const captionShown = (l, n) => (captionFields[l][n].trim() !== '' ? captionFields[l][n] : NEUTRAL_CAPTIONS[l][n]);
// How wide a caption is against its room on the player, for those on a button or in the list.
export function captionWidth(n, text) {
  if (n === 'songListHeading') return { width: measure(text, 'list', 13), room: LIST_WIDTH };
  if (n.endsWith('ButtonCaption')) return { width: measure(text, 'button', 12), room: BUTTON_ROOM };
  return null;
}
export function buildFields() {
  const names = ['band', 'album', 'year', 'windowTitle', 'socialPage', 'playerPage'];
  for (const name of names) {
    const id = `field-${name}`;
    const input = el('input', { id, type: name === 'year' ? 'text' : name.endsWith('Page') ? 'url' : 'text', name });
    const message = el('div', { className: 'field-message', id: `${id}-message` });
    input.setAttribute('aria-describedby', message.id);
    input.addEventListener('input', () => editField(name, input.value));
    fieldInputs[name] = { input, message };
    $('fields').append(el('label', { htmlFor: id, textContent: T.fields[name] }), input, message);
  }
  // Every caption, in both languages: empty shows the project's own, as album.conf's keys do.
  for (const n of CAPTION_NAMES) {
    for (const l of LANGUAGES) {
      const name = `${l}.${n}`, id = `field-caption-${l}-${n}`;
      const input = el('input', { id, type: 'text', name, placeholder: NEUTRAL_CAPTIONS[l][n] });
      const message = el('div', { className: 'field-message', id: `${id}-message` });
      input.setAttribute('aria-describedby', message.id);
      input.addEventListener('input', () => editField(name, input.value));
      fieldInputs[name] = { input, message };
      $('captions').append(el('label', { htmlFor: id, textContent: T.caption(n, l) }), input, message);
    }
  }
}
export function editField(name, value) {
  withdrawDownload();
  edited.add(name);
  setField(name, value);
  if (!name.startsWith('title')) applyDerivedNames();
  checkFields();
  showPreview();
  if (name === 'band' || name === 'album' || name.startsWith('title')) layOutAllLyrics();
}
export function fieldProblems() {
  const names = ['band', 'album', 'year', 'windowTitle', 'socialPage', 'playerPage',
    ...fields.titles.slice(0, state.songCount).map((_, i) => `title${i + 1}`)];
  const problems = Object.fromEntries(names.map((n) => [n, checkField(n, fieldValue(n))]).filter(([, p]) => p));
  // A caption left empty is the project's own; a given one follows album.conf's rules.
  for (const l of LANGUAGES) {
    for (const n of CAPTION_NAMES) {
      try { checkName(captionFields[l][n], T.caption(n, l), 'caption'); } catch (e) { problems[`${l}.${n}`] = e.reason ?? e.message; }
    }
  }
  return problems;
}
export function checkFields() {
  const problems = fieldProblems();
  for (const [name, { input, message }] of Object.entries(fieldInputs)) {
    input.setAttribute('aria-invalid', String(Boolean(problems[name])));
    const caption = captionOf(name);
    const fit = caption && captionWidth(caption[2], captionShown(caption[1], caption[2]));
    const wide = fit && fit.width > fit.room ? T.tooWideCaption(fit.width, fit.room) : '';
    input.dataset.tooWide = String(Boolean(wide));
    message.textContent = problems[name] ?? wide;
  }
  // What the player cannot draw as written: said, not refused, as `make player` says it.
  let warnings = [];
  try { warnings = fontWarnings(facts(), FONT_RANGES); } catch { /* the fields say what is wrong */ }
  // A title wider than the song list is cut there: said in words, not only by its outline.
  fields.titles.forEach((title, i) => {
    const width = measure(`  ${title}`, 'list', 13);
    if (width > LIST_WIDTH) warnings.push(T.titleTooWide(i + 1, title, width));
  });
  $('warnings').replaceChildren(...warnings.map((w) => el('li', { textContent: T.warning(w) })));
  titleInputs.forEach(({ input }, i) => {
    const problem = problems[`title${i + 1}`];
    input.setAttribute('aria-invalid', String(Boolean(problem)));
    input.title = problem ?? '';
  });
  updateMakeButton(problems);
  return problems;
}
export function showFields() {
  for (const [name, { input }] of Object.entries(fieldInputs)) if (document.activeElement !== input) input.value = fieldValue(name);
  checkFields();
}
