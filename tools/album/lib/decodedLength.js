// A song's decoded length against the one its header gives: how both roads tell a file cut short
// or damaged (a FLAC's STREAMINFO and a WAV's data chunk give it exactly), which would play in part.

// The player's samples, 16-bit stereo at 44100 Hz.
export const PCM_BYTES_PER_SECOND = 176400;

// Decoders end a song up to a frame or so off its header's length; shorter than this, it is cut.
export const CUT_SHORT_SECONDS = 0.05;

export const pcmSeconds = (bytes) => bytes / PCM_BYTES_PER_SECOND;

// headerSeconds: 0 or less where the header gives no length.
export const isCutShort = (decodedSeconds, headerSeconds) => headerSeconds > 0 && decodedSeconds < headerSeconds - CUT_SHORT_SECONDS;

// 1:45.7
export const clock = (seconds) => `${Math.floor(seconds / 60)}:${(seconds % 60).toFixed(1).padStart(4, '0')}`;

// What a song cut short is told, or null: "it decodes to 0:01.0 of the 0:02.0 its header gives".
export function shortfall(decodedSeconds, headerSeconds) {
  return isCutShort(decodedSeconds, headerSeconds) ? `it decodes to ${clock(decodedSeconds)} of the ${clock(headerSeconds)} its header gives` : null;
}
