// node bench.js MAKER_DIR BAND_FOLDER [SECONDS] [ROUNDS] [ENGINES]: the maker page's figures in
// each engine it is held to (engines.js; ENGINES, comma-separated, for fewer). Five 48 kHz FLAC
// songs of SECONDS (default 180), each resampled, with the test band's pictures and texts, from
// the files given to the page to the .exe read back through it (pageRoad.js, as the samePlayer
// tests drive it), and its ratio to Chromium's in the same run; the time from the page's load to
// its being interactive; how long the page's main thread answered nothing, folder to download;
// the weight of its code and libraries. The engines take turns round by round, so that a change
// in the machine's load falls on all of them.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './browser.js';
import { ENGINES } from './engines.js';
import { playerFromPage } from './pageRoad.js';

const [makerDir, bandFolder, seconds = '180', rounds = '3', only] = process.argv.slice(2);
if (!makerDir || !bandFolder) {
  console.error('usage: node bench.js MAKER_DIR BAND_FOLDER [SECONDS] [ROUNDS] [ENGINES]');
  process.exit(2);
}
const names = only ? only.split(',') : Object.keys(ENGINES);
for (const name of names) {
  if (!ENGINES[name]) {
    console.error(`bench.js: no engine ${name} (${Object.keys(ENGINES).join(', ')})`);
    process.exit(2);
  }
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Runs in the page (no closure: an engine hands it over as text), once it is loaded. The page's
// thread is watched two ways: by the long-task observer where the engine has one (Chromium), and
// in every engine by a timer due every 10 ms, whose lateness is how long the thread was kept
// from it (the longest task, to within a tick, whatever ran it). Also notes when the make button
// is pressed (every slot converted) and when the download is offered, on the page's own clock.
// The watch ends when the download is offered: the reading back that follows is the harness's
// (a 20 MB .exe made base64 on the page's thread took 400 ms in Chromium), not the page's.
async function watchThread() {
  await new Promise((resolve) => {
    const look = () => (performance.getEntriesByName('maker-ready').length ? resolve() : setTimeout(look, 10));
    look();
  });
  const longTasks = (typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes || []).includes('longtask');
  const w = { from: performance.now(), ready: performance.getEntriesByName('maker-ready')[0].startTime,
    longTasks, longestTask: 0, lateness: 0, lateAt: null, pressed: null, offered: null };
  window.benchWatch = w;
  if (longTasks) {
    w.take = (entries) => {
      for (const e of entries) {
        if (e.startTime >= w.from && (w.offered === null || e.startTime < w.offered)) w.longestTask = Math.max(w.longestTask, e.duration);
      }
    };
    w.observer = new PerformanceObserver((list) => w.take(list.getEntries()));
    w.observer.observe({ type: 'longtask' });
  }
  let due = performance.now() + 10;
  const tick = () => {
    if (w.offered !== null) return;
    const now = performance.now();
    if (now - due > w.lateness) [w.lateness, w.lateAt] = [now - due, due];
    due = now + 10;
    setTimeout(tick, 10);
  };
  setTimeout(tick, 10);
  document.getElementById('make-button').addEventListener('click', () => { w.pressed ??= performance.now(); }, { capture: true });
  const result = document.getElementById('result');
  w.result = new MutationObserver(() => {
    if (result.hidden || w.offered !== null) return;
    w.offered = performance.now();
    // The thread was kept from the timer due last until now at least.
    if (w.offered - due > w.lateness) [w.lateness, w.lateAt] = [w.offered - due, due];
  });
  w.result.observe(result, { attributes: true });
  return true;
}

// Runs in the page after the make: what the watch saw, in ms from the files given.
async function watched() {
  const w = window.benchWatch;
  if (w.observer) {
    w.take(w.observer.takeRecords());
    w.observer.disconnect();
  }
  w.result.disconnect();
  return { ready: w.ready, longTasks: w.longTasks, longestTask: w.longestTask, lateness: w.lateness,
    lateAt: w.lateAt === null ? null : w.lateAt - w.from, converted: w.pressed - w.from, offered: w.offered - w.from };
}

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
const engines = [];
const figures = Object.fromEntries(names.map((name) => [name, { made: [], offered: [], converted: [], ready: [], task: [], lateness: [], lateAt: [], longTasks: false }]));
try {
  for (const name of names) {
    const browser = await ENGINES[name]();
    engines.push({ name, browser, version: await browser.version() });
  }
  for (let round = 0; round < Number(rounds); round++) {
    for (const { name, browser } of engines) {
      const f = figures[name];
      const tab = await browser.open();
      try {
        const made = await playerFromPage(tab, server.url, folder, { watch: (t) => t.run(watchThread) });
        const w = await tab.run(watched);
        f.made.push(made.seconds);
        f.offered.push(w.offered / 1000);
        f.converted.push(w.converted / 1000);
        f.ready.push(w.ready);
        f.lateness.push(w.lateness);
        f.lateAt.push(w.lateAt / 1000);
        f.longTasks = w.longTasks;
        if (w.longTasks) f.task.push(w.longestTask);
      } finally {
        await tab.close();
      }
    }
  }
} finally {
  for (const { browser } of engines) await browser.close().catch(() => {});
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}

const list = (xs, digits, unit = '') => `median ${median(xs).toFixed(digits)}${unit} of ${xs.map((x) => x.toFixed(digits)).join(', ')}`;
const base = figures.chromium ? { made: median(figures.chromium.made), offered: median(figures.chromium.offered) } : {};
for (const { name, version } of engines) {
  const f = figures[name];
  const ratio = (key) => (base[key] && name !== 'chromium' ? `, ${(median(f[key]) / base[key]).toFixed(2)}x Chromium's` : '');
  console.log(`maker-bench: ${name} (${version}): five ${seconds}-s 48 kHz FLAC songs to a downloaded .exe (read back): ${list(f.made, 1, ' s')}${ratio('made')}`);
  console.log(`maker-bench: ${name}: to the download offered: ${list(f.offered, 1, ' s')}${ratio('offered')} (goal for 180-s songs: 6 s in Chromium, Firefox and WebKit within 1.5x); of which converting, until every slot is ready: ${list(f.converted, 1, ' s')}`);
  if (f.longTasks) console.log(`maker-bench: ${name}: longest task on the page's main thread, folder to download: ${list(f.task, 0, ' ms')} (long-task observer, 50 ms its floor; goal: 200 ms)`);
  else console.log(`maker-bench: ${name}: no long-task observer in this engine`);
  console.log(`maker-bench: ${name}: longest lateness of a 10-ms timer on the page's main thread, folder to download: ${list(f.lateness, 0, ' ms')}, from ${f.lateAt.map((s) => `${s.toFixed(1)} s`).join(', ')} after the files were given (goal: 200 ms)`);
  console.log(`maker-bench: ${name}: page interactive after load: ${list(f.ready, 0, ' ms')} (goal: 1000 ms)`);
}
const size = (dir, keep) => readdirSync(dir).filter(keep).reduce((sum, f) => sum + statSync(join(dir, f)).size, 0);
const code = size(makerDir, (f) => /\.(js|wasm|html|css)$/.test(f));
const wasm = size(join(makerDir, 'wasm'), () => true);
const fonts = size(join(makerDir, 'fonts'), () => true);
console.log(`maker-bench: the page's code and libraries: ${(code / 1e6).toFixed(2)} MB and ${(wasm / 1e6).toFixed(2)} MB of WebAssembly, and its fonts ${(fonts / 1e6).toFixed(2)} MB, without the template (goal: 3 MB)`);
