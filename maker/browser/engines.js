// The engines the page is driven in, by name: each launch() resolves to a browser,
// { version(), open() -> tab, close() }, a tab to { goto(url), giveFiles(folder), run(fn, arg),
// close() }, and errors() where the driver reports the page's errors (pageRoad.js drives a tab).
// One browser serves every folder of a run.
import { launchChromium } from './chromium.js';
import { launchFirefox } from './firefox.js';
import { launchWebKit } from './webkit.js';

export const ENGINES = {
  chromium: launchChromium,
  firefox: launchFirefox,
  webkit: launchWebKit,
};
