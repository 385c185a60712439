/*
 * Checks the conversions between frame counts, packed time code words and text. A word keeps two
 * decimal digits in each byte, hours at the top and frames at the bottom, with 0x40 in the frame
 * byte as the drop mark. The conversions depend on the shared counting variable, so a test calls
 * CountIn first, and decoding a word can change it again.
 */
#include "tapedeck/engine/time_code.h"

#include <gtest/gtest.h>

namespace {

void CountIn(int rate, bool dropFrame) {
    counting.frameRate = rate;
    counting.dropFrame = dropFrame;
}

// The day is counted off digit by digit, as a time code generator would.
TEST(TimeCode, EveryFrameOfADayHasItsOwnWord) {
    const auto bcd = [](int value) { return TimeCode(value / 10 * 16 + value % 10); };
    for (const auto& [rate, drop] : {std::pair{25, false}, {30, false}, {30, true}}) {
        CountIn(rate, drop);
        int32_t frame = 0;
        for (int second = 0; second < 24 * 3600; ++second) {
            // Drop counting leaves out the numbers 0 and 1 when a minute begins, unless the minute
            // divides by ten: 0:00:59.29 is followed by 0:01:00.02.
            const bool skips = drop && second % 60 == 0 && second % 600 != 0;
            const TimeCode clock = bcd(second / 3600) << 24 | bcd(second / 60 % 60) << 16 |
                                   bcd(second % 60) << 8 | (drop ? 0x40 : 0);
            for (int number = skips ? 2 : 0; number < rate; ++number, ++frame) {
                const TimeCode word = clock | bcd(number);
                if (TimeCodeFromFrames(frame) != word || FramesFromTimeCode(word) != frame)
                    FAIL() << "frame " << frame << " at " << rate << (drop ? " drop" : "");
            }
        }
        EXPECT_EQ(WithinHalfADay(frame - 1), -1);
        EXPECT_EQ(TimeCodeOnTape(-5 * rate), drop ? 0x23595540u : 0x23595500u);
    }
}

TEST(TimeCode, FlagBitsAreNoDigitsAndTheDropMarkSetsTheCounting) {
    CountIn(30, false);
    // Without its flag bits the word reads 0:01:00.02, which in drop counting is 1800 + 2 - 2 =
    // 1800. The next two lines rely on the drop counting it leaves behind; decoding 0 ends it.
    EXPECT_EQ(FramesFromTimeCode(0xC08180C2), 1800);
    EXPECT_EQ(FormatTimeCode(1800), " 0:01:00.02d");
    EXPECT_EQ(ParseTimeCode("1:00.02"), 1800);
    EXPECT_EQ(FramesFromTimeCode(0), 0);
    EXPECT_EQ(FormatTimeCode(-30), "-0:00:01.00 ");
    EXPECT_EQ(TimeCodeFromFrames(-30), TimeCode(-0x100));
}

TEST(TimeCode, TypedTimes) {
    CountIn(30, false);
    // Digits pair up from the right and are cut to their limits: "1 2 3 4" is 12 seconds and 34,
    // so 29, frames. A sign counts from the reference, and whichever field is typed, In ends up as
    // the earlier time.
    const struct {
        const char* text;
        TimeField field;
        int32_t result, reference; // the reference was 1000
    } cases[] = {
        {"1:02:03.04", TimeField::In, 111694, 1000},
        {"1 2 3 4", TimeField::In, 12 * 30 + 29, 1000},
        {"0000010099", TimeField::In, 30, 1000},
        {"99:99:99.99", TimeField::Out, 25 * 108000 - 1, 1000},
        {"+-", TimeField::In, 0, 1000},
        {"1                               ", TimeField::In, 0, 1000},
        {"+5.00", TimeField::In, 1000, 1150},
        {"+5.00", TimeField::Out, 1150, 1000},
        {"-5.00", TimeField::In, 850, 1000},
        {"-5.00", TimeField::Out, 1000, 850},
    };
    for (const auto& each : cases) {
        int32_t reference = 1000;
        EXPECT_EQ(ParseTimeCode(each.text, reference, each.field), each.result) << each.text;
        EXPECT_EQ(reference, each.reference) << each.text;
    }
    EXPECT_EQ(ParseTimeCode("-0:00:01.00 "), -30);
    CountIn(25, false);
    EXPECT_EQ(ParseTimeCode("1.29"), 49);
}

} // namespace
