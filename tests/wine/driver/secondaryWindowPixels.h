// What a window shows on the screen, set against a picture that a player carries.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What the screen of the calling thread's desktop shows in `area`.
Picture screenArea(const RECT& area);
// The screen's pixels under the client area of `window`, a window of any process.
Picture clientAreaOnScreen(HWND window);

// Bitmap `id` of a program under the Windows build folder, read from its file, not run.
Picture bitmapOfProgram(const std::wstring& program, int id);
// A bitmap file (a .bmp) as Windows loads it.
Picture bitmapFile(const std::wstring& path);

// How many pixels of `shown` differ from `pattern` laid from `shown`'s top-left corner and
// repeated, as a pattern brush fills a window's background; -1 when either is missing.
long pixelsUnlikePattern(const Picture& shown, const Picture& pattern);

// The row of `page` that `shown` begins at, where `shown` is `page`'s rows from there on and its
// columns from the left, as a window shows a page scrolled to that row; -1 where it is none.
int shownRowOf(const Picture& shown, const Picture& page);
