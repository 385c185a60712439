// Our Video 1 compressor beside ffmpeg's, on ffmpeg's test pattern.

#include "common/text.h"
#include "tests/bench/bench.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"

#include <cmath>

namespace {

constexpr int frames = 100;
constexpr int runs = 3;

struct Video1 : MediaTest {
    double Compress(const Bytes& pictures, int32_t keyFrameRate) {
        const VideoFormat format{MakeBitmapHeader(640, 480, 16)};
        const CompressorSettings settings{.fccHandler = FourCC("MSVC"),
                                          .quality = 7500,
                                          .rate = 25,
                                          .scale = 1,
                                          .keyFrameRate = keyFrameRate};
        std::string path = folder / "ours";
        RemoveFile(path + ".AVI");
        return SecondsFor([&] {
            MediaFile file = CreateMediaFile(path, "avi", Overwrite::Silently, frames, &format,
                                             &settings, nullptr);
            for (size_t at = 0; at < pictures.size(); at += format.header.biSizeImage)
                EXPECT_TRUE(
                    FILE_WriteNextVideoFrame(file.module, file.handle, &pictures[at], &format));
            EXPECT_TRUE(file.Close());
        });
    }

    double Psnr(const Bytes& original, const std::string& name) {
        const Bytes decoded = FfmpegOutput(folder, "-i " + name + " -f rawvideo -pix_fmt bgr24");
        EXPECT_EQ(decoded.size(), original.size());
        double squares = 0;
        for (size_t i = 0; i < std::min(decoded.size(), original.size()); ++i)
            squares += (decoded[i] - original[i]) * (decoded[i] - original[i]);
        return 10 * std::log10(255.0 * 255 * original.size() / squares);
    }

    double KilobytesPerFrame(const std::string& name) {
        return FileSize(OpenForReading(folder / name)) / 1024.0 / frames;
    }
};

} // namespace

TEST_F(Video1, AgainstFfmpeg) {
    Ffmpeg(folder, Format("-f lavfi -i testsrc2=s=640x480:r=25 -frames:v %d -c:v rawvideo "
                          "-pix_fmt bgr24 full.avi",
                          frames));
    Ffmpeg(folder, "-i full.avi -c:v rawvideo -pix_fmt rgb555le source.avi");
    const Bytes original = FfmpegOutput(folder, "-i full.avi -f rawvideo -pix_fmt bgr24");
    const Bytes pictures = FfmpegOutput(folder, "-i source.avi -vf vflip -f rawvideo");

    const double theirTime = Median(
        runs, [&] { return FfmpegSeconds(folder, "-i source.avi -c:v msvideo1 theirs.avi"); });
    const double theirSize = KilobytesPerFrame("theirs.avi");
    Report("ffmpeg's Video 1: PSNR", Psnr(original, "theirs.avi"), "dB");
    Report("ffmpeg's Video 1: frame size", theirSize, "KB");
    Report("ffmpeg's Video 1: frame time", theirTime * 1000 / frames, "ms");

    // Our default, and ffmpeg's.
    for (const int32_t keyFrameRate : {4, 25}) {
        const std::string ours = Format("Video 1, key frame every %d: ", keyFrameRate);
        const double time = Median(runs, [&] { return Compress(pictures, keyFrameRate); });
        Report(ours + "PSNR", Psnr(original, "ours.AVI"), "dB", AtLeast(35));
        Report(ours + "size over ffmpeg's", KilobytesPerFrame("ours.AVI") / theirSize, "x",
               AtMost(2));
        Report(ours + "time over ffmpeg's", time / theirTime, "x", AtMost(0.5));
    }
}
