import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TEXTS, pickLanguage, describeProblem } from '../src/ui/i18n.js';

test('the browser\'s first language the page speaks chooses; English otherwise', () => {
  assert.equal(pickLanguage(['it-IT', 'en-US']), 'it');
  assert.equal(pickLanguage(['de-DE', 'it']), 'it');
  assert.equal(pickLanguage(['en-GB', 'it']), 'en');
  assert.equal(pickLanguage(['fr-FR']), 'en');
  assert.equal(pickLanguage(undefined), 'en');
});

test('every text and every problem has its Italian, and each names the file', () => {
  const sample = { file: 'song2.flac', base: 'song2', files: ['song2.flac', 'song2.wav'], extensions: ['wav'], want: 'FLAC', what: 'file',
    holds: 'PNG', pattern: 'song2.*', seconds: 1860, at: 4096, width: 300, height: 200, lines: ['x'], reason: 'r', why: 'w' };
  assert.deepEqual(Object.keys(TEXTS.it.problem).sort(), Object.keys(TEXTS.en.problem).sort());
  for (const code of Object.keys(TEXTS.en.problem)) {
    for (const language of ['en', 'it']) {
      const text = describeProblem(TEXTS[language], { code, ...sample });
      assert.ok(code === 'missing' ? text.includes('song2.*') : text.includes('song2'), `${language} ${code}: ${text}`);
    }
  }
  for (const key of Object.keys(TEXTS.en)) if (typeof TEXTS.en[key] === 'string' && !['title', 'sha256'].includes(key))
    assert.notEqual(TEXTS.it[key], TEXTS.en[key], `${key} is not in Italian`);
  // The conversion's refusals are its own words, after the file's name.
  assert.equal(describeProblem(TEXTS.en, { code: 'rule', file: 'song1.flac', reason: 'lasts 31 minutes; a song may last at most 30' }), 'song1.flac: lasts 31 minutes; a song may last at most 30');
  assert.equal(describeProblem(TEXTS.en, { code: 'tooBig', file: 'song1.wav', bytes: 2147483648, most: 1382400000 }),
    'song1.wav: holds 2.1 GB; a song of 30 minutes takes at most 1.4 GB: is it the right file?');
  assert.equal(describeProblem(TEXTS.it, { code: 'tooBig', file: 'song1.wav', bytes: 2147483648, most: 1382400000 }),
    'song1.wav: pesa 2.1 GB; una canzone di 30 minuti ne occupa al massimo 1.4 GB: è il file giusto?');
  assert.equal(describeProblem(TEXTS.en, { code: 'notUtf8', file: 'lyrics1-it.txt', line: 3 }),
    'lyrics1-it.txt: is not UTF-8 text: line 3 is not; save the file as UTF-8');
});

test('a song\'s length in minutes and seconds, rounded whole', () => {
  assert.deepEqual([179.6, 59.4, 0, 1860].map(TEXTS.en.seconds), ['3:00', '0:59', '0:00', '31:00']);
});
