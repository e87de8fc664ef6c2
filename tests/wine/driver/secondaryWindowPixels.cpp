/*
 * Pictures from the screen, from a program's resources and from files are all brought to one pixel
 * format by pixelsOf, so that they can be compared value by value. Any failure on the way gives an
 * empty Picture, which the two comparing functions turn into -1 rather than a match. The bitmaps
 * and device contexts made on the way are released before each function returns.
 */
#include "secondaryWindowPixels.h"

#include "rig.h"

namespace {

// The bitmap must not be selected into a device context while GetDIBits reads it. At 32 bits a
// pixel the rows need no padding, so they fit the vector exactly.
Picture pixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
    if (GetDIBits(dc, bitmap, 0, height, picture.pixels.data(), &format, DIB_RGB_COLORS) != height)
        return {};
    // The top byte carries no colour and may differ between sources; left in, equal colours could
    // compare as unequal.
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
    return picture;
}

// The pixels of a loaded bitmap, which it deletes.
Picture pictureOf(HBITMAP bitmap) {
    Picture picture;
    BITMAP size;
    if (bitmap && GetObjectW(bitmap, sizeof size, &size)) {
        const HDC screen = GetDC(nullptr);
        picture = pixelsOf(screen, bitmap, size.bmWidth, size.bmHeight);
        ReleaseDC(nullptr, screen);
    }
    DeleteObject(bitmap);
    return picture;
}

}  // namespace

Picture screenArea(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return {};
    const HDC screen = GetDC(nullptr);
    const HDC copy = CreateCompatibleDC(screen);
    // Made from the screen's context, not the copy's: a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(copy, previous);
    Picture picture = pixelsOf(copy, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return picture;
}

Picture clientAreaOnScreen(HWND window) {
    RECT client;
    POINT origin = {0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return {};
    // A client rectangle starts at 0,0, so right and bottom are its size: an origin of 309,219 and
    // a client area of 400 by 300 end at 709,519.
    return screenArea({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
}

Picture bitmapOfProgram(const std::wstring& program, int id) {
    const HMODULE module = LoadLibraryExW(windowsBinPath(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    // The pixels are copied out before the module is freed. A DIB section keeps the bitmap's own
    // colours instead of converting them to the screen's format.
    const Picture picture = pictureOf(
        static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    FreeLibrary(module);
    return picture;
}

Picture bitmapFile(const std::wstring& path) {
    return pictureOf(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

long pixelsUnlikePattern(const Picture& shown, const Picture& pattern) {
    // Zero would read as a perfect match.
    if (shown.pixels.empty() || pattern.pixels.empty()) return -1;
    long unlike = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.pixels[static_cast<size_t>(y) * shown.width + x] !=
                pattern.pixels[static_cast<size_t>(y % pattern.height) * pattern.width + x % pattern.width])
                ++unlike;
    return unlike;
}

int shownRowOf(const Picture& shown, const Picture& page) {
    if (shown.pixels.empty() || page.pixels.empty() || shown.width > page.width) return -1;
    // The last row tried still leaves a full view: 300 rows shown of a 1000-row page allow 0 to
    // 700. Where rows repeat, the topmost match wins; a page shorter than the view never enters
    // the loop.
    for (int top = 0; top + shown.height <= page.height; ++top) {
        bool same = true;
        for (int y = 0; same && y < shown.height; ++y)
            for (int x = 0; same && x < shown.width; ++x) same = shown.at(x, y) == page.at(x, top + y);
        if (same) return top;
    }
    return -1;
}
