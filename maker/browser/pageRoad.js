// The page's road to a player, the same in every engine: the page opened, a folder's files given,
// the button pressed once every slot is ready, and the .exe the page then offers read back through
// the page. A tab is what an engine (engines.js) opens: goto(url), giveFiles(folder), run(fn, arg),
// and where its driver reports them, errors(): the page's errors since it was opened.
import { createHash } from 'node:crypto';

// The longest the page may take over a folder's conversion or the player's making. Only a
// safety net: each wait ends on the page's own state.
export const PAGE_BOUND_MS = 300000;

// Runs in the page (no closure: an engine hands it over as text). Resolves once no slot is read
// or converted any more and the make button can be pressed; rejects with the page's reason
// when a part cannot be used. Then presses it, and once the page offers its download, keeps it
// (window.madePlayer) for pieceInPage and resolves with its name, size and the SHA-256 the page
// shows; rejects with the page's words when making failed. Started once: a call while it is under
// way waits for it at most `wait` ms, and then resolves with { pending: true }, so that no script
// runs for the whole conversion and any call may be made again (WebKit's driver now and then
// fails to read a script's result back).
function makeInPage({ bound, wait }) {
  window.making ??= (async () => {
    const errors = [];
    const onError = (e) => errors.push(e.message ?? String(e.reason?.message ?? e.reason));
    const onRefusal = (e) => errors.push(`the page's policy refused ${e.blockedURI} (${e.violatedDirective})`);
    window.addEventListener('error', onError);
    window.addEventListener('unhandledrejection', onError);
    document.addEventListener('securitypolicyviolation', onRefusal);
    const $ = (id) => document.getElementById(id);
    // Until `holds()` gives something, looked at again on every change of the page.
    const until = (what, holds) => new Promise((resolve, reject) => {
      const look = () => {
        let value;
        try {
          value = holds();
        } catch (e) {
          value = { failed: e.message };
        }
        if (!value) return;
        observer.disconnect();
        clearTimeout(timer);
        if (value.failed) reject(new Error(value.failed)); else resolve(value);
      };
      const observer = new MutationObserver(look);
      observer.observe(document.documentElement, { subtree: true, childList: true, attributes: true, characterData: true });
      const timer = setTimeout(() => {
        observer.disconnect();
        reject(new Error(`${what}: not within ${bound / 1000} s; the page says: ${$('make-reason').textContent} (${slotWords()})`));
      }, bound);
      look();
    });
    const slotWords = () => [...document.querySelectorAll('.slot')]
      .filter((r) => !['ready', 'empty'].includes(r.dataset.status))
      .map((r) => `${r.dataset.slot}: ${r.dataset.status}: ${r.querySelector('.message')?.textContent ?? ''}`).join('; ');
    try {
      await until('the page starting', () => document.body.dataset.ready === 'true');
      await until('the folder\'s parts being read and converted', () => {
        const busy = document.body.dataset.layingOut || [...document.querySelectorAll('.slot')].some((r) =>
          ['waiting', 'reading', 'converting'].includes(r.dataset.status));
        if (busy) return null;
        // A part the page cannot use, a song missing or a name wrong: the page waits for the band.
        if ([...document.querySelectorAll('.slot')].some((r) => r.dataset.status === 'bad' || (/^song/.test(r.dataset.slot) && r.dataset.status === 'empty'))
          || document.querySelector('[aria-invalid="true"]'))
          return { failed: `the page will not make the player: ${$('make-reason').textContent} (${slotWords()})` };
        return $('make-button').disabled ? null : { ready: true };
      });
      $('make-button').click();
      const made = await until('the player being made', () => {
        const link = $('download');
        if (!$('result').hidden && link.href.startsWith('blob:')) return { href: link.href, name: link.download, sha256: $('sha256').textContent };
        // Done without a player: the page says why beside the button.
        if (!$('make-button').disabled && $('make-reason').textContent) return { failed: `making failed: ${$('make-reason').textContent}` };
        return null;
      });
      window.madePlayer = await (await fetch(made.href)).blob();
      return { name: made.name, sha256: made.sha256, size: window.madePlayer.size, errors };
    } finally {
      window.removeEventListener('error', onError);
      window.removeEventListener('unhandledrejection', onError);
      document.removeEventListener('securitypolicyviolation', onRefusal);
    }
  })();
  return Promise.race([window.making, new Promise((resolve) => setTimeout(() => resolve({ pending: true }), wait))]);
}

// Runs in the page: bytes [from, to) of the player makeInPage kept, as base64, a piece at a time:
// no script's result is a whole player.
async function pieceInPage({ from, to }) {
  const url = await new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(window.madePlayer.slice(from, to));
  });
  return url.slice(url.indexOf(',') + 1);
}
const PIECE_BYTES = 1 << 20;

// The player the page at URL makes from FOLDER in TAB: { exe (a Buffer), name (the download's),
// sha256 (the one the page shows), seconds (files given to bytes back) }. Fails with the page's
// words when it cannot make one, or when the page reported an error while making it. watch(tab),
// if given, runs once the page is loaded, before its files are given (the benchmark's watch on
// the page's thread), and is not timed.
export async function playerFromPage(tab, url, folder, { bound = PAGE_BOUND_MS, watch } = {}) {
  await tab.goto(url);
  await watch?.(tab);
  const started = process.hrtime.bigint();
  await tab.giveFiles(folder);
  let made;
  do made = await tab.run(makeInPage, { bound, wait: 2000 }); while (made.pending);
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  // What the page saw while making it, and what the engine reported from its load on, where its
  // driver reports errors (WebDriver classic has no such channel).
  const errors = [...made.errors, ...(tab.errors?.() ?? [])];
  if (errors.length) throw new Error(`the page reported errors: ${errors.join('; ')}`);
  const pieces = [];
  for (let from = 0; from < made.size; from += PIECE_BYTES) {
    pieces.push(Buffer.from(await tab.run(pieceInPage, { from, to: Math.min(made.size, from + PIECE_BYTES) }), 'base64'));
  }
  const exe = Buffer.concat(pieces);
  const sha256 = createHash('sha256').update(exe).digest('hex');
  if (made.sha256 !== sha256) throw new Error(`the page shows SHA-256 ${made.sha256}, but its download's is ${sha256}`);
  return { exe, name: made.name, sha256, seconds };
}
