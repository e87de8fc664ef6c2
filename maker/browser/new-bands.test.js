// New bands' folders (tests/album/make-new-band-folder.sh) given to the page in Chromium: three
// songs without any lyrics, twelve songs with WebP pictures and captions of their own, and a
// single of one song and one picture, whose band page and icon the page makes. The
// slots grow to the songs given, instrumentals get their page, the preview shows every title and
// caption, songs can be added, moved and removed from the keyboard, and each player is made; a
// song's 60 lines of words make the same tall page, byte for byte, as `make player` made of the
// same folder (NEW_BAND_FOLDERS/dozen, prepared by the build). The
// .exe files are kept for the Wine tests of the page's players (wine.maker.NewBands.*):
// MAKER_OUT/windows/maker-trio-player.exe, maker-dozen-player.exe and maker-single-picture-player.exe.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launchBeside, giveFolder, settle, slotStates, downloadPlayer, keepPlayer } from './browser.js';

const { MAKER_DIR, NEW_BAND_FOLDERS, MAKER_OUT } = process.env;

async function makePlayer(page, name) {
  assert.equal(await page.textContent('#make-reason'), '');
  const download = await downloadPlayer(page);
  assert.equal(download.suggestedFilename(), `${name}.exe`);
  return readFileSync(await download.path());
}

function keep(exe, file) {
  if (MAKER_OUT) keepPlayer(exe, MAKER_OUT, file);
}

const titles = (page) => page.$$eval('#song-list li:not(.heading):not([hidden]) input', (inputs) => inputs.map((i) => i.value));
const songSlots = async (page) => Object.keys(await slotStates(page)).filter((id) => /^song\d+$/.test(id));
// The bytes the page made for a slot, as it shows them (its thumbnail is the part itself).
const slotBytes = async (page, id) => Buffer.from(await page.$eval(`#slot-${id} img.thumb`, async (img) => {
  const bytes = new Uint8Array(await (await fetch(img.src)).arrayBuffer());
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(text);
}), 'base64');

test('new bands\' folders become their players', { timeout: 300000 }, async () => {
  assert.ok(MAKER_DIR && NEW_BAND_FOLDERS, 'MAKER_DIR and NEW_BAND_FOLDERS name the built page and the folders');
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(server.url);
    assert.deepEqual(await songSlots(page), ['song1'], 'one song slot before any song is given');

    // Three songs, no lyrics at all: three song slots, six instrumental pages, neutral captions.
    await giveFolder(page, join(NEW_BAND_FOLDERS, 'trio-folder'));
    await settle(page);
    let states = await slotStates(page);
    for (const [slot, state] of Object.entries(states)) assert.equal(state.status, 'ready', `${slot}: ${state.message}`);
    assert.deepEqual(await songSlots(page), ['song1', 'song2', 'song3']);
    for (const n of [1, 2, 3]) assert.match(states[`lyrics${n}-en`].info, /instrumental/);
    assert.deepEqual(await titles(page), ['Alba', 'Mezzogiorno', 'Tramonto']);
    assert.equal(await page.textContent('#list-heading'), '  Choose a song >');
    assert.equal(await page.textContent('#band-button'), 'The band');
    assert.equal(await page.$$eval('#lyrics-pages figure', (f) => f.length), 3);
    keep(await makePlayer(page, 'trio-senza-parole-player'), 'maker-trio-player.exe');

    // Twelve songs, WebP pictures, captions of its own, shown as fields in both languages.
    await giveFolder(page, join(NEW_BAND_FOLDERS, 'dozen-folder'));
    await settle(page);
    states = await slotStates(page);
    for (const [slot, state] of Object.entries(states)) assert.equal(state.status, 'ready', `${slot}: ${state.message}`);
    assert.equal((await songSlots(page)).length, 12);
    assert.deepEqual(await titles(page), Array.from({ length: 12 }, (_, i) => `Luna ${i + 1}`));
    assert.equal(await page.inputValue('#field-caption-it-bandButtonCaption'), 'Chi siamo');
    assert.equal(await page.inputValue('#field-caption-en-noSongMessage'), 'Choose a moon first');
    assert.equal(await page.textContent('#band-button'), 'Who we are');
    // Song 6's 60 lines in English: long lines, tabs and indents, on one page taller than the
    // window, the very bytes of the command line's.
    assert.match(states['lyrics6-en'].info, / 60 lines · a page \d+ px tall, which the lyrics window scrolls$/);
    const made = await slotBytes(page, 'lyrics6-en');
    assert.ok(made.readInt32LE(22) > 277);
    assert.ok(made.equals(readFileSync(join(NEW_BAND_FOLDERS, 'dozen', 'lyrics6-en.bmp'))), 'the page\'s lyrics6-en.bmp is make player\'s');
    // A caption too wide for its button is flagged, as a title too wide for the list is.
    await page.fill('#field-caption-en-bandButtonCaption', 'Who we are and where we all come from');
    assert.deepEqual(await page.$$eval('.player-button.too-wide', (b) => b.map((e) => e.id)), ['band-button']);
    assert.match(await page.textContent('#field-caption-en-bandButtonCaption-message'), /px wide: the player has room for 108 px/);
    await page.fill('#field-caption-en-bandButtonCaption', 'Who we are');
    assert.deepEqual(await page.$$eval('.player-button.too-wide', (b) => b.map((e) => e.id)), []);
    keep(await makePlayer(page, 'dozzina-co-player'), 'maker-dozen-player.exe');

    // From the keyboard: song 12 up one place, a thirteenth song added, then taken away again.
    await page.focus('#slot-song12 .song-up');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.deepEqual((await titles(page)).slice(10), ['Luna 12', 'Luna 11']);
    // The moved song's button keeps the focus, in its new place.
    assert.equal(await page.evaluate(() => `${document.activeElement.closest('.slot')?.id} ${document.activeElement.className}`),
      'slot-song11 song-action song-up');
    await page.focus('#add-song');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await songSlots(page)).length, 13);
    assert.match((await slotStates(page)).song13.message, /missing: add song13\.\*/);
    assert.equal(await page.isDisabled('#make-button'), true);
    await page.focus('#slot-song13 .song-remove');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await songSlots(page)).length, 12);
    assert.equal(await page.textContent('#make-reason'), '');

    // A single: one song and one wide picture, its skin; the rest is made.
    await giveFolder(page, join(NEW_BAND_FOLDERS, 'single-picture-folder'));
    await settle(page);
    states = await slotStates(page);
    for (const [slot, state] of Object.entries(states)) assert.ok(['ready', 'empty'].includes(state.status), `${slot}: ${state.message}`);
    assert.deepEqual(await songSlots(page), ['song1']);
    for (const lang of ['it', 'en']) assert.match(states[`band-${lang}`].info, /a page with the band's and the album's names/);
    assert.match(states.icon.info, /the centre of skin\.jpg, cropped square/);
    keep(await makePlayer(page, 'single-picture-folder-player'), 'maker-single-picture-player.exe');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
