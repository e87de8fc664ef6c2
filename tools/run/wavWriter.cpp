// wav-writer FIFO OUT.wav: appends the 16-bit stereo 44100 Hz PCM that arrives on FIFO to OUT.wav
// and keeps the file's RIFF header true after every write, so that a player can open the file
// while it grows, and it is complete whenever this program stops. Writers may come and go (the
// sound device is opened once per song); SIGINT or SIGTERM ends it after what is already in the
// FIFO. It takes the sound at the pace it plays, so the writer (Wine's sound thread, through a
// sound device that plays nowhere and so would run ahead) waits as at a sound card.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr uint32_t RATE = 44100, CHANNELS = 2, BITS = 16, BLOCK_ALIGN = CHANNELS * BITS / 8;
constexpr uint32_t HEADER_BYTES = 44;
// The RIFF size field is 32 bits: past this the file stops growing (about 6.7 hours).
constexpr uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - (HEADER_BYTES - 8) - BLOCK_ALIGN;

volatile sig_atomic_t stopping = 0;
void stop(int) { stopping = 1; }

double now() {
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

void putLE(unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool writeAll(int fd, const unsigned char* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written, size -= static_cast<size_t>(written), at += written;
    }
    return true;
}

// The header for dataBytes of samples. The sizes are the last thing written after each append,
// so the header never claims samples that are not in the file yet.
bool writeHeader(int fd, uint32_t dataBytes) {
    unsigned char header[HEADER_BYTES];
    std::memcpy(header, "RIFF\0\0\0\0WAVEfmt ", 16);
    putLE(header + 4, HEADER_BYTES - 8 + dataBytes, 4);
    putLE(header + 16, 16, 4);  // the fmt chunk's size
    putLE(header + 20, 1, 2);   // PCM
    putLE(header + 22, CHANNELS, 2);
    putLE(header + 24, RATE, 4);
    putLE(header + 28, RATE * BLOCK_ALIGN, 4);
    putLE(header + 32, BLOCK_ALIGN, 2);
    putLE(header + 34, BITS, 2);
    std::memcpy(header + 36, "data", 4);
    putLE(header + 40, dataBytes, 4);
    return writeAll(fd, header, sizeof header, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wav-writer FIFO OUT.wav\n");
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = stop;  // no SA_RESTART: a blocked read returns, and we finish
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Opened for writing too, so the FIFO never reads as ended between two openings of the device.
    const int in = open(argv[1], O_RDWR);
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) {
        std::fprintf(stderr, "wav-writer: %s: %s\n", in < 0 ? argv[1] : argv[2], std::strerror(errno));
        return 1;
    }
    if (!writeHeader(out, 0)) {
        std::fprintf(stderr, "wav-writer: %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    // Reads of 46 ms of sound, so the pace is even.
    static unsigned char buffer[8192];
    size_t pending = 0;  // bytes of a frame not yet complete, at the start of buffer
    uint64_t dataBytes = 0;
    bool full = false;
    double due = now();  // when what was taken so far will have played
    for (;;) {
        if (stopping) fcntl(in, F_SETFL, O_NONBLOCK);  // what is already there, then the end
        const ssize_t got = read(in, buffer + pending, sizeof buffer - pending);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const size_t have = pending + static_cast<size_t>(got);
        size_t whole = have - have % BLOCK_ALIGN;
        if (dataBytes + whole > MAX_DATA_BYTES) {
            if (!full) std::fprintf(stderr, "wav-writer: %s is as long as a WAV file can be; the rest is dropped\n", argv[2]);
            full = true;
            whole = static_cast<size_t>(MAX_DATA_BYTES - dataBytes);
        }
        if (whole > 0) {
            if (!writeAll(out, buffer, whole, static_cast<off_t>(HEADER_BYTES + dataBytes)) ||
                !writeHeader(out, static_cast<uint32_t>(dataBytes + whole))) {
                std::fprintf(stderr, "wav-writer: %s: %s\n", argv[2], std::strerror(errno));
                return 1;
            }
            dataBytes += whole;
        }
        pending = have % BLOCK_ALIGN;
        std::memmove(buffer, buffer + have - pending, pending);
        // A pause in the sound is no credit for a burst after it.
        due = std::max(due, now()) + static_cast<double>(got) / (RATE * BLOCK_ALIGN);
        const double ahead = due - now();
        if (ahead > 0 && !stopping) {
            const timespec wait = {static_cast<time_t>(ahead), static_cast<long>((ahead - static_cast<time_t>(ahead)) * 1e9)};
            nanosleep(&wait, nullptr);  // a signal cuts it short
        }
    }
    close(out);
    return 0;
}
