// The album's texts as the album writer put them into a written program's string table, read
// from the file itself, so tests expect what that program carries rather than a compiled-in copy.
#pragma once

#include <string>

// The string `id` of the program under the Windows build folder; empty when it has none.
std::wstring albumString(const std::wstring& program, int id);

// UTF-8, for failure messages and address comparisons.
std::string utf8(const std::wstring& text);
