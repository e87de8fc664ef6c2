// Colours down to a palette of at most 256, for the tall pages written in 8 bits a pixel: a
// lyrics page's gradients and smoothed words have thousands of colours, nearly all of them close
// to a few hundred. Plain integer arithmetic and fixed orders only, so that Node and every
// browser give the same bytes.
//
// Median cut, splitting by error rather than by count: the box of colours with the largest
// summed squared error is cut, along whichever axis and at whichever place leaves the two halves
// the least error. The few pixels of a word's smoothed edge weigh as much as their distance from
// the background, so the words keep their ramp of shades while the background's wide gradient
// shares the rest. Each box's palette colour is its pixels' mean; a few rounds of moving each
// entry to the mean of the pixels nearest it then lower the error further; every colour is
// written as its nearest entry (no dithering: the words stay crisp).

const MOST = 256;
const ROUNDS = 4;

// colours: 0xRRGGBB a pixel; most: the palette's size. Returns { palette, indices }: palette the
// entries (0xRRGGBB) in the order the pixels first show them, indices one a pixel. A picture of
// no more colours than `most` keeps each exactly.
export function quantize(colours, most = MOST) {
  // The distinct colours and their counts, in the order the pixels first show them.
  const slot = new Map();
  const distinct = [];
  const counts = [];
  const pixelColour = new Int32Array(colours.length);
  for (let p = 0; p < colours.length; p++) {
    const c = colours[p];
    let s = slot.get(c);
    if (s === undefined) { s = distinct.length; slot.set(c, s); distinct.push(c); counts.push(0); }
    counts[s]++;
    pixelColour[p] = s;
  }
  const n = distinct.length;
  let entryOf;  // distinct colour -> palette entry (before renumbering)
  let entries;
  if (n <= most) {
    entries = distinct;
    entryOf = Int32Array.from({ length: n }, (_, i) => i);
  } else {
    const r = new Int32Array(n), g = new Int32Array(n), b = new Int32Array(n), w = Float64Array.from(counts);
    for (let i = 0; i < n; i++) { r[i] = distinct[i] >> 16; g[i] = (distinct[i] >> 8) & 0xff; b[i] = distinct[i] & 0xff; }
    entries = medianCut(r, g, b, w, most);
    entryOf = new Int32Array(n);
    for (let round = 0; ; round++) {
      nearestEntries(r, g, b, entries, entryOf);
      if (round === ROUNDS) break;
      const moved = means(r, g, b, w, entryOf, entries);
      if (moved.every((c, i) => c === entries[i])) break;
      entries = moved;
    }
  }
  // Renumbered by first use, so that unused entries fall away and the order is the pixels'.
  const renumber = new Int32Array(entries.length).fill(-1);
  const palette = [];
  const indices = new Uint8Array(colours.length);
  for (let p = 0; p < colours.length; p++) {
    const e = entryOf[pixelColour[p]];
    if (renumber[e] < 0) { renumber[e] = palette.length; palette.push(entries[e]); }
    indices[p] = renumber[e];
  }
  return { palette: Uint32Array.from(palette), indices };
}

// Sums of a run of colours (an index list's start..end): count, the three channels' sums, and
// the sum of squares, from which a box's error is its squares less its sums' square over count.
function sums(order, start, end, r, g, b, w) {
  let n = 0, sr = 0, sg = 0, sb = 0, sq = 0;
  for (let k = start; k < end; k++) {
    const i = order[k], c = w[i];
    n += c; sr += c * r[i]; sg += c * g[i]; sb += c * b[i];
    sq += c * (r[i] * r[i] + g[i] * g[i] + b[i] * b[i]);
  }
  return { n, sr, sg, sb, sq };
}

const error = (s) => s.sq - (s.sr * s.sr + s.sg * s.sg + s.sb * s.sb) / s.n;

function medianCut(r, g, b, w, most) {
  const n = r.length;
  const order = Int32Array.from({ length: n }, (_, i) => i);
  const boxes = [{ start: 0, end: n, err: error(sums(order, 0, n, r, g, b, w)) }];
  const axes = [r, g, b];
  while (boxes.length < most) {
    // The box of the largest error (the first such, for a fixed choice).
    let at = -1;
    for (let k = 0; k < boxes.length; k++) if (boxes[k].end - boxes[k].start > 1 && (at < 0 || boxes[k].err > boxes[at].err)) at = k;
    if (at < 0 || boxes[at].err <= 0) break;
    const { start, end } = boxes[at];
    let best = null;
    for (let a = 0; a < 3; a++) {
      const key = axes[a];
      // Sorted by that axis, ties by the whole colour, so the order is the same everywhere.
      const run = Array.from(order.subarray(start, end)).sort((i, j) => key[i] - key[j] || r[i] - r[j] || g[i] - g[j] || b[i] - b[j]);
      const total = sums(run, 0, run.length, r, g, b, w);
      let n1 = 0, r1 = 0, g1 = 0, b1 = 0;
      for (let k = 0; k < run.length - 1; k++) {
        const i = run[k], c = w[i];
        n1 += c; r1 += c * r[i]; g1 += c * g[i]; b1 += c * b[i];
        // A cut only between two different values of the axis, so that equal colours stay together.
        if (key[run[k + 1]] === key[i]) continue;
        const n2 = total.n - n1, r2 = total.sr - r1, g2 = total.sg - g1, b2 = total.sb - b1;
        // The halves' errors summed are the total's squares less this: the larger, the better.
        const kept = (r1 * r1 + g1 * g1 + b1 * b1) / n1 + (r2 * r2 + g2 * g2 + b2 * b2) / n2;
        if (!best || kept > best.kept) best = { kept, run, cut: k + 1 };
      }
    }
    if (!best) break;
    order.set(best.run, start);
    const mid = start + best.cut;
    boxes[at] = { start, end: mid, err: error(sums(order, start, mid, r, g, b, w)) };
    boxes.push({ start: mid, end, err: error(sums(order, mid, end, r, g, b, w)) });
  }
  return boxes.map(({ start, end }) => meanColour(sums(order, start, end, r, g, b, w)));
}

// A mean channel, rounded half up by whole numbers: sums and counts are whole, so this is exact.
const mean = (sum, count) => Math.floor((2 * sum + count) / (2 * count));
const meanColour = (s) => (mean(s.sr, s.n) << 16) | (mean(s.sg, s.n) << 8) | mean(s.sb, s.n);

// Each colour's nearest entry by squared distance, the lowest-numbered of equals.
function nearestEntries(r, g, b, entries, entryOf) {
  const m = entries.length;
  const er = new Int32Array(m), eg = new Int32Array(m), eb = new Int32Array(m);
  for (let e = 0; e < m; e++) { er[e] = entries[e] >> 16; eg[e] = (entries[e] >> 8) & 0xff; eb[e] = entries[e] & 0xff; }
  for (let i = 0; i < r.length; i++) {
    let best = 0, bestDistance = Infinity;
    for (let e = 0; e < m; e++) {
      const dr = r[i] - er[e], dg = g[i] - eg[e], db = b[i] - eb[e];
      const d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) { bestDistance = d; best = e; if (d === 0) break; }
    }
    entryOf[i] = best;
  }
}

// Each entry moved to the mean of the pixels nearest it (one that none is nearest stays).
function means(r, g, b, w, entryOf, entries) {
  const m = entries.length;
  const n = new Float64Array(m), sr = new Float64Array(m), sg = new Float64Array(m), sb = new Float64Array(m);
  for (let i = 0; i < r.length; i++) {
    const e = entryOf[i], c = w[i];
    n[e] += c; sr[e] += c * r[i]; sg[e] += c * g[i]; sb[e] += c * b[i];
  }
  return entries.map((colour, e) => (n[e] ? meanColour({ n: n[e], sr: sr[e], sg: sg[e], sb: sb[e] }) : colour));
}
