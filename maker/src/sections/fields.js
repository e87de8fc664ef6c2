// The names and addresses the band may type, and the player's captions in both languages: each
// checked by the album rules as it is typed, with what the player cannot show as written.
import { editField } from '../actions.js';
import { captionOf, captionShown, captionWidth, fieldProblems, fieldValue, textWarnings } from '../derive.js';
import { CAPTION_NAMES, captionFields, fields, pageState, subscribe } from '../state.js';
import { measure } from '../ui/faces.js';
import { $, el, T } from '../ui/page.js';
import { LANGUAGES, NEUTRAL_CAPTIONS } from '../../../tools/album/lib/albumConf.js';
import { PAGE_FIELDS } from '../../../tools/album/lib/fields.js';

const fieldInputs = {};
function addField(parent, name, id, label, props) {
  const input = el('input', { id, type: 'text', name, ...props });
  const message = el('div', { className: 'field-message', id: `${id}-message` });
  input.setAttribute('aria-describedby', message.id);
  input.addEventListener('input', () => editField(name, input.value));
  fieldInputs[name] = { input, message };
  $(parent).append(el('label', { htmlFor: id, textContent: label }), input, message);
}

export function buildFields() {
  for (const f of PAGE_FIELDS) addField('fields', f.name, `field-${f.name}`, T.fields[f.name], f.kind === 'address' ? { type: 'url' } : {});
  // Every caption, in both languages: empty shows the project's own, as album.conf's keys do.
  for (const n of CAPTION_NAMES) {
    for (const l of LANGUAGES) addField('captions', `${l}.${n}`, `field-caption-${l}-${n}`, T.caption(n, l), { placeholder: NEUTRAL_CAPTIONS[l][n] });
  }
  subscribe(showChanges);
}

function showChanges(aspects) {
  // The names the files give fill every field; one typed elsewhere (in the preview), its own.
  for (const [name, { input }] of Object.entries(fieldInputs)) {
    if ((aspects.has('names') || aspects.has(`field:${name}`)) && document.activeElement !== input) input.value = fieldValue({ fields, captionFields }, name);
  }
  if (['fields', 'songs', 'faces'].some((a) => aspects.has(a))) checkFields();
}

function checkFields() {
  const page = pageState();
  const problems = fieldProblems(page, T);
  for (const [name, { input, message }] of Object.entries(fieldInputs)) {
    input.setAttribute('aria-invalid', String(Boolean(problems[name])));
    const caption = captionOf(name);
    const fit = caption && measure && captionWidth(caption[2], captionShown(captionFields, caption[1], caption[2]), measure);
    const wide = fit && fit.width > fit.room ? T.tooWideCaption(fit.width, fit.room) : '';
    input.dataset.tooWide = String(Boolean(wide));
    message.textContent = problems[name] ?? wide;
  }
  // What the player cannot show as written: said, not refused, as `make player` says it.
  const warnings = textWarnings(page, T, measure);
  $('warnings').replaceChildren(...warnings.map((w) => el('li', { textContent: T.warning(w) })));
}
