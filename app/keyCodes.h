// The virtual-key codes the shell's logic reads, restated from winuser.h so that the files named
// ...Logic need no windows.h; keyboard.cpp holds each to winuser.h's.
#pragma once

constexpr unsigned KEY_TAB = 0x09;
constexpr unsigned KEY_RETURN = 0x0D;
constexpr unsigned KEY_ESCAPE = 0x1B;
constexpr unsigned KEY_PAGE_UP = 0x21;
constexpr unsigned KEY_PAGE_DOWN = 0x22;
constexpr unsigned KEY_END = 0x23;
constexpr unsigned KEY_HOME = 0x24;
constexpr unsigned KEY_UP = 0x26;
constexpr unsigned KEY_DOWN = 0x28;
constexpr unsigned KEY_MEDIA_NEXT_TRACK = 0xB0;
constexpr unsigned KEY_MEDIA_PREV_TRACK = 0xB1;
constexpr unsigned KEY_MEDIA_STOP = 0xB2;
constexpr unsigned KEY_MEDIA_PLAY_PAUSE = 0xB3;
