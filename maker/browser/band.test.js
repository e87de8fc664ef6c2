// The test band's folder (tests/album/make-band-folder.sh) given to the page in Chromium: every
// slot fills, the button makes the player, the download is the band's .exe with the SHA-256 the
// page shows. The .exe and the parts the page converted are kept for the Wine tests of a band's
// player (wine.maker.Band.*): MAKER_OUT/windows/maker-band-player.exe, MAKER_OUT/albums/maker-band.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchBeside, giveFolder, settle, slotStates, downloadPlayer, keepPlayer } from './browser.js';

const { MAKER_DIR, BAND_FOLDER, MAKER_OUT } = process.env;
const WHOLE_SONG_DECODE = fileURLToPath(new URL('../../tests/album/whole-song-decode.sh', import.meta.url));

test('the band folder becomes the band\'s player, downloaded', { timeout: 600000 }, async () => {
  assert.ok(MAKER_DIR && BAND_FOLDER, 'MAKER_DIR and BAND_FOLDER name the built page and the folder');
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(server.url);
    await settle(page);
    // One song slot to begin with, and its lyrics an instrumental's until words are given; the
    // pictures are made until files are given: only the song is missing.
    assert.equal(await page.textContent('#make-reason'), 'Not ready: 1 part is missing or cannot be used: Song 1');
    assert.equal(await page.isDisabled('#make-button'), true);

    await giveFolder(page, BAND_FOLDER);
    await settle(page);
    const states = await slotStates(page);
    for (const [slot, state] of Object.entries(states)) assert.equal(state.status, 'ready', `${slot}: ${state.message}`);
    assert.match(states.song5.info, /kept as it is/, 'song 5 is already in the player\'s format');
    assert.match(states['lyrics3-it'].info, /kept as it is/);
    // Taller than the page's shape: kept whole at the page's width, as on the command line.
    assert.match(states['lyrics1-it'].info, / 333×555 → 436×727$/);
    assert.match(states['lyrics1-en'].info, / 777×301 → 436×277$/);

    // The preview: the band's names as the player will show them, the long title cut.
    assert.equal(await page.inputValue('#preview-window-title'), 'Ørkenbåt "Echo" Player');
    assert.equal(await page.inputValue('#preview-title3'), 'Ünïcode – ほし ✓ 🎸');
    assert.deepEqual(await page.$$eval('#song-list li.too-wide', (li) => li.map((e) => e.id)), ['list-entry5']);
    // Without captions of its own, a band's player shows the project's, never the EP's.
    assert.equal(await page.textContent('#band-button'), 'The band');
    // As `make player` warns: characters the player's fonts cannot draw, named with their title.
    const warnings = await page.$$eval('#warnings li', (li) => li.map((e) => e.textContent));
    assert.ok(warnings.some((w) => /the title of song 3, 'Ünïcode – ほし ✓ 🎸', holds .*'🎸' \(U\+1F3B8\)/.test(w)), warnings.join('\n'));
    // A title cut in the list is said in words, as `make player` warns.
    assert.ok(warnings.some((w) => /^Warning: the title of song 5, 'A title so very long[^']*', is about \d+ px wide; the song list shows 350 px of it$/.test(w)),
      warnings.join('\n'));
    // Each lyrics page opens at full size, to be proofread.
    assert.equal(await page.$$eval('#lyrics-pages a.full-size', (a) => a.filter((e) => e.href.startsWith('blob:')).length), 5);

    assert.equal(await page.textContent('#make-reason'), '');
    const download = await downloadPlayer(page);
    assert.equal(download.suggestedFilename(), 'orkenbat-echo-player.exe');
    const exe = readFileSync(await download.path());
    assert.equal(String.fromCharCode(exe[0], exe[1]), 'MZ');
    assert.equal(await page.textContent('#sha256'), createHash('sha256').update(exe).digest('hex'));
    assert.deepEqual(errors, []);

    if (MAKER_OUT) {
      // What the page converted, as it offers it to be heard and seen: the album the player was
      // written from.
      const album = join(MAKER_OUT, 'albums', 'maker-band');
      rmSync(album, { recursive: true, force: true });
      mkdirSync(album, { recursive: true });
      const parts = await page.$$eval('.slot', async (rows) => Promise.all(rows.map(async (row) => {
        const source = row.querySelector('audio')?.src ?? row.querySelector('img.thumb')?.src;
        if (!source || !source.startsWith('blob:') || !/^(song|skin|band|lyrics)/.test(row.dataset.slot)) return null;
        // As base64: handed over as an array of numbers, the album's 5 MB took 20 s.
        const blob = await (await fetch(source)).blob();
        const url = await new Promise((resolve, reject) => {
          const reader = new FileReader();
          reader.onload = () => resolve(reader.result);
          reader.onerror = () => reject(reader.error);
          reader.readAsDataURL(blob);
        });
        return [row.dataset.slot, url.slice(url.indexOf(',') + 1)];
      })));
      for (const [slot, base64] of parts.filter(Boolean))
        writeFileSync(join(album, `${slot}.${slot.startsWith('song') ? 'mp3' : 'bmp'}`), Buffer.from(base64, 'base64'));
      // The page taller than the window kept whole, in 8 bits a pixel; the others in 24.
      const header = (slot) => { const b = readFileSync(join(album, `${slot}.bmp`)); return [b.readInt32LE(18), b.readInt32LE(22), b.readUInt16LE(28)]; };
      assert.deepEqual(header('lyrics1-it'), [436, 727, 8]);
      assert.deepEqual(header('lyrics1-en'), [436, 277, 24]);
      // The reference decodes the Wine tests compare the captured sound with, made as for every
      // album: mpg123's decode of the whole song, as the player converts it.
      mkdirSync(join(album, 'reference'));
      for (let n = 1; n <= 5; n++) {
        execFileSync(WHOLE_SONG_DECODE, [join(album, `song${n}.mp3`), join(album, 'reference', `song${n}.raw`)],
          { timeout: 60000 });
      }
      keepPlayer(exe, MAKER_OUT, 'maker-band-player.exe');
    }

    // Any change withdraws the download, whose file holds none of it; a title the band has not
    // typed follows the band's name, and the .exe's name with it; once typed, it stays.
    await page.fill('#field-band', 'Nuova Banda');
    assert.equal(await page.isHidden('#result'), true);
    assert.equal(await page.getAttribute('#download', 'href'), null);
    assert.equal(await page.inputValue('#preview-window-title'), 'Nuova Banda Player');
    await settle(page);
    const again = await downloadPlayer(page);
    assert.equal(again.suggestedFilename(), 'nuova-banda-player.exe');
    await page.fill('#preview-title2', 'Another Title');
    assert.equal(await page.isHidden('#result'), true, 'a title edited withdraws it too');
    await page.fill('#preview-window-title', 'Echo Player');
    await page.fill('#field-band', 'Altra Banda');
    assert.equal(await page.inputValue('#preview-window-title'), 'Echo Player');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
