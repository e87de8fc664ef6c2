// The table of bad folders of `make player`, given to the page: each case shows its message on
// the slot of the file at fault, the other slots stay good, and nothing is downloaded. Each table
// may be run in shards side by side (MAKER_SHARD, see browser.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launchBeside, withChangedFolder, slotStates, inShard } from './browser.js';

const { MAKER_DIR, BAND_FOLDER } = process.env;

// name, how the folder is broken (shell, run in a copy of it), { slot: what its message says }
const CASES = [
  ['missing files', 'rm song3.ogg lyrics2-en.txt', { song3: /missing: add song3\.\*/, 'lyrics2-en': /missing: add lyrics2-en\.\*/ }],
  ['a picture named as a song', 'cp band.jpg song2.flac', { song2: /song2\.flac: is not a FLAC file: it holds JPEG/ }],
  ['a sound named as a picture', 'rm skin.png; cp song1.wav skin.png', { skin: /skin\.png: is not a PNG picture: it holds WAV/ }],
  ['a JPEG named PNG', 'rm skin.png; convert -size 700x300 xc:red skin.jpg; mv skin.jpg skin.png', { skin: /skin\.png: is not a PNG picture: it holds JPEG/ }],
  ['noise named Ogg', 'head -c 20000 /dev/urandom >song3.ogg', { song3: /song3\.ogg: no tool can decode it/ }],
  ['a song over 30 minutes', 'rm song1.wav; sox -n -r 8000 -c 1 song1.flac trim 0 1860', { song1: /song1\.flac: lasts 31 minutes; a song may last at most 30/ }],
  ['four titles', 'sed -i 5d tracks.txt', { 'tracks.txt': /tracks\.txt: 4 titles; the player needs 5, one N\|Title a line: no line for title 5, after line 4/ }],
  ['six titles', "echo '6|Bonus' >>tracks.txt", { 'tracks.txt': /tracks\.txt: 6 titles; the player needs 5, one N\|Title a line: line 6, '6\|Bonus', is one too many/ }],
  ['a title line without its number', "sed -i 's/^2|//' tracks.txt", { 'tracks.txt': /line 'Back\\slash Blues' should read 2\|Title/ }],
  ['two files for one song', 'cp song1.wav song2.wav', { song2: /2 files for song2: song2\.flac, song2\.wav/ }],
  // The same words as `make player`'s (tests/album/rejects-bad-folders.sh).
  ['a song in a format the player does not take', 'mv song4.mp3 song4.aac',
    { song4: /^song4\.aac: is an AAC file; the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \(free\): ffmpeg -i song4\.aac song4\.flac$/ }],
  ['an M4A song', 'rm song1.wav; ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1 -c:a aac song1.m4a',
    { song1: /^song1\.m4a: is an M4A file \(AAC or Apple Lossless sound\); the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \(free\): ffmpeg -i song1\.m4a song1\.flac$/ }],
  ['an M4A named as a FLAC', 'rm song2.flac; ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1 -c:a alac -f ipod song2.flac',
    { song2: /^song2\.flac: is an M4A file \(AAC or Apple Lossless sound\); the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \(free\): ffmpeg -i song2\.flac song2\.flac$/ }],
  ['lyrics too long for the tallest page, the lines left over named', 'seq 1 130 >lyrics4-en.txt',
    { 'lyrics4-en': /lyrics4-en\.txt: the words do not fit on the page: 130 lines.*a page holds at most 120 lines.*left over: '121' \(line 121\), .*'130' \(line 130\)/ }],
  ['titles that are not UTF-8', "printf '1|Caf\\xe9\\n2|b\\n3|c\\n4|d\\n5|e\\n' >tracks.txt", { 'tracks.txt': /tracks\.txt: is not UTF-8 text/ }],
  ['album.conf that is not UTF-8', "printf 'band=Caf\\xe9\\n' >album.conf", { 'album.conf': /album\.conf: is not UTF-8 text/ }],
  ['upper-case file names', 'mv song1.wav SONG1.WAV; mv skin.png Skin.PNG',
    { song1: /SONG1\.WAV: names are in small letters: rename it song1\.wav/, skin: /Skin\.PNG: names are in small letters: rename it skin\.png/ }],
  ['an address with quotes in album.conf', `echo 'social_page=https://social.example.org/"band"' >>album.conf`,
    { 'album.conf': /album\.conf: social_page: .* is not a web address/ }],
  ['a year that is not one', 'echo year=soon >album.conf', { 'album.conf': /album\.conf: year 'soon' is not a year/ }],
  ['lyrics with a word wider than the page', "printf 'fine\\n\\tAntidisestablishmentarianismuslongwordinthelyricsthatgoesonandonandonbeyondthepageedge\\nok\\n' >lyrics2-en.txt",
    { 'lyrics2-en': /lyrics2-en\.txt: 1 line\(s\) too wide for the page even at 10 px.*'Antidisestablishmentarianismuslongwordinthelyricsthatgoesonandonandonbeyondthepageedge' \(line 2\)/ }],
  ['a FLAC cut to 30% of its bytes', 'head -c $(($(stat -c %s song2.flac) * 3 / 10)) song2.flac >cut && mv cut song2.flac',
    { song2: /song2\.flac: is cut short or damaged: it decodes to 0:00\.\d of the 0:\d\d\.\d its header gives/ }],
  ['a WAV cut to half its bytes', 'head -c $(($(stat -c %s song1.wav) / 2)) song1.wav >cut && mv cut song1.wav',
    { song1: /song1\.wav: is cut short or damaged: it decodes to 0:\d\d\.\d of the 0:\d\d\.\d its header gives/ }],
  // The last byte is the last frame's checksum: the browser's decoder plays the song whole.
  ['a FLAC whose last frame is damaged', 'b=$(tail -c 1 song2.flac | od -An -tu1); printf "\\\\$(printf %o $((b ^ 255)))" | '
    + 'dd of=song2.flac bs=1 seek=$(($(stat -c %s song2.flac) - 1)) conv=notrunc status=none',
    { song2: /song2\.flac: is damaged: the frame at byte \d+ does not match its checksum/ }],
  // Its first frames are the player's: the slot once showed it ready, as it is.
  ['an MP3 whose rate changes mid-song', 'ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=2:sample_rate=44100 -ac 2 -b:a 128k -y song4.mp3'
    + ' && ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1:sample_rate=48000 -ac 2 -b:a 128k -write_xing 0 -id3v2_version 0 -f mp3 - >>song4.mp3',
    { song4: /^song4\.mp3: from byte \d+ it is MPEG-1 Layer III, 48000 Hz, stereo, 128 kbit\/s; the player needs MPEG-1 Layer III, 44100 Hz, stereo all through$/ }],
  ['an empty song', ': >song3.ogg', { song3: /^song3\.ogg: is empty$/ }],
  ['a social page over http', "echo 'social_page=http://social.example.org/band' >>album.conf",
    { 'album.conf': /album\.conf: social_page: 'http:\/\/social\.example\.org\/band' starts with http:; this address must start with https:\/\// }],
  ['a title longer than the song list\'s place', "sed -i \"s/^3|.*/3|$(printf '%200s' '' | tr ' ' t)/\" tracks.txt",
    { 'tracks.txt': /tracks\.txt, title 3 \(line 3\): is 200 characters long; at most 120/ }],
  ['lyrics in Latin-1', "printf 'prima riga\\nCaff\\xe8 nero\\n' >lyrics2-it.txt",
    { 'lyrics2-it': /lyrics2-it\.txt: is not UTF-8 text: line 2 is not; save the file as UTF-8/ }],
  ['a lyrics line with a character XML forbids', "printf 'prima\\nseconda \\001 riga\\n' >lyrics2-it.txt",
    { 'lyrics2-it': /lyrics2-it\.txt, line 2: holds U\+0001, a character a page cannot hold/ }],
  ['a PNG whose header gives more pixels than a picture may have', 'python3 -c \'import struct, sys, zlib; chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d)); '
    + 'sys.stdout.buffer.write(b"\\x89PNG\\r\\n\\x1a\\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 9000, 9000, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(bytes(27001 * 64))) + chunk(b"IEND", b""))\' >band.png; rm band.jpg',
    { 'band-it': /band\.png: is 9000x9000 pixels, 81 megapixels; a picture may have at most 50/, 'band-en': /band\.png: is 9000x9000 pixels/ }],
  ['an SVG that shows a picture of its own folder', "printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">\\n<image href=\"band.jpg\" width=\"40\" height=\"40\"/></svg>\\n' >lyrics5-en.svg",
    { 'lyrics5-en': /lyrics5-en\.svg: line 2 refers to another file \(an href\); an SVG picture is drawn from itself alone/ }],
  ['lyrics far longer than a page', "seq -f 'parola%g' 3000 | paste -sd ' ' | fold -s -w 60 >lyrics2-en.txt",
    { 'lyrics2-en': /lyrics2-en\.txt: is \d+ characters long; at most 10000 fit where it is shown/ }],
  ['a picture that does not decode', "printf '\\x89PNG\\r\\n\\x1a\\n' >skin.png; head -c 300 /dev/urandom >>skin.png", { skin: /skin\.png: the picture does not decode/ }],
  // Refused in the words of `make player` (tests/album/rejects-bad-folders.sh).
  ['a TIFF picture, which neither road reads', 'rm band.jpg; convert -size 436x277 xc:red band.tif',
    Object.fromEntries(['band-it', 'band-en'].map((slot) => [slot, /^band\.tif: is a TIFF picture, which the player does not take: convert it to PNG first, for example with the free program ImageMagick: magick band\.tif band\.png; pictures may be PNG, JPEG, WEBP, AVIF, GIF, BMP, ICO, SVG$/]))],
  ['a phone\'s HEIC picture, by its name', 'rm skin.png; head -c 3000 /dev/urandom >skin.heic', { skin: /^skin\.heic: is a HEIC picture, which the player does not take: convert it to PNG first/ }],
  ['a BMP compressed by runs', "rm skin.png; convert -size 700x300 xc:red -fill blue -draw 'rectangle 0,0 99,99' -type Palette -compress RLE BMP3:skin.bmp",
    { skin: /^skin\.bmp: is not a BMP picture that can be read: it is run-length compressed; save it again as an uncompressed BMP, or as PNG$/ }],
  // Sparse: refused by its size before the page reads it into memory.
  ['a WAV of half a second with a 2 GB tail', 'truncate -s 2G song1.wav', { song1: /^song1\.wav: holds 2\.1 GB; a song of 30 minutes takes at most 1\.4 GB: is it the right file\?$/ }],
];

test('each bad folder shows its message on the right slot, and nothing is downloaded', { timeout: 900000 }, async (t) => {
  assert.ok(MAKER_DIR && BAND_FOLDER, 'MAKER_DIR and BAND_FOLDER name the built page and the folder');
  const work = mkdtempSync(join(tmpdir(), 'maker-bad-'));
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    for (const [index, [name, breakIt, expected]] of CASES.entries()) {
      if (!inShard(index)) continue;
      await t.test(name, async () => {
        const downloads = [];
        const errors = [];
        const watch = (page) => {
          page.on('download', (d) => downloads.push(d));
          page.on('pageerror', (e) => errors.push(e.message));
        };
        // Named as a band's folder is: without album.conf, its name is the band's.
        const to = join(work, String(index), 'Band');
        await withChangedFolder({ browser, server, from: BAND_FOLDER, to, change: breakIt, watch }, async (page) => {
          const states = await slotStates(page);
          for (const [slot, message] of Object.entries(expected)) {
            assert.equal(states[slot].status, 'bad', `${slot} is marked`);
            assert.match(states[slot].message, message, `${slot}'s message`);
          }
          // One bad file never stops the rest.
          const others = Object.entries(states).filter(([slot, s]) => !(slot in expected) && s.status !== 'ready');
          assert.deepEqual(others, [], 'every other slot is good');
          assert.equal(await page.isDisabled('#make-button'), true);
          assert.match(await page.textContent('#make-reason'), /^Not ready: /);
          await page.click('#make-button', { force: true });
          assert.equal(await page.isHidden('#result'), true);
          assert.deepEqual(downloads, []);
          assert.deepEqual(errors, []);
        });
      });
    }
  } finally {
    await browser.close();
    await server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

// The unusual folders that `make player` makes with its documented defaults: the page makes
// them too, every slot good.
const WIDE = "convert -size 5640x3172 xc:'#c03020' -fill '#30c040' -draw 'rectangle 1240,0 4400,3172'";
// The song's slot is ready, its MP3 made.
const songReady = (slot) => async (page) => assert.match((await slotStates(page))[slot].info, / MP3$/);
const UNUSUAL = [
  ['one song and one picture: the band page and the icon are made', `find . -type f ! -name song1.wav ! -name album.conf -delete; ${WIDE} skin.jpg`, async (page) => {
    const states = await slotStates(page);
    for (const lang of ['it', 'en']) assert.match(states[`band-${lang}`].info, /a page with the band's and the album's names/);
    assert.match(states.icon.info, /the centre of skin\.jpg, cropped square/);
    assert.match(states.skin.info, /5640×3172 → 586×272/);
  }],
  ['one song only: a neutral skin, and the icon its centre', 'find . -type f ! -name song1.wav -delete', async (page) => {
    const states = await slotStates(page);
    assert.match(states.skin.info, /a neutral one in the album's design/);
    assert.match(states.icon.info, /the centre of the neutral skin/);
    assert.equal(await page.inputValue('#field-band'), 'Band');
  }],
  ['a wide icon picture: its centre, with a warning', `rm icon.png; ${WIDE} icon.jpg`, async (page) =>
    assert.match((await slotStates(page)).icon.info, /icon\.jpg is 5640x3172, not square: the icon is its centre/)],
  // As `make player` takes them (tests/album/accepts-unusual-folders.sh).
  ['pictures in WebP, AVIF, GIF and a BMP of 32 bits, and a WebP icon', "rm skin.png band.jpg lyrics1-it.png lyrics1-en.jpg icon.png; convert -size 600x300 xc:'#102030' skin.webp; "
    + "convert -size 436x277 xc:'#203010' band.avif; convert -delay 10 -size 436x277 xc:red xc:blue lyrics1-it.gif; convert -size 436x277 xc:'#302010' -type TrueColorAlpha BMP:lyrics1-en.bmp; "
    + "convert -size 64x64 xc:'#40a040' icon.webp", async (page) => assert.match((await slotStates(page)).skin.info, /600×300 → 586×272/)],
  ['a skin with transparent parts: a warning', "rm skin.png; convert -size 600x300 xc:none -fill red -draw 'rectangle 0,0 299,299' skin.png", async (page) =>
    assert.match((await slotStates(page)).skin.info, /Warning: skin\.png has transparent parts: they are shown on the album design's dark blue \(#0f1a2c\)/)],
  ['an ICO icon, kept as it is', "rm icon.png; convert -size 64x64 xc:'#40a040' -define icon:auto-resize=48,16 icon.ico", async (page) =>
    assert.match((await slotStates(page)).icon.info, /kept as it is/)],
  ['no album.conf: the band is the folder\'s name', 'rm album.conf', async (page) => {
    assert.equal(await page.inputValue('#field-band'), 'Band');
    assert.equal(await page.inputValue('#preview-window-title'), 'Band Player');
    assert.equal(await page.inputValue('#field-year'), '');
  }],
  ['no year', 'sed -i /^year=/d album.conf', async (page) => assert.equal(await page.inputValue('#field-year'), '')],
  ['a lyrics line that starts with an at sign is drawn as text', "printf '@/etc/hostname\\n@album.conf\\n' >lyrics2-it.txt", null],
  ['lyrics lines wider than a column wrap',
    "for i in 1 2 3 4; do echo 'una riga lunghissima che non entra nella colonna della pagina dei testi'; done >lyrics2-it.txt", null],
  ['more lines than the window holds run down a taller page, in the page\'s type', "seq -f 'riga numero %g del testo' 1 24 >lyrics2-it.txt", async (page) => {
    const { info } = (await slotStates(page))['lyrics2-it'];
    assert.match(info, / 24 lines · a page \d+ px tall, which the lyrics window scrolls$/);
  }],
  ['a line that starts with a tab and then blanks is an indented line', "printf 'prima\\n\\t  seconda, rientrata\\n' >lyrics2-it.txt", null],
  ['a long title beside the band\'s name', "sed -i 's/^2|.*/2|Slow Morning Engine/' tracks.txt", null],
  // An APEv2 tag of one item with its header and footer, then an ID3v1 tag, as taggers leave them.
  // Each song format taken, as in `make player`'s table (tests/album/accepts-unusual-folders.sh).
  ['a song in AIFF', 'rm song1.wav; sox -R -n -r 44100 -c 2 -b 16 song1.aiff synth 0.5 sine 330', songReady('song1')],
  ['a song in AIFF-C of little-endian samples', 'rm song1.wav; sox -R -n -r 48000 -c 1 -b 16 s.wav synth 0.5 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a pcm_s16le song1.aifc; rm s.wav', songReady('song1')],
  ['a 24-bit FLAC at 96 kHz', 'rm song2.flac; sox -R -n -r 96000 -c 2 -b 24 song2.flac synth 0.5 sine 330', songReady('song2')],
  ['an Opus song', 'rm song3.ogg; sox -R -n -r 48000 -c 2 -b 16 s.wav synth 0.5 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a libopus song3.opus; rm s.wav', songReady('song3')],
  ['an Opus song named .ogg', 'rm song3.ogg; sox -R -n -r 48000 -c 2 -b 16 s.wav synth 0.5 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a libopus song3.ogg; rm s.wav', songReady('song3')],
  ['a FLAC with an APE tag and an ID3v1 tag at its end',
    "ape() { printf 'APETAGEX\\xd0\\x07\\0\\0\\x33\\0\\0\\0\\x01\\0\\0\\0\\0\\0\\0%b\\0\\0\\0\\0\\0\\0\\0\\0' \"$1\"; }; "
    + "{ ape '\\xa0'; printf '\\x05\\0\\0\\0\\0\\0\\0\\0Title\\0Canto'; ape '\\x80'; printf TAG; head -c 125 /dev/zero; } >>song2.flac", null],
];

test('each unusual folder is made with its documented default', { timeout: 900000 }, async (t) => {
  const work = mkdtempSync(join(tmpdir(), 'maker-unusual-'));
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    for (const [index, [name, change, check]] of UNUSUAL.entries()) {
      if (!inShard(index)) continue;
      await t.test(name, async () => {
        const to = join(work, String(index), 'Band');
        await withChangedFolder({ browser, server, from: BAND_FOLDER, to, change }, async (page) => {
          const bad = Object.entries(await slotStates(page)).filter(([, s]) => s.status !== 'ready' && s.status !== 'empty');
          assert.deepEqual(bad, []);
          assert.equal(await page.textContent('#make-reason'), '');
          await check?.(page);
        });
      });
    }
  } finally {
    await browser.close();
    await server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});
