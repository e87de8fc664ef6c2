// The command line's pages: draw-page.js writes the player's BMP, says what a band should know in
// a line of its step's, and refuses a band's file in plain words, never with a stack trace.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const CLI = new URL('../draw-page.js', import.meta.url).pathname;
const run = (...args) => spawnSync(process.execPath, [CLI, ...args], { encoding: 'utf8', timeout: 60000 });

test('draw-page: a band\'s page, its warnings, and refusals in a line naming the file', () => {
  const dir = mkdtempSync(join(tmpdir(), 'draw-page-'));
  try {
    const json = join(dir, 'album.json');
    writeFileSync(json, JSON.stringify({ songTitles: ['Uno', 'A second song whose title is far too long for the top of its page'], release: { band: 'B', album: 'A' } }));
    const words = join(dir, 'words.txt');
    writeFileSync(words, Array.from({ length: 30 }, (_, i) => `\t  riga ${i + 1}`).join('\n'));
    const out = join(dir, 'page.bmp');
    let r = run('lyrics', json, '2', 'it', words, out, 'lyrics2-it.txt');
    assert.equal(r.status, 0, r.stderr);
    assert.match(r.stderr, /^prepare-album: lyrics2-it\.txt: 30 lines of words, on a page \d+ px tall that the lyrics window scrolls$/m);
    assert.match(r.stderr, /^prepare-album: warning: lyrics2-it\.txt: the title is cut to 'A second .*…' on the page/m);
    const bmp = readFileSync(out);
    assert.equal(bmp.readInt32LE(18), 436);
    assert.ok(bmp.readInt32LE(22) > 277);
    // Refusals: each one line, the file named, exit 1, and nothing written.
    const cases = [
      [Buffer.from('prima\nCaff\xe8\n', 'latin1'), /^prepare-album: lyrics2-it\.txt: is not UTF-8 text: line 2 is not; save the file as UTF-8\n$/],
      [Array.from({ length: 130 }, (_, i) => `${i + 1}`).join('\n'), /^prepare-album: lyrics2-it\.txt: the words do not fit on the page: 130 lines.*'121' \(line 121\).*\n$/],
      ['# only a note\n', /^prepare-album: lyrics2-it\.txt: no words found\n$/],
    ];
    for (const [text, expected] of cases) {
      rmSync(out, { force: true });
      writeFileSync(words, text);
      r = run('lyrics', json, '2', 'it', words, out, 'lyrics2-it.txt');
      assert.equal(r.status, 1);
      assert.match(r.stderr, expected);
      assert.throws(() => readFileSync(out));
    }
    // What is no band's fault is said in a line too.
    r = run('lyrics', join(dir, 'none.json'), '1', 'it', words, out);
    assert.equal(r.status, 1);
    assert.match(r.stderr, /^prepare-album: the page could not be drawn: ENOENT[^\n]*\n$/);
    assert.equal(run('lyrics').status, 2);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
