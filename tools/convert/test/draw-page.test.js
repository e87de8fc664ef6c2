// The EP's pages on the command line: draw-page.js writes the player's BMP one window high, and
// refuses a file in a line naming it, never with a stack trace.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PAGE_SIZE } from '../../album/lib/parts.js';

const CLI = new URL('../draw-page.js', import.meta.url).pathname;
const run = (...args) => spawnSync(process.execPath, [CLI, ...args], { encoding: 'utf8', timeout: 60000 });

test('draw-page: the EP\'s page one window high, and a refusal in a line naming the file', () => {
  const dir = mkdtempSync(join(tmpdir(), 'draw-page-'));
  try {
    const words = join(dir, 'song1.it.txt');
    writeFileSync(words, 'prima riga\nseconda riga\n\n[chorus]\nil ritornello\n');
    const out = join(dir, 'page.bmp');
    let r = run('lyrics-ep', '1', 'Uno', 'Il primo', 'Velmora', words, out);
    assert.equal(r.status, 0, r.stderr);
    const bmp = readFileSync(out);
    assert.deepEqual([bmp.readInt32LE(18), bmp.readInt32LE(22)], [PAGE_SIZE.width, PAGE_SIZE.height]);
    rmSync(out);
    writeFileSync(words, Buffer.from('prima\nCaff\xe8\n', 'latin1'));
    r = run('lyrics-ep', '1', 'Uno', 'Il primo', 'Velmora', words, out);
    assert.deepEqual([r.status, r.stderr], [1, `render-album: ${words}: is not UTF-8 text: line 2 is not; save the file as UTF-8\n`]);
    assert.throws(() => readFileSync(out));
    assert.equal(run('lyrics').status, 2);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
