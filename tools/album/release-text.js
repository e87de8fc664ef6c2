#!/usr/bin/env node
// A release's texts, written from album.json and the listeners' templates (tools/dist): every
// name escaped for the file that carries it, so that nothing a band writes becomes code.
//   release-text.js env ALBUM_JSON PLAYER_EXE OUT_ENV
//                                            the release's names as KEY='value' lines a shell
//                                            script may source (release.env), and the words the
//                                            listeners' texts say it in (lib/releaseWords.js)
//   release-text.js fill TEMPLATE [KEY VALUE]...
//                                            the template with each @KEY@ replaced by its VALUE; a
//                                            key FORMAT:KEY has its value escaped for FORMAT
//                                            (shell, desktop, roff, mail), a plain one is text of
//                                            one line, block:KEY text of several
//   release-text.js escape FORMAT VALUE      VALUE escaped for FORMAT
// On refusal: "release-text: <part>: <reason>", exit 1.
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { RuleError, checkLine } from './lib/text.js';
import { shellAssignments, shellWord, desktopString, roffText, mailName } from './lib/escape.js';
import { releaseWords } from './lib/releaseWords.js';

const FORMATS = {
  text: (v) => checkLine(v, 'a value'), block: (v) => v, shell: shellWord, desktop: desktopString, roff: roffText, mail: mailName,
};

// TEMPLATE's text with each @KEY@ replaced, every key given a value.
function fill(template, pairs) {
  if (pairs.length % 2) throw new RuleError('fill', 'a key without its value');
  const values = {};
  for (let i = 0; i < pairs.length; i += 2) {
    const [format, key] = pairs[i].includes(':') ? pairs[i].split(':') : ['text', pairs[i]];
    if (!FORMATS[format]) throw new RuleError('fill', `no format '${format}'`);
    values[key] = FORMATS[format](pairs[i + 1]);
  }
  return readFileSync(template, 'utf8').replace(/@([A-Z_]+)@/g, (_, key) => {
    if (!(key in values)) throw new RuleError(template, `no value for @${key}@`);
    return values[key];
  });
}

function releaseEnv(json, exe, env) {
  const album = JSON.parse(readFileSync(json, 'utf8'));
  const r = album.release;
  const words = releaseWords({ ...r, songs: album.songTitles.length });
  const tmp = `${env}.${process.pid}.tmp`;
  writeFileSync(tmp, `# The release's names, made by tools/album/release-text.js.\n${shellAssignments({
    RELEASE_NAME: r.name, PLAYER_TITLE: r.playerTitle, BAND_NAME: r.band, ALBUM_TITLE: r.album, ALBUM_YEAR: r.year, PLAYER_EXE: exe,
    RELEASE_KIND: words.kind, RELEASE_HEADING: words.heading, RELEASE_SUBJECT: words.subject, RELEASE_ABOUT: words.about,
    SONG_PICK: words.pick, SONG_NEXT: words.next })}`);
  renameSync(tmp, env);
}

function main([command, ...args]) {
  if (command === 'env' && args.length === 3) return releaseEnv(...args);
  if (command === 'fill' && args.length >= 1) return process.stdout.write(fill(args[0], args.slice(1)));
  if (command === 'escape' && args.length === 2 && FORMATS[args[0]]) return process.stdout.write(FORMATS[args[0]](args[1]));
  process.stderr.write('usage: release-text.js env ALBUM_JSON EXE ENV | fill TEMPLATE [KEY VALUE]... | escape FORMAT VALUE\n');
  process.exit(2);
}

try {
  main(process.argv.slice(2));
} catch (e) {
  if (!(e instanceof RuleError)) throw e;
  process.stderr.write(`release-text: ${e.message}\n`);
  process.exit(1);
}
