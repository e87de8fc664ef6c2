// A song converted in a worker of its own (songWorker.js), by the conversion `make player` runs.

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

// The song's bytes (a Uint8Array whose buffer the worker takes: the caller reads them no more)
// and its file's name; resolves to { mp3, kept, seconds, peaks } or { refusal }: the words after
// the file's name. signal: an AbortSignal, which ends the worker.
export function convertSong(bytes, name, onProgress, signal) {
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
  const buffer = whole ? bytes.buffer : bytes.slice().buffer;
  return workerJob(new URL('./songWorker.js', import.meta.url), signal, 'the conversion stopped', (worker, done, failed) => {
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) onProgress(data.progress);
      else if (data.error) failed(new Error(data.error));
      else done(data);
    };
    worker.postMessage({ bytes: buffer, name }, [buffer]);
  });
}
