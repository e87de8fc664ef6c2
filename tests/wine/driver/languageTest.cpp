/*
 * Starts a player once per locale and checks its main captions against the set for that language.
 * Each case runs its own process, because the locale is handed over in the environment at start.
 */
#include <gtest/gtest.h>

#include <string>

#include "playerProcess.h"
#include "playerWindow.h"

namespace {

struct CaptionSet {
    const wchar_t* heading;
    const wchar_t* bandButton;
    const wchar_t* socialButton;
    const wchar_t* lyricsButton;
};

const CaptionSet ITALIAN = {L"  Seleziona la Canzone Demo >", L"Il Gruppo Rock", L"Social Network", L"Testo Canzoni"};
const CaptionSet ENGLISH = {L"  Select demo Song >", L"The Rock Group", L"Social Network", L"Text Songs"};
// Differs from ENGLISH in the heading alone, so only that caption tells the fallback from the
// English set.
const CaptionSet DEFAULTS = {L"  Select Song >", L"The Rock Group", L"Social Network", L"Text Songs"};

// Wine takes the user's keyboard layout from the locale of the process's Unix environment.
void expectCaptionsUnderLocale(const wchar_t* locale, const CaptionSet& expected) {
    // LC_ALL outranks LANG and the other LC_ variables, so the rig's own locale cannot show
    // through.
    PlayerProcess player(L"velmora-player.exe", L"", {std::wstring(L"LC_ALL=") + locale});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    expectMainCaptions(window, expected.heading, expected.bandButton, expected.socialButton, expected.lyricsButton);
}

}  // namespace

TEST(Language, AnItalianLayoutGivesTheItalianCaptions) { expectCaptionsUnderLocale(L"it_IT.UTF-8", ITALIAN); }

TEST(Language, AnEnglishLayoutGivesTheEnglishCaptionsWithTheDemoHeading) {
    expectCaptionsUnderLocale(L"en_GB.UTF-8", ENGLISH);
}

TEST(Language, AFrenchLayoutGivesTheDefaultCaptions) { expectCaptionsUnderLocale(L"fr_FR.UTF-8", DEFAULTS); }
