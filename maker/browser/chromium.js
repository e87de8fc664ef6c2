// Debian's Chromium as one of the page's engines (engines.js), launched as the other browser tests
// launch it (browser.js): a tab is a page of its first context, and a folder is given whole, as
// a band picks one (the folder input, whose files then carry the folder's name).
import { launch, giveFolder } from './browser.js';

export async function launchChromium() {
  const browser = await launch();
  return {
    version: () => browser.context.browser().version(),
    async open() {
      const page = await browser.context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      return {
        errors: () => errors,
        goto: (url) => page.goto(url),
        giveFiles: (folder) => giveFolder(page, folder),
        run: (fn, arg) => page.evaluate(fn, arg),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}
