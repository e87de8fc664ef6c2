// The album's names and addresses, each once: the key album.conf gives it by, its name in the
// page and album.json, how long it may be (TEXT_LIMITS' kind; a year and an address have rules
// of their own), whether a name may be left empty, the version-block strings it fills, and what
// the page calls it. The page builds its fields and their checks from it, the writer its version
// block.
export const FIELDS = [
  { key: 'band', name: 'band', kind: 'name', version: ['CompanyName'], label: { it: 'Band', en: 'Band' } },
  { key: 'album', name: 'album', kind: 'name', optional: true, label: { it: 'Album', en: 'Album' } },
  { key: 'year', name: 'year', kind: 'year', label: { it: 'Anno', en: 'Year' } },
  { key: 'title', name: 'windowTitle', kind: 'title', label: { it: 'Titolo della finestra', en: 'Window title' } },
  // Not typed in the page: its player's title and album stand for it.
  { key: 'product', kind: 'version', version: ['FileDescription', 'InternalName', 'OriginalFilename', 'ProductName'] },
  { key: 'social_page', name: 'socialPage', kind: 'address',
    label: { it: 'Pagina della band su un social network (https://…)', en: 'Band page on a social network (https://…)' } },
  { key: 'player_page', name: 'playerPage', kind: 'address',
    label: { it: 'Pagina del player (http://…)', en: 'Player page (http://…)' } },
  // Only tags the songs.
  { key: 'genre', kind: 'name' },
];

// The fields the page shows, in its order.
export const PAGE_FIELDS = FIELDS.filter((f) => f.label);

// The version block's strings, in the order the writer sets them: the fields', then those made
// of them (the copyright, of the year and the band) and the fixed version numbers.
export const VERSION_NAMES = [...FIELDS.flatMap((f) => f.version ?? []), 'LegalCopyright', 'FileVersion', 'ProductVersion'];
