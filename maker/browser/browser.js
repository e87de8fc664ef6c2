// Debian's Chromium, headless, driven by playwright-core, and the page served on 127.0.0.1:
// what the browser tests and the benchmark share.
import { chromium } from 'playwright-core';
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// Serves DIR with the page's own server; resolves to { url, stop }.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, '..', 'serve.js'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
    // Only a safety net: on a machine loaded many times over, Node alone takes seconds to start.
    const timer = setTimeout(() => { server.kill(); reject(new Error('the server did not start in 60 s')); }, 60000);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) {
        clearTimeout(timer);
        // Ended with this process, whatever the caller does.
        const end = () => server.kill();
        process.once('exit', end);
        resolve({ url: m[0], stop: () => new Promise((done) => {
          process.off('exit', end);
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.once('exit', done);
          server.kill();
        }) });
      }
    });
    server.once('exit', (code) => { clearTimeout(timer); reject(new Error(`the server ended (${code})`)); });
  });
}

// A fresh headless Chromium; { context, newContext, close }: context is a first context of the
// browser, newContext(options) makes another, as separate from the first as another browser's
// (its own storage and downloads), at a fraction of a browser's start. With a server: the server
// is stopped if the browser does not start.
export async function launchBeside(server, options) {
  try {
    return await launch(options);
  } catch (e) {
    await server.stop();
    throw e;
  }
}

// The context options every page of the tests has: downloads taken, a tall window, a language.
const contextOptions = ({ locale = 'en-US' } = {}) => ({ acceptDownloads: true, locale, viewport: { width: 1280, height: 1400 } });

export async function launch(options) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    timeout: 60000,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const context = await browser.newContext(contextOptions(options));
    return {
      context,
      newContext: (more) => browser.newContext(contextOptions(more)),
      close: () => browser.close(),
    };
  } catch (e) {
    await browser.close();
    throw e;
  }
}

// Gives the page a whole album folder, as picking it would.
export async function giveFolder(page, dir) {
  await page.setInputFiles('#folder-input', dir);
}

// Waits until no slot is being read or converted and no lyrics page laid out again; bounded.
export async function settle(page, timeout = 120000) {
  await page.waitForFunction(() => !document.body.dataset.layingOut && ![...document.querySelectorAll('.slot')].some((r) =>
    ['waiting', 'reading', 'converting'].includes(r.dataset.status)), null, { timeout, polling: 100 });
}

// A copy of the folder `from` at `to`, changed by a shell line run in it, given to a new page of
// the browser; check(page) runs once the page has settled, and the page is closed after.
// watch(page), if given, runs before the page loads.
export async function withChangedFolder({ browser, server, from, to, change, watch }, check) {
  cpSync(from, to, { recursive: true });
  execFileSync('bash', ['-euo', 'pipefail', '-c', change], { cwd: to, stdio: 'inherit', timeout: 60000 });
  const page = await browser.context.newPage();
  watch?.(page);
  try {
    await page.goto(server.url);
    await giveFolder(page, to);
    await settle(page);
    await check(page);
  } finally {
    await page.close();
  }
}

// { slotId: { status, message } } as the page shows them.
export const slotStates = (page) => page.$$eval('.slot', (rows) => Object.fromEntries(rows.map((r) =>
  [r.dataset.slot, { status: r.dataset.status, message: r.querySelector('.message').textContent, info: r.querySelector('.info').textContent }])));

// Whether this run takes the table's case at INDEX: MAKER_SHARD=k/n takes every n-th case from
// the k-th (counting from 0), so that n runs share a table side by side; without it, every case.
export function inShard(index) {
  const [k, n] = (process.env.MAKER_SHARD ?? '0/1').split('/').map(Number);
  if (!(n >= 1 && k >= 0 && k < n)) throw new Error(`MAKER_SHARD=${process.env.MAKER_SHARD}: not k/n with 0 <= k < n`);
  return index % n === k;
}

// Presses "Make the player" and takes the download the page then offers.
export async function downloadPlayer(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#make-button').then(() =>
    page.waitForSelector('#result:not([hidden])')).then(() => page.click('#download'))]);
  return download;
}

// Keeps a downloaded player as OUT/windows/FILE for the Wine tests: whole, or not at all.
export function keepPlayer(exe, out, file) {
  mkdirSync(join(out, 'windows'), { recursive: true });
  const target = join(out, 'windows', file);
  writeFileSync(`${target}.tmp`, exe);
  renameSync(`${target}.tmp`, target);
}
