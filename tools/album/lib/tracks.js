// tracks.txt: the five titles, one "N|Title" a line, in list order; '#' starts a note.
import { RuleError, checkLine, textLines } from './text.js';

export const SONGS = 5;

export function parseTracks(text, file = 'tracks.txt') {
  const lines = textLines(text).filter((line) => !/^\s*(#|$)/.test(line));
  if (lines.length !== SONGS) {
    throw new RuleError(file, `${lines.length} titles; the player needs ${SONGS}, one N|Title a line`);
  }
  return lines.map((line, i) => {
    const bar = line.indexOf('|');
    if (bar < 0 || line.slice(0, bar).trim() !== String(i + 1)) {
      throw new RuleError(file, `line '${line}' should read ${i + 1}|Title`);
    }
    const title = checkLine(line.slice(bar + 1).trim(), `${file}, title ${i + 1}`);
    if (title === '') throw new RuleError(file, `line '${line}' gives no title`);
    return title;
  });
}
