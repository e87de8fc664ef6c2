// The player as it will look: its window, list and captions edited in place, the band page and
// the lyrics pages in the language chosen.
import { choosePreviewLanguage, editField } from '../actions.js';
import { captionShown, captionWidth, fieldProblems, LIST_WIDTH, titleWidth } from '../derive.js';
import { MOST_SONGS } from '../formats/slots.js';
import { captionFields, fields, pageState, slots, state, subscribe } from '../state.js';
import { measure } from '../ui/faces.js';
import { $, el, lang, T } from '../ui/page.js';

const titleInputs = [];
let windowTitleInput;
export function buildPreview() {
  windowTitleInput = el('input', { className: 'in-place', id: 'preview-window-title' });
  windowTitleInput.setAttribute('aria-label', T.fields.windowTitle);
  windowTitleInput.addEventListener('input', () => editField('windowTitle', windowTitleInput.value));
  $('window-title').replaceWith(windowTitleInput);
  const list = $('song-list');
  list.append(el('li', { className: 'heading', id: 'list-heading' }));
  for (let n = 1; n <= MOST_SONGS; n++) {
    const input = el('input', { className: 'in-place title', id: `preview-title${n}` });
    input.setAttribute('aria-label', T.fields.song(n));
    input.addEventListener('input', () => editField(`title${n}`, input.value));
    titleInputs.push(input);
    list.append(el('li', { id: `list-entry${n}` }, input));
  }
  $('preview-language').setAttribute('aria-label', T.previewLanguage);
  for (const radio of document.querySelectorAll('input[name="preview-lang"]')) {
    radio.addEventListener('change', () => choosePreviewLanguage(radio.value));
    radio.checked = radio.value === lang;
  }
  state.previewLanguage = lang;
  subscribe(showChanges);
}

// The titles' problems, worked out again only when a field or the songs change.
let problems = {};
function showChanges(aspects) {
  if (aspects.has('fields') || aspects.has('songs')) problems = fieldProblems(pageState(), T);
  if (['fields', 'songs', 'names', 'language', 'pictures', 'faces'].some((a) => aspects.has(a))) showPreview();
}

function showPreview() {
  // The album's own captions where it gives them, else the project's.
  const shown = (n) => captionShown(captionFields, state.previewLanguage, n);
  if (document.activeElement !== windowTitleInput) windowTitleInput.value = fields.windowTitle;
  for (const [id, n] of [['list-heading', 'songListHeading'], ['band-button', 'bandButtonCaption'],
    ['lyrics-button', 'lyricsButtonCaption'], ['social-button', 'socialButtonCaption']]) {
    const text = shown(n), fit = measure ? captionWidth(n, text, measure) : null;
    const wide = Boolean(fit) && fit.width > fit.room;
    $(id).textContent = text;
    $(id).classList.toggle('too-wide', wide);
    $(id).title = wide ? T.tooWideCaption(fit.width, fit.room) : '';
  }
  titleInputs.forEach((input, i) => {
    input.parentElement.hidden = i >= state.songCount;
    const title = fields.titles[i];
    if (document.activeElement !== input) input.value = title;
    const problem = problems[`title${i + 1}`];
    input.setAttribute('aria-invalid', String(Boolean(problem)));
    input.title = problem ?? '';
    const width = measure ? titleWidth(title, measure) : 0;
    const li = input.parentElement;
    li.classList.toggle('too-wide', width > LIST_WIDTH);
    li.title = width > LIST_WIDTH ? T.tooWideTitle(width) : '';
    input.setAttribute('aria-description', width > LIST_WIDTH ? T.tooWideTitle(width) : '');
  });
  $('skin').style.backgroundImage = slots.skin.thumb ? `url("${slots.skin.thumb}")` : '';
  if (slots.icon.thumb) $('title-icon').src = slots.icon.thumb;
  const band = slots[`band-${state.previewLanguage}`];
  if (band.thumb) $('band-page').src = band.thumb; else $('band-page').removeAttribute('src');
  $('band-page').alt = T.slot.band(state.previewLanguage);
  const pages = $('lyrics-pages');
  pages.replaceChildren(...Array.from({ length: state.songCount }, (_, i) => {
    const s = slots[`lyrics${i + 1}-${state.previewLanguage}`];
    const img = el('img', { src: s.thumb ?? '', alt: T.slot.lyrics(i + 1, state.previewLanguage) });
    // Shown at half size here; opened, at the player's own size, to proofread.
    const page = s.thumb ? el('a', { href: s.thumb, target: '_blank', title: T.fullSize, className: 'full-size' }, img) : img;
    if (s.thumb) page.setAttribute('aria-label', `${T.slot.lyrics(i + 1, state.previewLanguage)}: ${T.fullSize}`);
    return el('figure', {}, page,
      el('figcaption', { textContent: `${i + 1}. ${fields.titles[i]}` }));
  }));
}
