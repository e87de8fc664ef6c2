/*
 * Creates one font with a cell height of 15 and no named typeface.
 */
#include "controlFont.h"

const HFONT controlFont = CreateFontW(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                      VARIABLE_PITCH, nullptr);
