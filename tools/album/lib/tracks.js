// How many songs an album holds, and tracks.txt: one "N|Title" a line for each song, in list
// order; '#' starts a note.
import { RuleError, checkLine, textLines } from './text.js';
import { TEXT_LIMITS, checkLength } from './limits.js';

// An album holds 1 to MOST_SONGS songs: the player takes that many. The EP holds EP_SONGS.
export const MOST_SONGS = 20;
export const EP_SONGS = 5;

export function parseTracks(text, file = 'tracks.txt', songs = EP_SONGS) {
  const lines = textLines(text).map((line, i) => ({ line, number: i + 1 })).filter(({ line }) => !/^\s*(#|$)/.test(line));
  if (lines.length > songs) {
    const extra = lines[songs];
    throw new RuleError(file, `${lines.length} titles; the player needs ${songs}, one N|Title a line: line ${extra.number}, '${extra.line}', is one too many`);
  }
  if (lines.length < songs) {
    // The first title whose line is not there: where the numbers first skip, else at the end.
    const skip = lines.findIndex(({ line }, i) => line.slice(0, line.indexOf('|')).trim() !== String(i + 1));
    const where = skip >= 0 ? `, before line ${lines[skip].number}` : lines.length ? `, after line ${lines[lines.length - 1].number}` : '';
    const missing = skip >= 0 ? skip + 1 : lines.length + 1;
    throw new RuleError(file, `${lines.length} titles; the player needs ${songs}, one N|Title a line: no line for title ${missing}${where}`);
  }
  return lines.map(({ line, number }, i) => {
    const bar = line.indexOf('|');
    if (bar < 0 || line.slice(0, bar).trim() !== String(i + 1)) {
      throw new RuleError(file, `line '${line}' should read ${i + 1}|Title`);
    }
    const where = `${file}, title ${i + 1} (line ${number})`;
    const title = checkLength(checkLine(line.slice(bar + 1).trim(), where), where, TEXT_LIMITS.songTitle);
    if (title === '') throw new RuleError(file, `line '${line}' gives no title`);
    return title;
  });
}
