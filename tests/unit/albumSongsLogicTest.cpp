/*
 * Checks how the player copes with albums of different lengths: counting the songs, going round
 * from the last to the first, numbering title strings, naming lyrics windows and sizing the
 * dropped list. Most tests run a table of cases through one function and compare plain values, so
 * no window or audio device is needed. The play state is made of local atomics, so no case sees
 * another's.
 */
#include <gtest/gtest.h>

#include <string>

#include "albumSongsLogic.h"
#include "songListLogic.h"
#include "waveOutputLogic.h"

namespace {

// An album holding songs 1 to `held` (and maybe more after a gap, which do not count).
struct CountCase {
    const char* album;
    int held;
    int afterGap;
    int counted;
};

TEST(AlbumSongs, AreCountedFromTheFirstToTheFirstMissing) {
    const CountCase cases[] = {
        {"one song", 1, 0, 1},
        {"the EP's five", 5, 0, 5},
        {"twelve", 12, 0, 12},
        {"twenty, the most", 20, 0, 20},
        {"more than twenty: the player takes twenty", 25, 0, 20},
        {"a gap ends the album", 3, 5, 3},
        {"none at all still counts one, so that the end of a song has somewhere to go", 0, 0, 1},
    };
    for (const CountCase& c : cases) {
        // The callback stands in for the resource lookup. With held 3 and afterGap 5, song 4 is
        // missing, so the count stays 3 although song 5 exists.
        const int counted = countAlbumSongs([&](int n) { return n <= c.held || n == c.afterGap; });
        EXPECT_EQ(counted, c.counted) << c.album;
    }
}

TEST(AlbumSongs, TheEndOfTheLastSongGoesOnToTheFirst) {
    struct Case {
        int songs, ended, next;
    };
    const Case cases[] = {{1, 1, 1}, {5, 2, 3}, {5, 4, 5}, {5, 5, 1}, {12, 11, 12}, {12, 12, 1}, {20, 19, 20}, {20, 20, 1}};
    for (const Case& c : cases) {
        std::atomic<std::int32_t> currentSong{c.ended};
        // Equal to currentSong, as when nothing was chosen during playback; otherwise the
        // selection would stand and not move on.
        const std::atomic<std::int32_t> startedSong{c.ended};
        // Must be 1, since a done notice that finds 0 is taken for a device reset and changes
        // nothing.
        std::atomic<std::int32_t> isPlaying{1};
        std::atomic<std::int32_t> songEnded{0};
        EXPECT_TRUE(handleWaveOutMessage(WAVE_OUT_DONE, currentSong, startedSong, isPlaying, songEnded, c.songs));
        EXPECT_EQ(currentSong.load(), c.next) << "song " << c.ended << " of " << c.songs;
        EXPECT_EQ(isPlaying.load(), 0);
    }
    // Without the album's count, the EP's five.
    std::atomic<std::int32_t> currentSong{5};
    const std::atomic<std::int32_t> startedSong{5};
    std::atomic<std::int32_t> isPlaying{1};
    std::atomic<std::int32_t> songEnded{0};
    handleWaveOutMessage(WAVE_OUT_DONE, currentSong, startedSong, isPlaying, songEnded);
    EXPECT_EQ(currentSong.load(), 1);
}

TEST(AlbumSongs, TitlesOfTheEPsFiveKeepTheirPlacesAndTheOthersFollowTheCaptions) {
    EXPECT_EQ(songTitleId(1), 2001);
    EXPECT_EQ(songTitleId(5), 2005);
    // Later titles count from 2064, so song 6 gets 2064 + 6 = 2070; 2000 + 6 would be
    // IDS_SOCIAL_PAGE.
    EXPECT_EQ(songTitleId(6), 2070);
    EXPECT_EQ(songTitleId(20), 2084);
    // No title lands on another string of the table.
    for (int n = 1; n <= MOST_SONGS; ++n) {
        const int id = songTitleId(n);
        EXPECT_NE(id, IDS_MAIN_WINDOW_TITLE);
        EXPECT_NE(id, IDS_SOCIAL_PAGE);
        EXPECT_NE(id, IDS_PLAYER_PAGE);
        EXPECT_FALSE(id >= IDS_ITALIAN_CAPTIONS && id < IDS_ITALIAN_CAPTIONS + CAPTION_COUNT) << n;
        EXPECT_FALSE(id >= IDS_ENGLISH_CAPTIONS && id < IDS_ENGLISH_CAPTIONS + CAPTION_COUNT) << n;
    }
}

TEST(AlbumSongs, EachSongHasItsLyricsWindowClass) {
    const std::pair<int, std::wstring> cases[] = {{1, L"Testo1"}, {5, L"Testo5"}, {9, L"Testo9"}, {10, L"Testo10"},
                                                  {12, L"Testo12"}, {20, L"Testo20"}};
    for (const auto& [song, expected] : cases) {
        // Two-digit songs need the most room: "Testo20" takes seven characters and the terminator
        // that the comparison below relies on.
        wchar_t name[LYRICS_CLASS_NAME_LENGTH];
        lyricsWindowClassName(song, name);
        EXPECT_EQ(std::wstring(name), expected);
    }
}

TEST(SongList, TheDroppedListEndsWithinTheWindowAndScrollsToTheRest) {
    struct Case {
        const char* album;
        int entries, room, itemHeight, shown;
    };
    // The window leaves about 220 px under the list's field; entries of 16 px, a 2 px frame.
    const Case cases[] = {
        {"the EP: heading and five titles, all shown", 6, 220, 16, 6},
        {"one song", 2, 220, 16, 2},
        {"twelve songs fit exactly", 13, 210, 16, 13},
        {"twenty songs: as many as fit", 21, 220, 16, 13},
        {"no room at all still shows one", 21, 5, 16, 1},
        {"an unknown entry height leaves the list as it is", 21, 220, 0, 21},
    };
    // The last argument is the frame: 13 entries take 13 * 16 + 2 = 210 px, exactly the room in
    // the twelve-song case.
    for (const Case& c : cases)
        EXPECT_EQ(droppedListEntries(c.entries, c.room, c.itemHeight, 2), c.shown) << c.album;
}

}  // namespace
