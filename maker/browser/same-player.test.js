// One player from every road: the .exe the page makes from a band's folder, in each engine, has
// the very bytes of the one `make player` makes from the same folder (the build writes the test
// folders' players as make player does: PLAYERS_DIR/FOLDER-player.exe). A row is a folder and
// the engines whose page must give that player; MAKER_ENGINE=name runs one engine's rows, in one
// browser. Where two players differ, the test names the resources that do.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ENGINES } from './engines.js';
import { differingParts } from './exeParts.js';
import { playerFromPage } from './pageRoad.js';
import { serve } from './browser.js';

const { MAKER_DIR, ALBUMS_DIR, PLAYERS_DIR, MAKER_ENGINE } = process.env;

// folder (ALBUMS_DIR/NAME-folder, its command line's player PLAYERS_DIR/NAME-player.exe): engines.
const ROWS = [
  // Every part already in the player's formats: neither road converts anything.
  ['kept', ['chromium', 'firefox', 'webkit']],
  // Every part converted, by the same modules on both roads. Firefox and WebKit take folders whose
  // album.conf names the band: given files, not a folder, the page knows no folder's name to fall
  // back on.
  ['band', ['chromium', 'firefox', 'webkit']],
  ['formats', ['chromium', 'firefox', 'webkit']],
  ['dozen', ['chromium']],
  ['trio', ['chromium']],
  ['twenty', ['chromium']],
  ['single', ['chromium']],
  ['single-picture', ['chromium']],
  ['tall-page', ['chromium']],
];

const engines = MAKER_ENGINE ? [MAKER_ENGINE] : Object.keys(ENGINES);
for (const engine of engines) assert.ok(ENGINES[engine], `MAKER_ENGINE=${engine}: no such engine (${Object.keys(ENGINES).join(', ')})`);
const rows = ROWS.flatMap(([folder, on]) => on.filter((e) => engines.includes(e)).map((engine) => ({ folder, engine })));

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const browsers = {};
let server;

before(async () => {
  assert.ok(MAKER_DIR && ALBUMS_DIR && PLAYERS_DIR, 'MAKER_DIR, ALBUMS_DIR and PLAYERS_DIR name the built page, the test folders and their players');
  server = await serve(MAKER_DIR);
});

after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await server?.stop();
});

// The road's other end: a folder the page cannot make a player of stops it at once, in the page's
// words, naming the file, in every engine; it never waits for the bound.
for (const engine of engines) {
  test(`a song the page cannot use: the page in ${engine} says which, and makes nothing`, { timeout: 600000 }, async (t) => {
    const folder = mkdtempSync(join(tmpdir(), 'same-player-'));
    t.after(() => rmSync(folder, { recursive: true, force: true }));
    cpSync(join(ALBUMS_DIR, 'kept-folder'), folder, { recursive: true });
    writeFileSync(join(folder, 'song2.mp3'), Buffer.alloc(4000, 'not a song '));
    browsers[engine] ??= await ENGINES[engine]();
    const tab = await browsers[engine].open();
    try {
      await assert.rejects(playerFromPage(tab, server.url, folder), /the page will not make the player: .*song2: bad: song2\.mp3: /);
    } finally {
      await tab.close();
    }
  });
}

for (const { folder, engine } of rows) {
  test(`${folder}: the page in ${engine} makes make player's player`, { timeout: 600000 }, async () => {
    const expected = join(PLAYERS_DIR, `${folder}-player.exe`);
    assert.ok(existsSync(expected), `${expected}: the command line's player is not built`);
    const cli = readFileSync(expected);
    // One browser per engine, for all its rows.
    browsers[engine] ??= await ENGINES[engine]();
    const tab = await browsers[engine].open();
    try {
      const page = await playerFromPage(tab, server.url, join(ALBUMS_DIR, `${folder}-folder`));
      console.log(`${folder} in ${await browsers[engine].version()}: ${page.name}, ${page.exe.length} bytes, ${page.seconds.toFixed(1)} s`);
      if (page.sha256 !== sha256(cli)) {
        assert.fail(`the page's player (SHA-256 ${page.sha256}) is not make player's (${sha256(cli)}); they differ in: ${
          differingParts(cli, page.exe).join(', ')}`);
      }
    } finally {
      await tab.close();
    }
  });
}
