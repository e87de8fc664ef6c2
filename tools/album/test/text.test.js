import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError, decodeText, checkLine } from '../lib/text.js';

const bytes = (s) => new TextEncoder().encode(s);
const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);

test('text: UTF-8 only, a byte-order mark dropped', () => {
  assert.equal(decodeText(bytes('\ufeffband=Caf\u00e9'), 'f'), 'band=Caf\u00e9');
  refused(() => decodeText(new Uint8Array([0x43, 0x61, 0x66, 0xe9]), 'tracks.txt'), /^tracks\.txt: is not UTF-8 text: line 1 is not; save the file as UTF-8$/);
});

test('text: Latin-1 names the first line that is not UTF-8', () => {
  const latin1 = new Uint8Array([...bytes('# ok\nstill ok \u00e8\n'), 0x43, 0x61, 0x66, 0xe9, 0x0a, 0xe8, 0x0a]);
  assert.throws(() => decodeText(latin1, 'lyrics1-it.txt'), (e) => e instanceof RuleError && e.line === 3
    && e.message === 'lyrics1-it.txt: is not UTF-8 text: line 3 is not; save the file as UTF-8');
});

test('text: every control character refused, naming it', () => {
  for (const [value, what] of [['a\nb', 'a line break \\(U\\+000A\\)'], ['a\tb', 'a tab'], ['a\u0007', 'U\\+0007'],
    ['a\u007f', 'U\\+007F'], ['a\u0085', 'U\\+0085'], ['a\u2028b', 'U\\+2028']]) {
    refused(() => checkLine(value, 'the title'), new RegExp(`^the title: holds .*${what}`));
  }
  assert.equal(checkLine('Caf\u00e9 "Noir" \\ 100% \u{1f3b8}', 'x'), 'Caf\u00e9 "Noir" \\ 100% \u{1f3b8}');
});
