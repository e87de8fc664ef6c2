#include "webPages.h"

#include <windows.h>

#include <shellapi.h>

const wchar_t* socialPageAddress = L"";
const wchar_t* playerPageAddress = L"";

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
    if (*socialPageAddress != L'\0') openWebPage(socialPageAddress);
    if (*playerPageAddress != L'\0') openWebPage(playerPageAddress);
}
