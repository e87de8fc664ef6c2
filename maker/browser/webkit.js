// Debian's WebKitGTK as one of the page's engines (engines.js): its MiniBrowser driven by
// WebKitWebDriver, over W3C WebDriver classic (webdriver.js). MiniBrowser has no headless mode,
// so it runs on a virtual display of its own. WebDriver gives a file input files by keys sent to
// it, the paths one a line, and no folder: a folder's files go to the page's file input, as a
// band picks them with "Pick files…".
import { startDriver } from './webdriver.js';
import { startVirtualDisplay } from './virtualDisplay.js';
import { folderFiles } from './folderFiles.js';

// What the page itself said went wrong, never made again.
class PageError extends Error {}

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Longer than any wait of the page's road (pageRoad.js), which ends the script itself.
const SCRIPT_MS = 900000;

export async function launchWebKit() {
  const display = await startVirtualDisplay();
  let driver, session;
  try {
    driver = await startDriver(process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver', { ...process.env, DISPLAY: display.display });
    session = await driver.newSession({
      'webkitgtk:browserOptions': { binary: process.env.MINIBROWSER ?? MINIBROWSER, args: ['--automation'] },
    });
    await session.timeouts({ script: SCRIPT_MS, pageLoad: 120000 });
  } catch (e) {
    await driver?.stop();
    await display.stop();
    throw e;
  }
  // One page at a time: a tab is the session's one window, a new page at each goto (WebDriver
  // loads the page again even at the same address); closing it leaves the window to the next.
  const tab = {
    goto: (url) => session.navigate(url),
    giveFiles: async (folder) => session.sendKeys(await session.find('#files-input'), folderFiles(folder).join('\n')),
    // The function's result, or its error in the page's words. WebKitWebDriver now and then
    // fails to read a result back ("Could not parse script result", about once in forty
    // players): the call is made again, as every function the page's road runs may be.
    async run(fn, arg) {
      for (let tries = 1; ; tries++) {
        try {
          const answer = await session.executeAsync(`const done = arguments[arguments.length - 1];
            (${fn})(arguments[0]).then((value) => done({ value }), (e) => done({ error: String(e && e.message || e) }));`, [arg]);
          if ('error' in answer) throw new PageError(answer.error);
          return answer.value;
        } catch (e) {
          if (e instanceof PageError || tries === 3 || !/Could not parse script result/.test(e.message)) throw e;
        }
      }
    },
    close: async () => {},
  };
  return {
    version: async () => `WebKitGTK ${session.capabilities.browserVersion}`,
    open: async () => tab,
    async close() {
      await session.close().catch(() => {});
      await driver.stop();
      await display.stop();
    },
  };
}
