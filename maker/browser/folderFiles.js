// A folder's files as a band picks them in a file dialog, for the engines whose drivers can hand a
// page files but no folder: its regular files, by name, without the hidden ones (which the page
// would leave out anyway).
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

export const folderFiles = (folder) => readdirSync(folder, { withFileTypes: true })
  .filter((entry) => entry.isFile() && !entry.name.startsWith('.'))
  .map((entry) => join(folder, entry.name))
  .sort();
