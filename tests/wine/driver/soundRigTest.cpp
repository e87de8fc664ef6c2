#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "captures.h"
#include "playerProcess.h"
#include "rig.h"

// What a program plays reaches the capture file sample for sample: a second of a tone on the
// left and a counting pattern on the right, so that any resampling, mixing or reordering shows.
TEST(SoundCapture, RecordsExactlyThePcmAProgramPlayed) {
    Pcm played;
    for (int frame = 0; frame < 44100; ++frame) {
        played.push_back(static_cast<std::int16_t>(12000 * std::sin(frame * 2 * 3.14159265 * 440 / 44100)));
        played.push_back(static_cast<std::int16_t>((frame * 7) % 20000 - 10000));
    }
    const std::wstring pcmPath = rigPath(L"round-trip.pcm");
    std::ofstream(pcmPath.c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(played.data()), played.size() * 2);

    clearCaptures();
    PlayerProcess tonePlayer(L"tests\\wine\\tone-player.exe", L"\"" + pcmPath + L"\"");
    ASSERT_EQ(tonePlayer.waitForExit(120000), 0u);
    ASSERT_TRUE(waitForCapturesToSettle(30000));

    const auto files = captureFiles();
    ASSERT_EQ(files.size(), 1u) << "one opening of the device, one capture file";
    const Pcm captured = readCapture(files[0]);
    const long start = findPcm(captured, played);
    ASSERT_GE(start, 0) << "the played samples are not in the capture of " << captured.size() << " samples";
    EXPECT_EQ(start % 2, 0) << "left and right swapped";
}
