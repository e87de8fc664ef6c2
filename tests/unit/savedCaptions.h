// For tests that change the captions: each case starts from the captions the program starts
// with, and they are put back after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "captions.h"

class SavedCaptions : public ::testing::Test {
protected:
    SavedCaptions() {
        for (int index = 0; index < CAPTION_COUNT; ++index) saved[index] = *captionTable[index];
    }
    void TearDown() override { restore(); }
    void restore() {
        for (int index = 0; index < CAPTION_COUNT; ++index) *captionTable[index] = saved[index];
        bitmapOffset = savedOffset;
    }

private:
    const wchar_t* saved[CAPTION_COUNT] = {};
    const std::int32_t savedOffset = bitmapOffset;
};
