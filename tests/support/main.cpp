// Two words in a test's name have a meaning for the runner. "Ffmpeg" marks a test that runs ffmpeg,
// "RealTime" one that needs a sound device or a true clock. The emulated machine leaves both out.

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
