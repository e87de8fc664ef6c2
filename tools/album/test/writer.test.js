// The album writer on the built template (PLAYER_TEMPLATE) and the generated test albums
// (TEST_ALBUMS): what it writes is read back with the library, and what it must not touch is
// compared byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as ResEdit from 'resedit';
import { ALBUM_FILES, AlbumError, CAPTION_NAMES, songTitleId, writePlayer } from '../lib/writer.js';

const TEMPLATE = process.env.PLAYER_TEMPLATE;
const ALBUMS = process.env.TEST_ALBUMS;
assert.ok(TEMPLATE && ALBUMS, 'PLAYER_TEMPLATE and TEST_ALBUMS name the built template and the test albums');
const CLI = new URL('../write-player.js', import.meta.url).pathname;

const template = new Uint8Array(readFileSync(TEMPLATE));
function album(name) {
  return Object.fromEntries(ALBUM_FILES.map((file) => [file, new Uint8Array(readFileSync(join(ALBUMS, name, file)))]));
}
const texts = (bytes) => JSON.parse(new TextDecoder().decode(bytes));
const json = (value) => new TextEncoder().encode(JSON.stringify(value));

function resources(exeBytes) {
  const exe = ResEdit.NtExecutable.from(exeBytes);
  return { exe, entries: ResEdit.NtExecutableResource.from(exe).entries };
}
const entryBytes = (entries, type, id) => {
  const found = entries.filter((entry) => entry.type === type && entry.id === id);
  assert.equal(found.length, 1, `one resource ${type}/${id}`);
  return new Uint8Array(found[0].bin);
};

// The images of an .ico file, in its order.
function icoImages(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return Array.from({ length: view.getUint16(4, true) }, (_, i) =>
    bytes.slice(view.getUint32(6 + 16 * i + 12, true), view.getUint32(6 + 16 * i + 12, true) + view.getUint32(6 + 16 * i + 8, true)));
}

function expectAlbumWritten(written, given) {
  const { entries } = resources(written);
  const songs = Array.from({ length: texts(given['album.json']).songTitles.length }, (_, i) => i + 1);
  for (const n of songs) assert.deepEqual(entryBytes(entries, 10, 1000 + n), given[`song${n}.mp3`], `song ${n}`);
  const bitmaps = [['skin.bmp', 1021], ['band-it.bmp', 1023], ['band-en.bmp', 1123]];
  for (const n of songs) bitmaps.push([`lyrics${n}-it.bmp`, 1025 + n], [`lyrics${n}-en.bmp`, 1125 + n]);
  for (const [file, id] of bitmaps) assert.deepEqual(entryBytes(entries, 2, id), given[file].slice(14), file);
  // Nothing of a longer album written before: the player counts its songs up to the first missing.
  assert.equal(entries.filter((entry) => entry.type === 10 && entry.id > 1000 + songs.length && entry.id <= 1020).length, 0,
    'no song past the album\'s last');
  assert.equal(entries.filter((entry) => entry.type === 2).length, bitmaps.length, 'no lyrics page past the album\'s last');

  const [group] = ResEdit.Resource.IconGroupEntry.fromEntries(entries);
  assert.equal(group.id, 1022);
  const images = icoImages(given['icon.ico']);
  assert.deepEqual(group.icons.map((icon) => entryBytes(entries, 3, icon.iconID)), images, 'the icon images');
  assert.equal(entries.filter((entry) => entry.type === 3).length, images.length, 'no icon image left over');

  const albumTexts = texts(given['album.json']);
  const [version] = ResEdit.Resource.VersionInfo.fromEntries(entries);
  assert.deepEqual(version.getAllLanguagesForStringValues(), [{ lang: 0x409, codepage: 1252 }]);
  assert.deepEqual(version.getStringValues({ lang: 0x409, codepage: 1252 }), albumTexts.version);
  assert.equal(version.lang, 1040, 'the version block keeps its language');
  const [major, minor, micro, revision] = albumTexts.version.FileVersion.split('.').map(Number);
  assert.deepEqual([version.fixedInfo.fileVersionMS, version.fixedInfo.fileVersionLS],
    [major * 0x10000 + minor, micro * 0x10000 + revision], 'the version numbers');

  const strings = ResEdit.Resource.StringTable.fromEntries(1033, entries);
  const expected = [{ id: 2000, text: albumTexts.windowTitle },
    ...albumTexts.songTitles.map((title, i) => ({ id: songTitleId(i + 1), text: `  ${title}` }))];
  if (albumTexts.socialPage) expected.push({ id: 2006, text: albumTexts.socialPage });
  if (albumTexts.playerPage) expected.push({ id: 2007, text: albumTexts.playerPage });
  for (const [language, base] of [['it', 2016], ['en', 2032]])
    for (const [name, caption] of Object.entries(albumTexts.captions[language] ?? {}))
      expected.push({ id: base + CAPTION_NAMES.indexOf(name), text: caption });
  const byId = (a, b) => a.id - b.id;
  assert.deepEqual(strings.getAllStrings().sort(byId), expected.sort(byId));
  assert.equal(entries.filter((entry) => entry.type === 6).every((entry) => entry.lang === 1033), true,
    'no string table of another language');
}

test('writes every part of an album and reads back as written', () => {
  const tones = album('tones');
  expectAlbumWritten(writePlayer(template, tones), tones);
});

test("writes an album's captions, and a second album over the first leaves none of its texts", () => {
  const captions = album('captions');
  const first = writePlayer(template, captions);
  expectAlbumWritten(first, captions);
  assert.ok(Object.keys(texts(captions['album.json']).captions.it).length > 0, 'the album gives captions');
  const tones = album('tones');
  expectAlbumWritten(writePlayer(first, tones), tones);
});

test('changes nothing but the resources: every other section byte for byte, alignment kept', () => {
  const written = writePlayer(template, album('tones'));
  const before = ResEdit.NtExecutable.from(template);
  const after = ResEdit.NtExecutable.from(written);
  assert.equal(after.getFileAlignment(), 4096);
  assert.equal(after.getSectionAlignment(), 4096);
  const sections = (exe) => exe.getAllSections().map((section) => ({
    name: section.info.name, offset: section.info.pointerToRawData,
    data: section.data ? new Uint8Array(section.data) : null,
  }));
  const old = sections(before);
  const now = sections(after);
  assert.deepEqual(now.map((section) => section.name), old.map((section) => section.name));
  for (const [i, section] of now.entries()) {
    assert.equal(section.offset % 4096, 0, `${section.name} starts on a page`);
    if (section.name !== '.rsrc') assert.deepEqual(section.data, old[i].data, section.name);
  }
  // The resources other than the album's: the manifest.
  assert.deepEqual(entryBytes(resources(written).entries, 24, 1), entryBytes(resources(template).entries, 24, 1));
});

// An album of `count` songs made from the tones album's parts, song n being its song (n - 1) % 5 + 1.
function albumOf(count) {
  const tones = album('tones');
  const made = Object.fromEntries(['skin.bmp', 'band-it.bmp', 'band-en.bmp', 'icon.ico'].map((file) => [file, tones[file]]));
  for (let n = 1; n <= count; n++) {
    const like = ((n - 1) % 5) + 1;
    made[`song${n}.mp3`] = tones[`song${like}.mp3`];
    for (const lang of ['it', 'en']) made[`lyrics${n}-${lang}.bmp`] = tones[`lyrics${like}-${lang}.bmp`];
  }
  made['album.json'] = json({ ...texts(tones['album.json']), songTitles: Array.from({ length: count }, (_, i) => `Song ${i + 1}`) });
  return made;
}

test('writes albums of one to twenty songs, and the EP\'s five, each carrying its own parts alone', () => {
  for (const count of [12, 3, 20, 1, 5]) {
    const given = albumOf(count);
    const player = writePlayer(template, given);
    expectAlbumWritten(player, given);
    // How many songs the template takes is the writer's to know, not a part of the player.
    assert.equal(resources(player).entries.some((entry) => entry.type === 10 && entry.id === 1099), false);
  }
});

test('refuses a template that takes fewer songs than the album holds', () => {
  const { exe, entries } = resources(template);
  assert.equal(new DataView(entryBytes(entries, 10, 1099).buffer).getUint16(0, true), 20, 'the template takes twenty');
  const res = ResEdit.NtExecutableResource.from(exe);
  res.entries = entries.filter((entry) => !(entry.type === 10 && entry.id === 1099));
  res.outputResource(exe);
  const older = new Uint8Array(exe.generate());
  const error = refusal(() => writePlayer(older, albumOf(12)));
  assert.equal(error.message, 'template: takes at most 5 songs; the album has 12');
  expectAlbumWritten(writePlayer(older, albumOf(5)), albumOf(5));
});

function refusal(action) {
  try {
    action();
  } catch (error) {
    assert.ok(error instanceof AlbumError, `an AlbumError, not ${error}`);
    return error;
  }
  assert.fail('no refusal');
}

test('refuses a template that is not a player, naming what it lacks', () => {
  assert.equal(refusal(() => writePlayer(new Uint8Array(4096), album('tones'))).part, 'template');
  // The player without its third song and its skin.
  const { exe, entries } = resources(template);
  const res = ResEdit.NtExecutableResource.from(exe);
  res.entries = entries.filter((entry) => !(entry.type === 10 && entry.id === 1003) && !(entry.type === 2 && entry.id === 1021));
  res.outputResource(exe);
  const error = refusal(() => writePlayer(new Uint8Array(exe.generate()), album('tones')));
  assert.equal(error.part, 'template');
  assert.match(error.reason, /not a player: it lacks song 3, skin bitmap$/u);
});

test('refuses an album missing parts, naming them all', () => {
  const partial = album('tones');
  for (const file of ['song2.mp3', 'lyrics4-en.bmp', 'album.json']) delete partial[file];
  const error = refusal(() => writePlayer(template, partial));
  assert.equal(error.part, 'album');
  assert.equal(error.reason, 'missing song2.mp3, lyrics4-en.bmp, album.json');
});

test('refuses a song the player could not play, unless told not to check', () => {
  const faulty = album('faulty-data');
  const error = refusal(() => writePlayer(template, faulty));
  assert.equal(error.part, 'song2.mp3');
  assert.equal(error.reason, 'no MPEG audio frames found; the player needs an MP3 file');
  const format = refusal(() => writePlayer(template, album('faulty-format')));
  assert.equal(format.message, 'song2.mp3: MPEG-1 Layer III, 44100 Hz, mono, 128 kbit/s; the player needs MPEG-1 Layer III, 44100 Hz, stereo');
  expectAlbumWritten(writePlayer(template, faulty, { checkSongs: false }), faulty);
});

// A real song and a second of 48000 Hz frames after it: its first frames are the player's, so the
// writer took it once, and the player's converter, opened at 44100 Hz, would play the rest slow.
test('refuses a song whose rate changes mid-song, naming the byte where it does', () => {
  const changing = album('tones');
  const tail = spawnSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'sine=frequency=330:duration=1:sample_rate=48000',
    '-ac', '2', '-b:a', '128k', '-write_xing', '0', '-id3v2_version', '0', '-f', 'mp3', '-']).stdout;
  assert.ok(tail.length > 4000, 'ffmpeg made a second of MP3');
  const first = changing['song3.mp3'];
  changing['song3.mp3'] = new Uint8Array([...first, ...tail]);
  const error = refusal(() => writePlayer(template, changing));
  assert.equal(error.message, `song3.mp3: from byte ${first.length} it is MPEG-1 Layer III, 48000 Hz, stereo, 128 kbit/s; `
    + 'the player needs MPEG-1 Layer III, 44100 Hz, stereo all through');
});

// A real song padded with zeros to 300 MB: its frames are few, its size is not.
test('refuses a song larger than the longest the album rules allow could be, naming it', () => {
  const padded = album('tones');
  const song = new Uint8Array(300 * 1024 * 1024);
  song.set(padded['song4.mp3']);
  padded['song4.mp3'] = song;
  const error = refusal(() => writePlayer(template, padded));
  assert.equal(error.message, `song4.mp3: ${song.length} bytes, more than a song of 30 minutes at 320 kbit/s could be`);
});

test("refuses album.json texts the player must not carry, naming the field", () => {
  const base = texts(album('captions')['album.json']);
  const cases = [
    [{ ...base, songTitles: base.songTitles.slice(0, 4) }, 'album.json: songTitles', /list of 5 titles/u],
    [{ ...base, songTitles: [] }, 'album.json: songTitles', /list of 1 to 20 titles/u],
    [{ ...base, songTitles: Array(21).fill('t') }, 'album.json: songTitles', /list of 1 to 20 titles/u],
    [{ ...base, songTitles: ['a', 'b', 'c\nd', 'e', 'f'] }, 'album.json: songTitles[2]', /control character \(U\+000A\)/u],
    [{ ...base, windowTitle: 'A\u0085B' }, 'album.json: windowTitle', /control character \(U\+0085\)/u],
    // What the album rules refuse in a name, the writer refuses too: a line separator would
    // start a new line in a title, a noncharacter is no character at all.
    [{ ...base, songTitles: ['a', 'b\u2028c', 'd', 'e', 'f'] }, 'album.json: songTitles[1]', /control character \(U\+2028\)/u],
    [{ ...base, release: { ...base.release, band: 'B\uffff' } }, 'album.json: release: band', /control character \(U\+FFFF\)/u],
    [{ ...base, socialPage: 'http://insecure.example' }, 'album.json: socialPage', /https:\/\//u],
    [{ ...base, playerPage: 'javascript:alert(1)' }, 'album.json: playerPage', /http:\/\//u],
    [{ ...base, socialPage: 'https://x.example/" --new-window "' }, 'album.json: socialPage', /quotes/u],
    [{ ...base, playerPage: 'http://' }, 'album.json: playerPage', /http:\/\//u],
    [{ ...base, captions: { it: { bandButton: 'x' } } }, 'album.json: captions.it', /unknown caption bandButton/u],
    [{ ...base, captions: { fr: {} } }, 'album.json: captions', /unknown language fr/u],
    // An object's own machinery is no language and no caption.
    [{ ...base, captions: { constructor: {} } }, 'album.json: captions', /unknown language constructor/u],
    [{ ...base, captions: JSON.parse('{"__proto__": {}}') }, 'album.json: captions', /unknown language __proto__/u],
    [{ ...base, captions: { it: { toString: 'x' } } }, 'album.json: captions.it', /unknown caption toString/u],
    [{ ...base, captions: { en: JSON.parse('{"__proto__": "x"}') } }, 'album.json: captions.en', /unknown caption __proto__/u],
    // Every text whole or not at all: a string table entry would be cut at 4,097 units, a
    // version value of 32,766 characters would vanish.
    [{ ...base, playerPage: `http://x.example/${'a'.repeat(4115)}` }, 'album.json: playerPage', /is 4132 characters long; at most 2048/u],
    [{ ...base, windowTitle: 'T'.repeat(121) }, 'album.json: windowTitle', /is 121 characters long; at most 120/u],
    [{ ...base, songTitles: ['a', 'b', 'c', 'd', 'e'.repeat(5e6)] }, 'album.json: songTitles[4]', /at most 120/u],
    [{ ...base, captions: { en: { noSongMessage: 'm'.repeat(201) } } }, 'album.json: captions.en.noSongMessage', /at most 200/u],
    [{ ...base, version: { ...base.version, ProductName: 'p'.repeat(32766) } }, 'album.json: version: ProductName', /at most 255/u],
    [{ ...base, version: { ...base.version, ProductName: 7 } }, 'album.json: version: ProductName', /not a text/u],
    [{ ...base, release: undefined }, 'album.json', /missing release/u],
  ];
  for (const [value, part, reason] of cases) {
    const error = refusal(() => writePlayer(template, { ...album('captions'), 'album.json': json(value) }));
    assert.equal(error.part, part, JSON.stringify(value).slice(0, 80));
    assert.match(error.reason, reason);
  }
  const notJson = refusal(() => writePlayer(template, { ...album('captions'), 'album.json': new Uint8Array([0xff, 0x7b]) }));
  assert.equal(notJson.part, 'album.json');
});

test('the command writes OUT, or names the fault and leaves nothing', () => {
  const work = mkdtempSync(join(tmpdir(), 'write-player-'));
  try {
    const out = join(work, 'player.exe');
    const written = spawnSync(process.execPath, [CLI, TEMPLATE, join(ALBUMS, 'tones'), out], { encoding: 'utf8' });
    assert.equal(written.status, 0, written.stderr);
    assert.equal(written.stdout, `write-player: ${out}\n`);
    expectAlbumWritten(new Uint8Array(readFileSync(out)), album('tones'));

    const faulty = join(work, 'faulty.exe');
    const refused = spawnSync(process.execPath, [CLI, TEMPLATE, join(ALBUMS, 'faulty-format'), faulty], { encoding: 'utf8' });
    assert.equal(refused.status, 1);
    assert.match(refused.stderr, /^write-player: song2\.mp3: MPEG-1 Layer III, 44100 Hz, mono/u);
    assert.deepEqual(readdirSync(work), ['player.exe'], 'no OUT and no temporary file');

    const unchecked = spawnSync(process.execPath, [CLI, '--no-song-check', TEMPLATE, join(ALBUMS, 'faulty-format'), faulty]);
    assert.equal(unchecked.status, 0);
    assert.ok(existsSync(faulty));

    cpSync(join(ALBUMS, 'tones'), join(work, 'partial'), { recursive: true });
    rmSync(join(work, 'partial', 'skin.bmp'));
    writeFileSync(join(work, 'partial', 'song3.mp3'), '');
    const partial = spawnSync(process.execPath, [CLI, TEMPLATE, join(work, 'partial'), join(work, 'partial.exe')], { encoding: 'utf8' });
    assert.equal(partial.status, 1);
    assert.equal(partial.stderr, 'write-player: album: missing skin.bmp\n');
    assert.equal(existsSync(join(work, 'partial.exe')), false);

    // A template whose resources cannot be read, an output in a missing folder or that is a
    // folder: one line each, and nothing written.
    const broken = new Uint8Array(template);
    const { exe } = resources(template);
    const directory = exe.getSectionByEntry(ResEdit.Format.ImageDirectoryEntry.Resource);
    broken.fill(0xff, directory.info.pointerToRawData, directory.info.pointerToRawData + 64);
    writeFileSync(join(work, 'broken.exe'), broken);
    const outs = [
      [join(work, 'broken.exe'), join(work, 'from-broken.exe'), /^write-player: template: is not a player: its resources cannot be read \(/],
      [TEMPLATE, join(work, 'no-such-folder', 'player.exe'), /^write-player: .*no-such-folder\/player\.exe: cannot be written: no folder/],
      [TEMPLATE, work, /^write-player: .*: is a folder, not a file to write the player to\n$/],
    ];
    const before = readdirSync(work).sort();
    for (const [from, to, message] of outs) {
      const result = spawnSync(process.execPath, [CLI, from, join(ALBUMS, 'tones'), to], { encoding: 'utf8' });
      assert.equal(result.status, 1, `${to}: ${result.stderr}`);
      assert.match(result.stderr, message);
      assert.equal(result.stderr.split('\n').length, 2, `one line: ${result.stderr}`);
    }
    assert.deepEqual(readdirSync(work).sort(), before, 'nothing half-written');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
