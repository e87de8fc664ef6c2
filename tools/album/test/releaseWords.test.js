import { test } from 'node:test';
import assert from 'node:assert/strict';
import { releaseKind, releaseWords } from '../lib/releaseWords.js';

test('the kind follows the song count, the EP\'s five its own', () => {
  for (const [songs, kind] of [[1, 'single'], [2, 'album of 2 songs'], [5, 'five-song EP'], [13, 'album of 13 songs'], [20, 'album of 20 songs']])
    assert.equal(releaseKind(songs), kind, `${songs} songs`);
});

test('an album named after its band says the band once, and its kind in the title\'s place', () => {
  const untitled = releaseWords({ playerTitle: 'Eco Player', band: 'Eco', album: 'Eco', year: '', songs: 1 });
  assert.deepEqual(untitled, {
    kind: 'single', heading: 'Eco Player', subject: 'Eco\'s single', about: 'Eco\'s single in one program',
    pick: 'the song', next: 'it starts again',
  });
  const titled = releaseWords({ playerTitle: 'Eco Player', band: 'Eco', album: 'Onde', year: '2024', songs: 8 });
  assert.equal(titled.heading, 'Eco Player Onde');
  assert.equal(titled.subject, 'Eco\'s Onde');
  assert.equal(titled.about, 'Eco\'s Onde (2024), an album of 8 songs, in one program');
  assert.equal(titled.next, 'the next one follows');
});
