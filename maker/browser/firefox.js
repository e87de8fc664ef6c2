// Debian's Firefox ESR as one of the page's engines (engines.js), headless, driven by
// puppeteer-core over WebDriver BiDi. BiDi's input.setFiles takes files only (a folder is
// refused: "File error: Is directory"), so a folder's files are given to the page's file input,
// as a band picks them with "Pick files…".
import puppeteer from 'puppeteer-core';
import { folderFiles } from './folderFiles.js';

export async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    // Only a safety net: Firefox starts in a second or two.
    timeout: 60000,
    protocolTimeout: 600000,
  });
  return {
    version: () => browser.version(),
    async open() {
      const page = await browser.newPage();
      // Uncaught errors, and what Firefox logs as an error, such as a refusal of the page's policy.
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      return {
        errors: () => errors,
        goto: (url) => page.goto(url),
        giveFiles: async (folder) => (await page.$('#files-input')).uploadFile(...folderFiles(folder)),
        run: (fn, arg) => page.evaluate(fn, arg),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}
