// node bench.js MAKER_DIR BAND_FOLDER [SECONDS] [ROUNDS]: the maker page's figures in headless
// Chromium. Five 48 kHz FLAC songs of SECONDS (default 180), each resampled, with the test band's
// pictures and texts, from the folder given to the page to the .exe downloaded; the time from
// the page's load to its being interactive; the longest task on the page's main thread from the
// folder given to the download (a long-task observer's), in which the page answers nothing; the
// weight of its code and libraries.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launchBeside, giveFolder } from './browser.js';

const [makerDir, bandFolder, seconds = '180', rounds = '3'] = process.argv.slice(2);
if (!makerDir || !bandFolder) {
  console.error('usage: node bench.js MAKER_DIR BAND_FOLDER [SECONDS] [ROUNDS]');
  process.exit(2);
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const work = mkdtempSync(join(tmpdir(), 'maker-bench-'));
const folder = join(work, 'Band');
cpSync(bandFolder, folder, { recursive: true });
for (const f of readdirSync(folder)) if (/^song\d\./.test(f)) rmSync(join(folder, f));
for (let n = 1; n <= 5; n++) {
  // A chord that moves, with a little noise: something for the encoder to work on.
  const base = 110 * n;
  execFileSync('sox', ['-n', '-r', '48000', '-c', '2', '-b', '16', join(folder, `song${n}.flac`),
    'synth', seconds, 'sine', `${base}-${base * 2}`, 'sine', `${base * 1.5}`, 'pinknoise', 'vol', '0.3'], { timeout: 120000 });
}

const server = await serve(makerDir);
const browser = await launchBeside(server);
const made = [], ready = [], converted = [], longest = [];
try {
  for (let round = 0; round < Number(rounds); round++) {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]); })
        .observe({ type: 'longtask', buffered: true });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('maker-ready').length > 0, null, { timeout: 30000 });
    ready.push(await page.evaluate(() => performance.getEntriesByName('maker-ready')[0].startTime));
    const started = Date.now();
    const from = await page.evaluate(() => performance.now());
    await giveFolder(page, folder);
    await page.waitForFunction(() => !document.querySelector('#make-button').disabled, null, { timeout: 300000, polling: 50 });
    converted.push((Date.now() - started) / 1000);
    await page.click('#make-button');
    await page.waitForSelector('#result:not([hidden])', { timeout: 120000 });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    await download.path();
    made.push((Date.now() - started) / 1000);
    longest.push(await page.evaluate((t) => Math.max(0, ...window.longTasks.filter(([at]) => at >= t).map(([, d]) => d)), from));
    await page.close();
  }
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
const size = (dir, keep) => readdirSync(dir).filter(keep).reduce((sum, f) => sum + statSync(join(dir, f)).size, 0);
const code = size(makerDir, (f) => /\.(js|wasm|html|css)$/.test(f));
const fonts = size(join(makerDir, 'fonts'), () => true);
console.log(`maker-bench: five ${seconds}-s 48 kHz FLAC songs to a downloaded .exe: median ${median(made).toFixed(1)} s of ${made.map((s) => s.toFixed(1)).join(', ')} (goal for 180-s songs: 6 s)`);
console.log(`maker-bench: of which converting, until every slot is ready: median ${median(converted).toFixed(1)} s`);
console.log(`maker-bench: longest task on the page's main thread, folder to download: median ${median(longest).toFixed(0)} ms of ${longest.map((s) => s.toFixed(0)).join(', ')} (goal: 200 ms)`);
console.log(`maker-bench: page interactive after load: median ${median(ready).toFixed(0)} ms of ${ready.map((s) => s.toFixed(0)).join(', ')} (goal: 1000 ms)`);
console.log(`maker-bench: the page's code and libraries: ${(code / 1e6).toFixed(2)} MB, and its fonts ${(fonts / 1e6).toFixed(2)} MB, without the template (goal: 3 MB)`);
