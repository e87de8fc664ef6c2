// node screenshot.js MAKER_DIR ALBUM_FOLDER OUT.png: the page in headless Chromium with the album
// loaded, as the README shows it.
import { serve, launchBeside, giveFolder, settle } from './browser.js';

const [makerDir, folder, out] = process.argv.slice(2);
if (!makerDir || !folder || !out) {
  console.error('usage: node screenshot.js MAKER_DIR ALBUM_FOLDER OUT.png');
  process.exit(2);
}
const server = await serve(makerDir);
const browser = await launchBeside(server);
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1280, height: 1060 });
  await page.goto(server.url);
  await giveFolder(page, folder);
  await settle(page, 300000);
  // The songs' thumbnails follow their being ready.
  await page.waitForFunction(() => [...document.querySelectorAll('.slot[data-slot^="song"] .thumb')].every((t) => t.src),
    null, { timeout: 60000 });
  await page.screenshot({ path: out });
  console.log(`screenshot: ${out}`);
} finally {
  await browser.close();
  await server.stop();
}
