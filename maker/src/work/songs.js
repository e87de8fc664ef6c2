// A song decoded by the browser, and encoded to MP3 in a worker of its own.

export const RATE = 44100;

// The song decoded and resampled to 44100 Hz stereo: { left, right, seconds }. The decoder takes
// its bytes' buffer for its own: handOver gives it bytes' own (which the caller no longer
// reads) rather than a copy.
export async function decodeSong(bytes, { handOver = false } = {}) {
  const context = new OfflineAudioContext(2, 1, RATE);
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
  const buffer = await context.decodeAudioData(handOver && whole ? bytes.buffer : bytes.slice().buffer);  // resamples to RATE
  if (buffer.length === 0) throw new Error('no sound');
  if (buffer.numberOfChannels <= 2) {
    const left = buffer.getChannelData(0);
    return { left, right: buffer.numberOfChannels === 2 ? buffer.getChannelData(1) : left, seconds: buffer.duration };
  }
  // More channels: the browser's own down-mix to stereo.
  const mix = new OfflineAudioContext(2, buffer.length, RATE);
  const source = mix.createBufferSource();
  source.buffer = buffer;
  source.connect(mix.destination);
  source.start();
  const rendered = await mix.startRendering();
  return { left: rendered.getChannelData(0), right: rendered.getChannelData(1), seconds: buffer.duration };
}

// Encodes in a worker of its own; resolves to the MP3's bytes. signal: an AbortSignal.
export function encodeSong({ left, right }, onProgress, signal) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./songWorker.js', import.meta.url), { type: 'module' });
    const end = (fn, value) => { worker.terminate(); signal?.removeEventListener('abort', abort); fn(value); };
    const abort = () => end(reject, new DOMException('cancelled', 'AbortError'));
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort);
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) onProgress(data.progress);
      else if (data.mp3) end(resolve, data.mp3);
      else end(reject, new Error(data.error));
    };
    worker.onerror = (e) => end(reject, new Error(e.message || 'the encoder stopped'));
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
