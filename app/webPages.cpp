#include "webPages.h"

#include <windows.h>

#include <shellapi.h>

#include "webAddresses.h"

const wchar_t* const socialPageAddress = SOCIAL_PAGE_ADDRESS;
const wchar_t* const playerPageAddress = PLAYER_PAGE_ADDRESS;

static_assert(sizeof(SHELLEXECUTEINFOW) == 60, "the shell is asked with the 32-bit structure");

bool openWebPage(const wchar_t* address) {
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    // No UI: a page that cannot be opened is not worth a dialog of the shell's own.
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_DOENVSUBST;
    request.lpVerb = L"open";
    request.lpFile = address;
    request.nShow = SW_SHOW;
    return ShellExecuteExW(&request) != FALSE;
}

void openBandPages() {
    openWebPage(socialPageAddress);
    openWebPage(playerPageAddress);
}
