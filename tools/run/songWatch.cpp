// song-watch: prints the entry of the player's song list each time its selection changes, as
// "N<TAB>text" in UTF-8, until the player's window closes. It reads the list as any program may,
// by asking it through window messages; the player starts a song by selecting its entry, so each
// line marks a song's start.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "resource.h"

namespace {

// The player's GUI thread answers nothing while it decodes a song: wait that long.
constexpr UINT ANSWER_MS = 60000;

bool ask(HWND list, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
    return SendMessageTimeoutW(list, message, wParam, lParam, SMTO_ABORTIFHUNG, ANSWER_MS, &result) != 0;
}

std::string utf8(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    HWND window = nullptr;
    for (int tries = 0; tries < 600 && !(window = FindWindowW(L"myWindowClass", nullptr)); ++tries) Sleep(100);
    if (!window) {
        std::fprintf(stderr, "song-watch: no player window\n");
        return 1;
    }
    const HWND list = GetDlgItem(window, IDC_SONG_LIST);
    LRESULT shown = CB_ERR;
    while (IsWindow(window)) {
        DWORD_PTR entry = 0, length = 0;
        if (ask(list, CB_GETCURSEL, 0, 0, entry) && static_cast<LRESULT>(entry) != shown) {
            shown = static_cast<LRESULT>(entry);
            // Entry 0 is the heading, not a song.
            if (shown > 0 && ask(list, CB_GETLBTEXTLEN, entry, 0, length) && static_cast<LRESULT>(length) != CB_ERR) {
                std::wstring text(length + 1, L'\0');
                DWORD_PTR copied = 0;
                if (ask(list, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(&text[0]), copied)) {
                    text.resize(copied);
                    std::printf("%d\t%s\n", static_cast<int>(shown), utf8(text).c_str());
                    std::fflush(stdout);
                }
            }
        }
        Sleep(100);
    }
    return 0;
}
