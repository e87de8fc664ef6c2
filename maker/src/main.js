// Player Maker: a band's folder in, its player out, all in this page. This only starts the page:
// what the page knows of the album is in state.js, what follows from it in derive.js, what the
// band does to it in actions.js; the sections that show it in sections/, each drawn from the
// state; bringing the files in and what the sections share in ui/, the work done in workers in
// work/, the file formats in formats/.
import { giveFiles } from './actions.js';
import { SLOTS } from './formats/slots.js';
import { buildDownload } from './sections/download.js';
import { buildFields } from './sections/fields.js';
import { buildLyrics } from './sections/lyrics.js';
import { buildPreview } from './sections/preview.js';
import { buildSlots } from './sections/slotList.js';
import { change } from './state.js';
import { loadFaces, loadTextMeasure } from './ui/faces.js';
import { intake } from './ui/intake.js';
import { $, T } from './ui/page.js';

async function entriesOf(entry, out) {
  if (entry.isFile) out.push(await new Promise((res, rej) => entry.file(res, rej)));
  else if (entry.isDirectory) {
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((res, rej) => reader.readEntries(res, rej));
      if (!batch.length) break;
      // Only the folder's own files: the album is not looked for in subfolders.
      for (const e of batch) if (e.isFile) out.push(await new Promise((res, rej) => e.file(res, rej)));
    }
  }
}

async function start() {
  for (const e of document.querySelectorAll('[data-t]')) {
    const text = T[e.dataset.t];
    if (typeof text === 'string') e.textContent = text;
  }
  document.title = T.title;
  buildSlots();
  buildFields();
  buildPreview();
  buildLyrics();
  buildDownload();
  // Everything drawn once, as it starts.
  change('songs', 'fields', 'names', ...SLOTS.map((s) => `slot:${s.id}`));
  intake();  // the first song's slots, its lyrics an instrumental's page until words are given
  $('pick-folder').addEventListener('click', () => $('folder-input').click());
  $('pick-files').addEventListener('click', () => $('files-input').click());
  $('folder-input').addEventListener('change', (e) => {
    const list = [...e.target.files].filter((f) => f.webkitRelativePath.split('/').length <= 2);
    giveFiles(list, list[0]?.webkitRelativePath.split('/')[0] ?? '');
  });
  $('files-input').addEventListener('change', (e) => giveFiles([...e.target.files]));
  const drop = $('drop');
  document.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  document.addEventListener('dragleave', (e) => { if (!e.relatedTarget) drop.classList.remove('over'); });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    const items = [...e.dataTransfer.items].map((i) => i.webkitGetAsEntry?.()).filter(Boolean);
    if (items.length === 1 && items[0].isDirectory) {
      const list = [];
      await entriesOf(items[0], list);
      giveFiles(list, items[0].name);
    } else giveFiles([...e.dataTransfer.files]);
  });
  loadFaces().then(() => change('faces'));  // the page's own text shown in its faces
  // Ready once the captions and titles can be measured and the player's characters read, as
  // `make player` does: until then the page could not warn of them.
  await loadTextMeasure();
  change('faces');
  document.body.dataset.ready = 'true';
  performance.mark('maker-ready');
}

start();
