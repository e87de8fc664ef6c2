// The audio engine's check: stays on in the delivered program. A failed check shows the failed
// expression, the header MP3Player and the line, and the user ends the program or goes on.
// The report quotes the expression as written: reformatting a checked expression changes what
// the user and the tests read.
#pragma once

// True when `expression` held; otherwise shows the report and, if the user goes on, is false.
#define MP3_CHECK(expression) ((expression) ? true : (reportFailedCheck(#expression, __LINE__), false))

// Shows the report; ends the process (exit code 3) only when the user explicitly chooses so;
// any other way of dismissing it returns.
void reportFailedCheck(const char* expression, int line);
