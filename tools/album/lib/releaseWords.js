// The words the listeners' texts (tools/dist) say a release in: what kind of release its song
// count makes it, and phrases that read well whether or not the album has a title of its own.
import { EP_SONGS } from './tracks.js';

// 'single', 'five-song EP' (the EP's count) or 'album of N songs'.
export function releaseKind(songs) {
  if (songs === 1) return 'single';
  if (songs === EP_SONGS) return 'five-song EP';
  return `album of ${songs} songs`;
}

// The release's names (album.json's release) and its song count: { kind, heading, subject,
// about, pick, next }, each one line of plain text, for the templates to escape.
export function releaseWords({ playerTitle, band, album, year, songs }) {
  // An album with no title of its own is named after its band: said twice, the name stammers.
  const titled = album !== band;
  const kind = releaseKind(songs);
  const aKind = `${/^[aeiou]/.test(kind) ? 'an' : 'a'} ${kind}`;
  const yearNote = year ? ` (${year})` : '';
  return {
    kind,
    heading: titled ? `${playerTitle} ${album}` : playerTitle,
    subject: `${band}'s ${titled ? album : kind}`,
    about: titled ? `${band}'s ${album}${yearNote}, ${aKind}, in one program` : `${band}'s ${kind}${yearNote} in one program`,
    pick: songs === 1 ? 'the song' : 'a song',
    next: songs === 1 ? 'it starts again' : 'the next one follows',
  };
}
