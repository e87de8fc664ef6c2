// A song decoded, and encoded to MP3 in a worker of its own.

export const RATE = 44100;

// The song decoded and resampled to 44100 Hz stereo, and for a FLAC its frames checked:
// { left, right, seconds, damage } (damage: where a FLAC's frames stop holding together, { at },
// or null). A FLAC or a WAV at 44100 Hz is decoded by a worker; the rest by the browser, whose
// decoder hands the whole song to the page's thread at once (and resamples). kind: what
// contentKind found. The decoders take their bytes' buffer for their own: handOver gives them
// bytes' own (which the caller no longer reads) rather than a copy. signal: an AbortSignal, which
// ends the worker's decoding.
export async function decodeSong(bytes, { kind, handOver = false, signal } = {}) {
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
  let buffer = handOver && whole ? bytes.buffer : bytes.slice().buffer;
  let damage = null;
  if (kind === 'FLAC' || kind === 'WAV') {
    const decoded = await decodeInWorker(buffer, kind, signal);
    if (decoded.left) {
      const { left, right, frames } = decoded;
      return { left, right: right ?? left, seconds: frames / RATE, damage: null };
    }
    ({ bytes: buffer, damage } = decoded);
  }
  const context = new OfflineAudioContext(2, 1, RATE);
  const decoded = await context.decodeAudioData(buffer);  // resamples to RATE
  if (decoded.length === 0) throw new Error('no sound');
  if (decoded.numberOfChannels <= 2) {
    const left = decoded.getChannelData(0);
    return { left, right: decoded.numberOfChannels === 2 ? decoded.getChannelData(1) : left, seconds: decoded.duration, damage };
  }
  // More channels: the browser's own down-mix to stereo.
  const mix = new OfflineAudioContext(2, decoded.length, RATE);
  const source = mix.createBufferSource();
  source.buffer = decoded;
  source.connect(mix.destination);
  source.start();
  const rendered = await mix.startRendering();
  return { left: rendered.getChannelData(0), right: rendered.getChannelData(1), seconds: decoded.duration, damage };
}

// A worker of its own for one job: work(worker, done, failed) sets it going; it is ended once the
// job is done or has failed, or when the signal (an AbortSignal) aborts it. stopped: what a worker
// that ends without a word is said to have done.
function workerJob(url, signal, stopped, work) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(url, { type: 'module' });
    const end = (settle, value) => { worker.terminate(); signal?.removeEventListener('abort', abort); settle(value); };
    const abort = () => end(reject, new DOMException('cancelled', 'AbortError'));
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort);
    worker.onerror = (e) => end(reject, new Error(e.message || stopped));
    work(worker, (value) => end(resolve, value), (error) => end(reject, error));
  });
}

// decodeWorker.js's answer for the bytes (an ArrayBuffer, handed over).
function decodeInWorker(buffer, kind, signal) {
  return workerJob(new URL('./decodeWorker.js', import.meta.url), signal, 'the decoder stopped', (worker, done) => {
    worker.onmessage = ({ data }) => done(data);
    worker.postMessage({ bytes: buffer, kind }, [buffer]);
  });
}

// Encodes in a worker of its own; resolves to the MP3's bytes. signal: an AbortSignal.
export function encodeSong({ left, right }, onProgress, signal) {
  return workerJob(new URL('./songWorker.js', import.meta.url), signal, 'the encoder stopped', (worker, done, failed) => {
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) onProgress(data.progress);
      else if (data.mp3) done(data.mp3);
      else failed(new Error(data.error));
    };
    // Handed over, not copied: a copy of a long song holds the page's thread for seconds. The
    // channels are the page's no more (a mono song's one channel is copied once, for the right).
    const r = right === left ? right.slice() : right;
    try {
      worker.postMessage({ left, right: r }, [left.buffer, r.buffer]);
    } catch {
      // A decoder whose channels cannot be handed over: copied after all.
      const l = left.slice(), c = r.slice();
      worker.postMessage({ left: l, right: c }, [l.buffer, c.buffer]);
    }
  });
}
