// Driving the player's main window as a person would, from outside its process.
#pragma once

#include "resource.h"

#include <windows.h>

#include <string>
#include <vector>

#include "songSound.h"

HWND songListOf(HWND mainWindow);
int selectedEntry(HWND mainWindow);
std::vector<std::wstring> songListEntries(HWND mainWindow);

// The window with the keyboard focus in the thread of `window`.
HWND focusOf(HWND window);

// What a pick from the drop-down does: the list changes its selection and tells its parent.
void pickEntry(HWND mainWindow, int entry);
// The same, posted, so that picks follow one another as fast as the player's queue takes them.
void postPickEntry(HWND mainWindow, int entry);

// Clicks one of the main window's buttons, posted as the button's own click would be.
void press(HWND mainWindow, int button);

// The visible children of `window` of this class (compared as Windows does, without case).
std::vector<HWND> childrenOf(HWND window, const wchar_t* className);
// The texts a message box shows (its icon is a text-less static too).
std::vector<std::wstring> messageTexts(HWND box);

// Checks the main window's captions: the song list's heading and the three buttons'; and that
// the list holds the heading and this many songs.
void expectMainCaptions(HWND mainWindow, const wchar_t* heading, const wchar_t* bandButton,
                        const wchar_t* socialButton, const wchar_t* lyricsButton, size_t songs = SONG_COUNT);

// Checks that `window`'s client area has this size and that the window opened with its top-left
// corner where its player's main window has it when centred on the desktop, as every window of
// the player does (the main window is centred by its outer size, which its frame decides).
void expectPlacedAtDesktopOrigin(HWND window, int clientWidth, int clientHeight);

// Waits until the last song heard in the captures is `song` and has played `seconds` of itself.
bool waitUntilHeard(int song, double seconds, DWORD timeoutMs);
std::string describe(const std::vector<HeardSong>& heard);  // for failure messages
