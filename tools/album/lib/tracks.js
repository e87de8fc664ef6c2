// How many songs an album holds, and tracks.txt: one "N|Title" a line for each song, in list
// order; '#' starts a note.
import { RuleError, checkLine, textLines } from './text.js';

// An album holds 1 to MOST_SONGS songs: the player takes that many. The EP holds EP_SONGS.
export const MOST_SONGS = 20;
export const EP_SONGS = 5;

export function parseTracks(text, file = 'tracks.txt', songs = EP_SONGS) {
  const lines = textLines(text).filter((line) => !/^\s*(#|$)/.test(line));
  if (lines.length !== songs) {
    throw new RuleError(file, `${lines.length} titles; the player needs ${songs}, one N|Title a line`);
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
