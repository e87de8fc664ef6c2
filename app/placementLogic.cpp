/*
 * Centres the main window's fixed size: 1920 by 1080 gives (960 - 295, 540 - 150), or (665, 390).
 */
#include "placementLogic.h"

WindowOrigin centredWindowOrigin(int desktopWidth, int desktopHeight) {
    return {desktopWidth / 2 - MAIN_WINDOW_WIDTH / 2, desktopHeight / 2 - MAIN_WINDOW_HEIGHT / 2};
}
