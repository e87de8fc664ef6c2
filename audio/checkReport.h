// The audio engine's check: stays on in the delivered program. A failed check shows the failed
// expression, the header MP3Player and the line, and the user ends the program or goes on.
#pragma once

// True when `expression` held; otherwise shows the report and, if the user goes on, is false.
#define MP3_CHECK(expression) ((expression) ? true : (reportFailedCheck(#expression, __LINE__), false))

// Shows the report; ends the process if the user chooses so, else returns.
void reportFailedCheck(const char* expression, int line);
