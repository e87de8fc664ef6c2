#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"

namespace {

struct CaptionSet {
    const wchar_t* heading;
    const wchar_t* bandButton;
    const wchar_t* socialButton;
    const wchar_t* lyricsButton;
};

const CaptionSet ITALIAN = {L"  Seleziona la Canzone Demo >", L"Il Gruppo Rock", L"Social Network", L"Testo Canzoni"};
const CaptionSet ENGLISH = {L"  Select demo Song >", L"The Rock Group", L"Social Network", L"Text Songs"};
const CaptionSet DEFAULTS = {L"  Select Song >", L"The Rock Group", L"Social Network", L"Text Songs"};

// Wine takes the user's keyboard layout from the locale of the process's Unix environment.
void expectCaptionsUnderLocale(const wchar_t* locale, const CaptionSet& expected) {
    PlayerProcess player(L"velmora-player.exe", L"", {std::wstring(L"LC_ALL=") + locale});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";

    const std::vector<std::wstring> entries = songListEntries(window);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], expected.heading);
    EXPECT_EQ(windowText(GetDlgItem(window, IDC_BAND_BUTTON)), expected.bandButton);
    EXPECT_EQ(windowText(GetDlgItem(window, IDC_SOCIAL_BUTTON)), expected.socialButton);
    EXPECT_EQ(windowText(GetDlgItem(window, IDC_LYRICS_BUTTON)), expected.lyricsButton);
}

}  // namespace

TEST(Language, AnItalianLayoutGivesTheItalianCaptions) { expectCaptionsUnderLocale(L"it_IT.UTF-8", ITALIAN); }

TEST(Language, AnEnglishLayoutGivesTheEnglishCaptionsWithTheDemoHeading) {
    expectCaptionsUnderLocale(L"en_GB.UTF-8", ENGLISH);
}

TEST(Language, AFrenchLayoutGivesTheDefaultCaptions) { expectCaptionsUnderLocale(L"fr_FR.UTF-8", DEFAULTS); }
