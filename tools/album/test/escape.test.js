import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shellWord, shellAssignments, desktopString, roffText, xmlText, mailName, magickText } from '../lib/escape.js';
import { RuleError } from '../lib/text.js';

const NASTY = `It's "$(rm -rf ~)" \`id\` \\ & <b> -x .y %d @file`;

test('shell: sourced by sh, every value comes back as it was', async () => {
  const { spawnSync } = await import('node:child_process');
  const env = shellAssignments({ A: NASTY, B: '', C: "'" });
  const r = spawnSync('sh', ['-c', `${env}printf '%s|%s|%s' "$A" "$B" "$C"`], { encoding: 'utf8' });
  assert.equal(r.stdout, `${NASTY}||'`);
  assert.throws(() => shellWord('a\nB=1'), RuleError);
});

test('formats: each escape for its own file', () => {
  assert.equal(desktopString(' a\\b'), '\\sa\\\\b');
  assert.equal(roffText(".B x-y 'q' \"d\" \\"), "\\&.B x\\-y \\(aqq\\(aq \\(dqd\\(dq \\e");
  assert.equal(xmlText('<a & "b">'), '&lt;a &amp; &quot;b&quot;&gt;');
  assert.equal(mailName('Plain Band'), 'Plain Band');
  assert.equal(mailName('Smith, "J" & Co.'), '"Smith, \\"J\\" & Co."');
  assert.equal(magickText('@/etc/passwd 100% \\n'), '\\@/etc/passwd 100%% \\\\n');
  assert.equal(magickText('a@b'), 'a@b');
});

test('fill: each key escaped for its format, a key without a value refused', async () => {
  const { spawnSync } = await import('node:child_process');
  const { mkdtempSync, writeFileSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const { join } = await import('node:path');
  const dir = mkdtempSync(join(tmpdir(), 'fill-'));
  writeFileSync(join(dir, 't.in'), 'name=@W@\n.TH @R@\nName=@D@\n@T@\n');
  const cli = new URL('../album-rules.js', import.meta.url).pathname;
  const run = (...args) => spawnSync('node', [cli, 'fill', join(dir, 't.in'), ...args], { encoding: 'utf8' });
  const ok = run('shell:W', "it's", 'roff:R', 'a-b', 'desktop:D', ' x\\y', 'T', 'plain');
  assert.equal(ok.stdout, "name='it'\\''s'\n.TH a\\-b\nName=\\sx\\\\y\nplain\n");
  assert.match(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c').stderr, /t\.in: no value for @T@/);
  assert.match(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c', 'T', 'two\nlines').stderr, /a value: holds a line break/);
  assert.equal(run('shell:W', 'a', 'roff:R', 'b', 'desktop:D', 'c', 'T', 'two\nlines').status, 1);
});
