import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError } from '../lib/text.js';
import { parseTracks } from '../lib/tracks.js';

const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);

test('tracks.txt: five N|Title lines', () => {
  assert.deepEqual(parseTracks('# t\n1|Caf\u00e9 | Noir\n2|B\n\n3|C\r\n4|D\n5|E'), ['Caf\u00e9 | Noir', 'B', 'C', 'D', 'E']);
  refused(() => parseTracks('1|A\n2|B\n3|C\n4|D\n'), /^tracks\.txt: 4 titles; the player needs 5, one N\|Title a line: no line for title 5, after line 4$/);
  refused(() => parseTracks('1|A\n# two\n3|C\n4|D\n5|E\n'), /: 4 titles; .*: no line for title 2, before line 3$/);
  refused(() => parseTracks('1|A\n2|B\n3|C\n4|D\n5|E\n\n6|Bonus\n'), /^tracks\.txt: 6 titles; .*: line 7, '6\|Bonus', is one too many$/);
  refused(() => parseTracks('1|A\nB\n3|C\n4|D\n5|E'), /line 'B' should read 2\|Title/);
  refused(() => parseTracks('1|A\n2|\n3|C\n4|D\n5|E'), /line '2\|' gives no title/);
  refused(() => parseTracks('1|A\n2|B\u0000\n3|C\n4|D\n5|E'), /title 2 \(line 2\): holds a control character/);
  refused(() => parseTracks('1|A\n\n2|B\n3|C\uffff\n4|D\n5|E'), /^tracks\.txt, title 3 \(line 4\): holds a noncharacter \(U\+FFFF\)/);
});

test('tracks.txt: one title for each of the album\'s songs', () => {
  const lines = (count) => Array.from({ length: count }, (_, i) => `${i + 1}|T${i + 1}`).join('\n');
  assert.deepEqual(parseTracks(lines(1), 'tracks.txt', 1), ['T1']);
  assert.equal(parseTracks(lines(20), 'tracks.txt', 20).length, 20);
  refused(() => parseTracks(lines(12), 'tracks.txt', 3), /tracks\.txt: 12 titles; the player needs 3/);
  refused(() => parseTracks(lines(11), 'tracks.txt', 12), /tracks\.txt: 11 titles; the player needs 12/);
});
