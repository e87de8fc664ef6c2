import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shellWord, shellAssignments, desktopString, roffText, xmlText, mailName } from '../lib/escape.js';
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
});
