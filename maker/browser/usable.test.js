// The page for everyone: its texts follow the browser's language, every control has a name and is
// reached from the keyboard, names are edited in place and checked, a conversion can be cancelled.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launchBeside, giveFolder, settle, slotStates, inShard } from './browser.js';

const { MAKER_DIR, BAND_FOLDER } = process.env;
// One browser for all the tests; each test a context of its own, as fresh as a new browser's.
let server, browser;
test.before(async () => {
  server = await serve(MAKER_DIR);
  browser = await launchBeside(server);
});
test.after(async () => {
  await browser?.close();
  await server?.stop();
});

// The tests may be run in shards side by side (MAKER_SHARD, see browser.js): each takes its own.
let testIndex = 0;
const pageTest = (name, options, body) => (inShard(testIndex++) ? test : test.skip)(name, options, body);

async function withPage(options, body) {
  const context = await browser.newContext(options);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await body(page);
  } finally {
    await context.close();
  }
}

pageTest('an Italian browser gets the page in Italian', { timeout: 60000 }, () => withPage({ locale: 'it-IT' }, async (page) => {
  assert.equal(await page.getAttribute('html', 'lang'), 'it');
  assert.equal(await page.textContent('#pick-folder'), 'Scegli una cartella…');
  await settle(page);
  assert.match(await page.textContent('#make-reason'), /^Non pronto: manca o non va bene una parte: Canzone 1$/);
  assert.equal(await page.getAttribute('#slot-song1 .choose', 'aria-label'), 'Scegli un file per Canzone 1');
}));

pageTest('every control has a name and the keyboard reaches it', { timeout: 120000 }, () => withPage({}, async (page) => {
  await giveFolder(page, BAND_FOLDER);
  await settle(page);
  const unnamed = await page.$$eval('button, input:not([hidden]), select, audio, progress:not([hidden]), a[href]', (controls) =>
    controls.filter((c) => !(c.getAttribute('aria-label') || c.labels?.length || c.textContent.trim() ||
      c.getAttribute('aria-labelledby') || (c.closest('label') && c.closest('label').textContent.trim()))).map((c) => c.outerHTML));
  assert.deepEqual(unnamed, []);

  // Tab until every control looked for has been reached, at most 200 times round the page.
  const wanted = ['pick-folder', 'pick-files', 'Choose a file for Song 1', 'Choose a file for Icon', 'field-band',
    'field-socialPage', 'preview-window-title', 'preview-title5', 'make-button'];
  const reached = new Set();
  for (let i = 0; i < 200 && !wanted.every((want) => reached.has(want)); i++) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => { const e = document.activeElement; return e.id || e.getAttribute('aria-label') || e.name || e.tagName; });
    reached.add(id);
  }
  for (const want of wanted) assert.ok(reached.has(want), `${want} is reached by Tab`);

  // Worked from the keyboard: Enter on a picker opens the file chooser.
  const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 30000 }), page.press('#pick-files', 'Enter')]);
  assert.equal(chooser.isMultiple(), true);
}));

pageTest('names are edited in place and checked by the album rules', { timeout: 120000 }, () => withPage({}, async (page) => {
  await giveFolder(page, BAND_FOLDER);
  await settle(page);
  await page.fill('#field-socialPage', 'https://social.example.org/a "b"');
  assert.equal(await page.getAttribute('#field-socialPage', 'aria-invalid'), 'true');
  assert.match(await page.textContent('#field-socialPage-message'), /is not a web address/);
  assert.match(await page.textContent('#make-reason'), /^Not ready: check Band page on a social network/);
  assert.equal(await page.isDisabled('#make-button'), true);
  await page.fill('#field-socialPage', 'https://social.example.org/band');
  assert.equal(await page.getAttribute('#field-socialPage', 'aria-invalid'), 'false');

  await page.fill('#field-year', '25');
  assert.match(await page.textContent('#field-year-message'), /not a year of four digits/);
  await page.fill('#field-year', '2026');

  // A title too wide for the list shows cut, and stops being marked once it fits.
  assert.equal(await page.getAttribute('#list-entry5', 'class'), 'too-wide');
  await page.fill('#preview-title5', 'Short');
  assert.equal(await page.getAttribute('#list-entry5', 'class'), '');
  await page.fill('#preview-window-title', 'Echo Player');
  assert.equal(await page.inputValue('#field-windowTitle'), 'Echo Player');
  await settle(page);
  assert.equal(await page.textContent('#make-reason'), '');
}));

pageTest('a song being converted can be cancelled, and is then not ready', { timeout: 600000 }, () => withPage({}, async (page) => {
  const work = mkdtempSync(join(tmpdir(), 'maker-cancel-'));
  try {
    const long = join(work, 'long.wav');
    execFileSync('sox', ['-n', '-r', '44100', '-c', '2', '-b', '16', long, 'synth', '600', 'sine', '440', 'vol', '0.3'], { timeout: 300000 });
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#slot-song1 .choose')]);
    await chooser.setFiles(long);
    await page.waitForFunction(() => Number(document.querySelector('#slot-song1 progress')?.value) > 0, null, { timeout: 60000 });
    await page.click('#slot-song1 .cancel');
    await settle(page);
    const { song1 } = await slotStates(page);
    assert.equal(song1.status, 'bad');
    assert.match(song1.info, /cancelled/);
    assert.match(await page.textContent('#make-reason'), /Song 1/);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}));

pageTest('files dropped on the page fill their slots; titles then come from the songs\' names', { timeout: 60000 }, () => withPage({}, async (page) => {
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(['band=Drop Test\nyear=2024\n'], 'album.conf'));
    data.items.add(new File(['1|One\n2|Two\n3|Three\n4|Four\n'], 'tracks.txt'));
    data.items.add(new File(['not a song'], 'song2.wav'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  await settle(page);
  const states = await slotStates(page);
  assert.equal(states['album.conf'].status, 'ready');
  // song2.* makes an album of two songs, the first still to come.
  assert.match(states['tracks.txt'].message, /tracks\.txt: 4 titles; the player needs 2/);
  assert.match(states.song1.message, /missing: add song1\.\*/);
  assert.match(states.song2.message, /song2\.wav: is not a WAV file: it holds text/);
  assert.equal(await page.inputValue('#field-band'), 'Drop Test');
  assert.equal(await page.inputValue('#preview-window-title'), 'Drop Test Player');
  assert.equal(await page.inputValue('#preview-title2'), 'song2', 'without good titles, the file\'s name');
}));

// The first song's pages are laid out as an instrumental's as soon as the page opens; a folder given
// while that layout still waits for the faces must keep its own lyrics pictures, and read them while
// its pages of words wait for the faces too: on a machine of two cores as on any.
pageTest('a folder given while the page is still laying out keeps its own lyrics', { timeout: 120000 }, async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => 2 }));
    let release;
    const faces = new Promise((resolve) => { release = resolve; });
    await context.route('**/fonts/**', async (route) => { await faces; await route.continue(); });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#slot-lyrics1-it[data-status="waiting"], #slot-lyrics1-it[data-status="reading"]');
    await giveFolder(page, BAND_FOLDER);
    // The band's first lyrics are pictures, read without the faces.
    await page.waitForFunction(() => ['lyrics1-it', 'lyrics1-en'].every((id) =>
      document.querySelector(`#slot-${id}`)?.dataset.status === 'ready'), null, { timeout: 60000, polling: 100 });
    release();
    await settle(page);
    const states = await slotStates(page);
    assert.deepEqual(Object.entries(states).filter(([, s]) => s.status !== 'ready'), []);
  } finally {
    await context.close();
  }
});

// A file given to one slot while the folder's songs are still being converted: the slots whose work
// was under way are worked again, and every one of them comes to its end. The encoders' code is held
// back until the file has been given, so that the songs are under way when it comes.
pageTest('a file given to one slot while the songs convert leaves every slot to finish', { timeout: 120000 }, async () => {
  const context = await browser.newContext();
  try {
    let release;
    const encoders = new Promise((resolve) => { release = resolve; });
    await context.route('**/songWorker.js', async (route) => { await encoders; await route.continue(); });
    const page = await context.newPage();
    await page.goto(server.url);
    await giveFolder(page, BAND_FOLDER);
    await page.waitForFunction(() => document.querySelector('#slot-song1')?.dataset.status === 'converting', null,
      { timeout: 60000, polling: 100 });
    await page.setInputFiles('#slot-skin input[type=file]', join(BAND_FOLDER, 'skin.png'));
    release();
    // Bounded below the test's own limit, so that a slot left under way is named.
    const settled = await settle(page, 60000).then(() => true, () => false);
    const states = await slotStates(page);
    assert.deepEqual(Object.entries(states).filter(([, s]) => s.status !== 'ready').map(([id, s]) => [id, s.status]), []);
    assert.ok(settled);
  } finally {
    await context.close();
  }
});
