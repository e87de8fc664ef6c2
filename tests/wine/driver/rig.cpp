/*
 * Turns Unix folders named by environment variables into Windows paths, polls for conditions while
 * keeping the thread's messages moving, and reads files, among them the log of opened addresses.
 * The path functions throw when their variable is unset.
 */
#include "rig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// Wine shows the Linux file system as drive Z:.
std::wstring fromUnixPath(const char* variable, const std::wstring& relative) {
    const char* unixPath = std::getenv(variable);
    if (!unixPath) throw std::runtime_error(std::string(variable) + " is not set: run this under tests/wine/rig.sh");
    std::wstring path = L"Z:";
    // Each byte becomes one wide character, as suits ASCII paths: /a/b gives Z:\a\b.
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : wchar_t(*c);
    return path + L"\\" + relative;
}

}  // namespace

std::wstring windowsBinPath(const std::wstring& relative) { return fromUnixPath("VELMORA_WINDOWS_BIN", relative); }
std::wstring rigPath(const std::wstring& relative) { return fromUnixPath("VELMORA_RIG", relative); }
std::wstring albumPath(const std::wstring& relative) { return windowsBinPath(L"..\\albums\\" + relative); }

bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction stays right when the tick count wraps. The condition is tested
        // first, so even a zero timeout tests it once.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(20);
    }
}

std::string readFileBytes(const std::wstring& path) {
    // A file that cannot be opened reads as empty, so a missing log gives no addresses.
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> loggedAddresses() {
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream log(readFileBytes(rigPath(L"urls.log")));
    std::string when, address;
    while (log >> when >> address) entries.emplace_back(when, address);
    std::stable_sort(entries.begin(), entries.end());
    std::vector<std::string> addresses;
    for (const auto& entry : entries) addresses.push_back(entry.second);
    return addresses;
}
