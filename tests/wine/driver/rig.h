// What the rig (rig.sh) gives a test: where the Windows build and the run's state are, and a
// bounded wait.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A path under the Windows build folder, e.g. windowsBinPath(L"velmora-player.exe").
std::wstring windowsBinPath(const std::wstring& relative);
// A path under the rig's state folder (captures, the web-address log).
std::wstring rigPath(const std::wstring& relative);
// A path under the native build folder's albums.
std::wstring albumPath(const std::wstring& relative);

// Polls `condition` until it holds or `timeoutMs` has passed; pumps this thread's messages
// meanwhile. Returns whether the condition came true.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

std::string readFileBytes(const std::wstring& path);
bool fileExists(const std::wstring& path);

// The addresses the rig's browser was asked to open, in the order the shell opened them: it logs
// each with the time its process was created, and sorting by that time undoes any overtaking.
std::vector<std::string> loggedAddresses();
