// The system libraries the programs load at their first call (cmake/delayLoad.cmake) come from
// the system folder only, never from the folder the player was started from: a wmvcore.dll or a
// winmm.dll lying beside a player in a Downloads folder is never loaded, and so never run.
#pragma once

// First thing at start: from now on a library named without a path is looked for in the system
// folder alone, where the system can be told so (Windows 8, and 7 with its update; Wine). Where
// it cannot, the delay-loaded libraries are still loaded by their full paths.
void searchOnlyTheSystemFolder();

// Whether the system library `name` (e.g. "wmvcore.dll") is, or can be, loaded from the system
// folder: a caller that can do without it asks before its first call, which would otherwise end
// the process.
bool systemLibraryPresent(const char* name);
