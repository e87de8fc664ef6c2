import { test } from 'node:test';
import assert from 'node:assert/strict';

test('fill: each key escaped for its format, a key without a value refused', async () => {
  const { spawnSync } = await import('node:child_process');
  const { mkdtempSync, writeFileSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const { join } = await import('node:path');
  const dir = mkdtempSync(join(tmpdir(), 'fill-'));
  writeFileSync(join(dir, 't.in'), 'name=@W@\n.TH @R@\nName=@D@\n@T@\n');
  const cli = new URL('../release-text.js', import.meta.url).pathname;
  const run = (...args) => spawnSync('node', [cli, 'fill', join(dir, 't.in'), ...args], { encoding: 'utf8' });
  const ok = run('shell:W', "it's", 'roff:R', 'a-b', 'desktop:D', ' x\\y', 'T', 'plain');
  assert.equal(ok.stdout, "name='it'\\''s'\n.TH a\\-b\nName=\\sx\\\\y\nplain\n");
  assert.match(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c').stderr, /^release-text: .*t\.in: no value for @T@/);
  assert.match(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c', 'T', 'two\nlines').stderr, /a value: holds a line break/);
  assert.equal(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c', 'T', 'two\nlines').status, 1);
});
