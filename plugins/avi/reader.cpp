/*
 * Opens an AVI file and fills an AviReader with its formats, its settings and an index of its
 * chunks. OpenAvi runs the steps in a fixed order: the header list yields the stream numbers, the
 * index is sorted into pictures and sound by those numbers, and the picture format is then
 * corrected with the help of the indexed chunks. What can be left out ends up in the reader's
 * notices, while damage to the headers or the index makes OpenAvi return NULL.
 */
#include "reader.h"

#include "codecs.h"

#include "common/riff.h"
#include "common/sound.h"
#include "common/text.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr uint32_t runLengthCodec = FourCC("MRLE");

// Streams are numbered from 0 in the order of their "strl" lists, which is how the ids in the
// index name them. An empty number matches no entry.
struct StreamNumbers {
    std::optional<int> video;
    std::optional<int> audio; // the last stream of sound that can be read
    int soundStreams = 0;
    int unusualStreams = 0;   // of PCM that is not read
    std::string unusualShape; // of the last of them: PcmShapeFault
};

// Headers have grown over the years: what a short one lacks stays zero.
template <class Record>
std::optional<size_t> ReadUpTo(const File& file, const std::optional<Chunk>& chunk,
                               Record& record) {
    // Cleared before the checks, so nothing is left over from an earlier use. A chunk that is cut
    // short counts as missing.
    record = {};
    return chunk && !chunk->cutShort ? ReadChunkStart(file, *chunk, record) : std::nullopt;
}

bool ReadStream(AviReader& avi, const Chunk& list, int number, StreamNumbers& numbers) {
    StreamHeader header;
    const auto format = FindChunk(avi.file, list, FourCC("strf"));
    // Asked of each stream, even of a type that is not read: one stream without its header or
    // format fails the whole file.
    if (!ReadUpTo(avi.file, FindChunk(avi.file, list, FourCC("strh")), header) || !format)
        return false;
    if (header.type == streamtypeVIDEO) {
        avi.settings.fccHandler = header.handler;
        avi.settings.quality = header.quality;
        avi.settings.rate = header.rate;
        avi.settings.scale = header.scale;
        avi.settings.flags = header.flags;
        numbers.video = number;
        return ReadUpTo(avi.file, format, avi.storedFormat).has_value();
    }
    if (header.type == streamtypeAUDIO) {
        StoredSoundFormat stored;
        const auto bytes = ReadUpTo(avi.file, format, stored);
        if (!bytes)
            return false;
        const auto sound = PlainPcmOf(stored, *bytes);
        ++numbers.soundStreams;
        // Sound that is not plain PCM is merely counted in soundStreams. NoteSoundLeftOut later
        // finds it by comparing the counts.
        if (sound && IsSanePcm(*sound)) {
            avi.audioFormat = *sound;
            avi.audioSampleCount = int32_t(std::min<uint32_t>(header.length, INT32_MAX));
            numbers.audio = number;
        } else if (sound) {
            ++numbers.unusualStreams;
            numbers.unusualShape = PcmShapeFault(*sound);
        }
    }
    return true;
}

std::optional<StreamNumbers> ReadHeaderList(AviReader& avi, const Chunk& form) {
    const auto list = FindList(avi.file, form, FourCC("hdrl"));
    MainHeader main;
    if (!list || !ReadUpTo(avi.file, FindChunk(avi.file, *list, FourCC("avih")), main))
        return std::nullopt;

    StreamNumbers numbers;
    int number = 0;
    for (auto chunk = FirstChunk(avi.file, *list); chunk;
         chunk = NextChunk(avi.file, *list, *chunk)) {
        // The number advances for "strl" lists alone, since the right side of && is not evaluated
        // for other chunks.
        if (chunk->type == FourCC("strl") && !ReadStream(avi, *chunk, number++, numbers))
            return std::nullopt;
    }
    // Falls back on the main header's frame period: 40000 microseconds become 1000000 / 40000, or
    // 25 frames a second. If that is zero too, a file with video is refused.
    if (!HasFrameRate(avi.settings)) {
        avi.settings.rate = microsecondsPerSecond;
        avi.settings.scale = main.microsecondsPerFrame;
    }
    if (numbers.video && !HasFrameRate(avi.settings))
        return std::nullopt;
    return numbers;
}

void NoteSoundLeftOut(AviReader& avi, const StreamNumbers& numbers) {
    const bool alone = numbers.soundStreams == 1;
    if (numbers.unusualStreams > 0)
        avi.notices.push_back(
            (alone ? "The sound of this file has " : "A stream of sound of this file has ") +
            numbers.unusualShape + ", and is left out. " + soundShapesRead);
    // Streams beyond the unusual ones and the one that is read are compressed, or were replaced by
    // a later stream. With two readable streams, 2 > 0 + 1 gives this notice.
    if (numbers.soundStreams > numbers.unusualStreams + (numbers.audio ? 1 : 0))
        avi.notices.push_back("MAVEK reads one stream of uncompressed sound from an AVI file. This "
                              "file has other sound, which is left out.");
}

bool IsPicture(const IndexEntry& entry, const StreamNumbers& numbers) {
    // The id's first character is its lowest byte, so this takes the second one: "01wb" gives 1.
    // Comparing with an empty optional is false.
    return HIBYTE(LOWORD(entry.id)) - '0' == numbers.video && HIWORD(entry.id) != cktypePALchange;
}

bool IsSound(const IndexEntry& entry, const StreamNumbers& numbers) {
    return HIBYTE(LOWORD(entry.id)) - '0' == numbers.audio;
}

bool IsPaletteChange(const IndexEntry& entry, const StreamNumbers& numbers) {
    return HIBYTE(LOWORD(entry.id)) - '0' == numbers.video && HIWORD(entry.id) == cktypePALchange;
}

// Whether the chunk that the entry names begins where the base puts it.
bool FitsAt(const File& file, const IndexEntry& entry, int64_t base) {
    ChunkHeader header;
    const int64_t position = base + entry.offset - int64_t(sizeof header);
    return position >= 0 && ReadAt(file, position, &header, sizeof header) && header.id == entry.id;
}

// Index offsets lead to a chunk's header from an origin: the "movi" list's type word or the file's
// start. The base takes them to the chunk's data. Most files open the list with the first indexed
// chunk, which tells the two kinds apart; where a JUNK chunk or an unindexed one comes first, the
// chunks themselves tell.
std::optional<int64_t> FindIndexBase(const File& file, const Chunk& movie, uint32_t firstOffset,
                                     std::span<const IndexEntry> used) {
    // Take a list whose type word is at 508 and whose first chunk header is at 512. Offsets from
    // the type word start with 4, so the origin is 512 - 4 = 508; offsets from the file's start
    // begin with 512, and the origin is 0. Either way the first chunk's data is found at 520.
    const int64_t fromList = int64_t(movie.position) - int64_t(sizeof movie.type);
    const int64_t firstOpensList = int64_t(movie.position) - firstOffset;
    const int64_t fromFile = 0;
    if (used.empty())
        return 0; // nothing to place
    // A wrong origin shows when the header found there has another id. Testing the first and the
    // last entry spares a read for each chunk.
    for (const int64_t origin : {firstOpensList, fromList, fromFile}) {
        const int64_t base = origin + int64_t(sizeof(ChunkHeader));
        if (FitsAt(file, used.front(), base) && FitsAt(file, used.back(), base))
            return base;
    }
    return std::nullopt;
}

bool ReadIndex(AviReader& avi, const Chunk& form, const StreamNumbers& numbers) {
    const auto movie = FindList(avi.file, form, FourCC("movi"));
    const auto index = FindChunk(avi.file, form, FourCC("idx1"));
    if (!movie || !index || index->cutShort)
        return false;
    // The division drops an incomplete entry at the end: 100 bytes hold 6 entries.
    std::vector<IndexEntry> entries(index->size / sizeof(IndexEntry));
    if (!ReadAt(avi.file, index->position, entries.data(), entries.size() * sizeof(IndexEntry)))
        return false;
    // Taken before erase_if, as the chunk that opens the list may belong to a stream that is not
    // read. The search for palette changes must also come first, because those entries are erased.
    const uint32_t firstOffset = entries.empty() ? 0 : entries.front().offset;
    if (std::ranges::any_of(entries,
                            [&](const auto& entry) { return IsPaletteChange(entry, numbers); }))
        avi.notices.push_back("Its colours stay those of its first frame: the changes of palette on "
                              "the way are left out.");
    std::erase_if(entries, [&](const IndexEntry& entry) {
        return !IsPicture(entry, numbers) && !IsSound(entry, numbers);
    });
    const auto base = FindIndexBase(avi.file, *movie, firstOffset, entries);
    if (!base)
        return false;

    // Positions are kept in 32 bits, so chunks must end within that range as well as within the
    // file. One entry outside refuses the file.
    const auto end = int64_t(std::min<uint64_t>(FileSize(avi.file), UINT32_MAX));
    uint64_t soundBytes = 0;
    for (const IndexEntry& entry : entries) {
        const int64_t position = *base + entry.offset;
        if (position < 0 || position + entry.length > end)
            return false;
        // An empty picture chunk still counts as a frame and keeps its place, whereas empty sound
        // is dropped. The last field of a sound entry is where it starts in the joined sound:
        // chunks of 4000, 0 and 3000 bytes give two entries, at 0 and 4000.
        if (IsPicture(entry, numbers)) {
            avi.videoIndex.push_back({entry.id, entry.flags, uint32_t(position), entry.length});
        } else if (entry.length > 0) {
            avi.audioIndex.push_back({uint32_t(position), entry.length, soundBytes});
            soundBytes += entry.length;
        }
    }
    avi.frameCount = int32_t(avi.videoIndex.size());
    // The header's count is trusted no further than the indexed bytes reach: 7000 bytes at 4 a
    // sample frame allow 1750.
    if (numbers.audio)
        avi.audioSampleCount = int32_t(std::min<uint64_t>(
            avi.audioSampleCount, soundBytes / SampleFrameBytes(avi.audioFormat)));
    return true;
}

// What the first four chunk headers are aligned to.
int32_t MeasurePadding(const std::vector<IndexEntry>& frames) {
    if (frames.size() < 4)
        return 0;
    int64_t padding = 0;
    // Offsets point at chunk data by now, so starting from 8 makes the first step the position of
    // the first header. Offsets of 2056, 12296, 22536 and 32776 give steps of 2048 and three times
    // 10240, hence a padding of 2048.
    int64_t previous = sizeof(ChunkHeader);
    for (const IndexEntry& frame : std::span(frames).first(4)) {
        const int64_t step = frame.offset - std::exchange(previous, frame.offset);
        if (step == 0)
            return 0;
        padding = std::gcd(padding, step);
    }
    return int32_t(padding);
}

int32_t MeasureKeyFrameRate(const std::vector<IndexEntry>& frames) {
    if (frames.size() < 2)
        return 0;
    const auto isKey = [](const IndexEntry& frame) { return frame.flags & AVIIF_KEYFRAME; };
    // The distance from the first frame to the next key frame: 15 if frame 15 is the next one, or
    // the number of frames if there is none. Later distances are not looked at.
    return int32_t(std::find_if(frames.begin() + 1, frames.end(), isKey) - frames.begin());
}

// Files of over 1 GB go on in further forms of the type "AVIX", which the first index does not
// reach.
bool IsFollowedByMoreParts(const AviReader& avi, const Chunk& form) {
    struct {
        ChunkHeader header;
        uint32_t type;
    } next{};
    // Chunks begin at even positions, so an odd end is followed by one filler byte.
    const uint64_t end = form.End() + form.End() % 2;
    return ReadAt(avi.file, end, &next, sizeof next) && next.header.id == FourCC("RIFF") &&
           next.type == FourCC("AVIX");
}

void MeasureSector(AviReader& avi, const std::string& path) {
    const QuietErrors quiet;
    DWORD sectorsPerCluster, bytes, freeClusters, clusters;
    // Asks about the root of the drive, such as "C:\". A size of zero is ignored, because
    // CanAddToPlayList divides by this value.
    if (GetDiskFreeSpaceA(path.substr(0, 3).c_str(), &sectorsPerCluster, &bytes, &freeClusters,
                          &clusters) &&
        bytes > 0)
        avi.bytesPerSector = bytes;
}

bool CheckStoredFormat(AviReader& avi) {
    BITMAPINFOHEADER& header = avi.storedFormat.header;
    // INT32_MIN has no positive counterpart, so it is left as it is for the size check at the end.
    if (header.biHeight < 0 && header.biHeight != INT32_MIN) {
        header.biHeight = -header.biHeight;
        avi.topDown = true;
    }
    // With 8 bits, 0 colours become 256; with 4 bits, 300 become 16. The colours must be settled
    // before biSize, whose upper limit leaves room for them within the stored format.
    if (header.biBitCount > 8)
        header.biClrUsed = 0;
    else if (header.biClrUsed == 0 || header.biClrUsed > 1u << header.biBitCount)
        header.biClrUsed = header.biBitCount ? 1u << header.biBitCount : 0;
    header.biSize = std::clamp<DWORD>(header.biSize, sizeof header,
                                      sizeof avi.storedFormat - header.biClrUsed * sizeof(RGBQUAD));
    return IsSaneFrameSize(header.biWidth, header.biHeight);
}

// Some run-length files call themselves uncompressed, and only their chunks give them away.
bool FirstPictureIsShort(const AviReader& avi) {
    const BITMAPINFOHEADER& header = avi.storedFormat.header;
    const auto first = std::ranges::find_if(
        avi.videoIndex, [](const IndexEntry& frame) { return frame.length > emptyChunkBytes; });
    return first != avi.videoIndex.end() && first->length < header.biSizeImage &&
           first->length < ImageBytes(header.biWidth, header.biHeight, header.biBitCount);
}

// Brings the handler and the format to one code for each codec, which the later steps compare
// with. The last test needs the index, and it must see the code that the steps before it have
// settled on.
void NormaliseCodec(AviReader& avi) {
    uint32_t& code = avi.settings.fccHandler;
    BITMAPINFOHEADER& header = avi.storedFormat.header;
    if (header.biCompression == BI_RLE8)
        code = runLengthCodec;
    if (code == 0 || avi.IsUncompressed())
        code = header.biCompression == BI_RGB ? uncompressedCodec : header.biCompression;
    if (code == FourCC("msvc") || code == FourCC("cram") || code == FourCC("CRAM"))
        code = video1Codec;
    if (code == uncompressedCodec && FirstPictureIsShort(avi)) {
        code = runLengthCodec;
        if (header.biBitCount == 8)
            header.biCompression = BI_RLE8;
    }
}

// A header that claims more pixels than any stored frame holds is damaged.
bool SomeFrameHolds(const AviReader& avi, const VideoFormat& picture) {
    return std::ranges::any_of(avi.videoIndex, [&](const IndexEntry& frame) {
        return frame.length >= picture.header.biSizeImage;
    });
}

bool PrepareDecodedFormat(AviReader& avi) {
    if (avi.IsUncompressed()) {
        const auto plain = UncompressedFormat(avi.storedFormat);
        // Both formats are derived before storedFormat is overwritten below, so each sees the
        // header as it was read.
        const auto frames = FrameFormat(avi.storedFormat);
        if (!plain || !frames || !SomeFrameHolds(avi, *plain))
            return false;
        avi.storedFormat = {*plain};
        avi.decodedFormat = *frames;
        return true;
    }
    // Opened just to ask about the format; the handle closes on return. Without an installed codec
    // that names an output, the file is refused.
    const Codec codec = OpenInstalledCodec(avi.settings.fccHandler, ICMODE_DECOMPRESS);
    const auto decoded = codec ? NaturalOutput(codec.get(), avi.storedFormat) : std::nullopt;
    if (!decoded)
        return false;
    avi.decodedFormat = *decoded;
    if (const auto info = DescribeCodec(codec.get()))
        CopyText(avi.settings.compressorName, info->description);
    avi.codecDraws = CanDraw(codec.get(), avi.storedFormat);
    return true;
}

} // namespace

std::unique_ptr<AviReader> OpenAvi(const std::string& path) {
    auto avi = std::make_unique<AviReader>();
    avi->file = OpenToKeep(path);
    const auto form = FindForm(avi->file, FourCC("AVI "));
    const auto numbers = form ? ReadHeaderList(*avi, *form) : std::nullopt;
    if (!numbers || !ReadIndex(*avi, *form, *numbers))
        return nullptr;
    NoteSoundLeftOut(*avi, *numbers);
    if (IsFollowedByMoreParts(*avi, *form))
        avi->notices.push_back(Format("Only its first %d frames are read: the further parts of this "
                                      "long file are left out.",
                                      int(avi->frameCount)));
    avi->settings.paddingSize = MeasurePadding(avi->videoIndex);
    avi->settings.keyFrameRate = MeasureKeyFrameRate(avi->videoIndex);
    MeasureSector(*avi, path);

    // A file of sound alone has no picture format to check, so it is done here, with no frames and
    // a neutral codec code.
    if (!numbers->video) {
        avi->settings.fccHandler = uncompressedCodec;
        return avi;
    }
    if (!CheckStoredFormat(*avi))
        return nullptr;
    NormaliseCodec(*avi);
    return PrepareDecodedFormat(*avi) ? std::move(avi) : nullptr;
}
