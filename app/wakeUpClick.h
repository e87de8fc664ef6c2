// The wake-up click: a client-area click posted to the main window only so that the message
// loop fetches a message and runs its song-switch check.
#pragma once

void postWakeUpClick();
