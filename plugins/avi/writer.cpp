/*
 * Writes an AVI file whose pictures and sound arrive separately, by reserving a slot for sound in
 * each record. PrepareAvi checks the formats and sizes the slot. WriteFrame and CopyFrame append
 * records in which the slot is a JUNK chunk, and WriteSound later overwrites the oldest free slot.
 * Begin runs ahead of these three and makes the encoder, the start position and the leading slots
 * ready. FinishAvi appends the index and writes the head last, when the counts are known.
 */
#include "writer.h"

#include "frames.h"
#include "header_list.h"

#include "common/bitmaps.h"
#include "common/message_box.h"
#include "common/riff.h"
#include "common/sound.h"
#include "common/text.h"
#include "plugins/support/plugin.h"

#include <algorithm>

namespace {

constexpr uint32_t chunkHeaderBytes = sizeof(ChunkHeader);
constexpr uint64_t maxFileBytes = INT32_MAX; // many readers take sizes as signed
constexpr int32_t maxPartBytes = 1 << 26;    // of a sound slot, and of padding
constexpr uint32_t slotAllowance = 56;
constexpr double soundLeadSeconds = 0.75;
// From this size on, copying a picture into its record costs more than two further writes.
constexpr size_t largePictureBytes = 128 * 1024;

constexpr uint64_t Even(uint64_t size) {
    return size + size % 2;
}

// Room for the sound of a frame at a slightly lower frame rate.
uint64_t SlotSize(const AviStreams& streams) {
    // Needs a frame rate. At 25 frames a second this gives 24, so 22050 Hz in 16-bit mono takes
    // 918 * 2 + 56 = 1892 bytes. The lower limit of 2 keeps the divisor from becoming 0.
    const uint32_t slowerRate = std::max(streams.settings.rate / streams.settings.scale, 2u) - 1;
    const uint64_t samples = streams.audioFormat.wf.nSamplesPerSec / slowerRate;
    return (samples * SampleFrameBytes(streams.audioFormat) + slotAllowance) / 2 * 2;
}

// size: with the header.
void AppendJunk(Bytes& record, uint32_t size) {
    Append(record, BytesOf(ChunkHeader{FourCC("JUNK"), size - chunkHeaderBytes}));
    record.resize(record.size() + size - chunkHeaderBytes);
}

// The size of the JUNK chunk that ends a record.
uint32_t PaddingAfter(uint64_t recordBytes, uint32_t padding) {
    if (padding == 0)
        return 0;
    // A record that already fits gets a whole further unit, since a JUNK chunk is written in any
    // case. With a padding of 512, a record of 2000 bytes gets 48; one of 2044 would get 4, too
    // few for a chunk header, and so gets 516.
    auto size = uint32_t(padding - recordBytes % padding);
    while (size < chunkHeaderBytes)
        size += padding;
    return size;
}

// Leaves room for the index too, with an entry for every slot that is still empty.
bool HasRoomFor(const AviWriter& avi, uint64_t recordBytes) {
    constexpr size_t entriesPerRecord = 3;
    // The record itself can add three entries: its list, its picture and, once filled, its slot.
    // Checking this before each record keeps space for the index that FinishAvi appends.
    const uint64_t entries = avi.index.size() + avi.slots.size() - avi.nextFill + entriesPerRecord;
    return avi.writePos + recordBytes + chunkHeaderBytes + entries * sizeof(IndexEntry) <=
           maxFileBytes;
}

// Offsets count from the "movi" code, 8 bytes after `moviePosition`, so the first chunk in the
// list gets 4. The length is that of the data without its header.
void AddToIndex(AviWriter& avi, uint32_t id, uint32_t flags, uint32_t position, uint32_t length) {
    avi.index.push_back({id, flags, position - avi.moviePosition - chunkHeaderBytes, length});
}

// Writes the record buffer with the picture put in at `split`.
bool WriteAround(AviWriter& avi, size_t split, std::span<const uint8_t> picture) {
    // The picture must not lie in this buffer, as the insertion moves its bytes.
    Bytes& record = avi.record;
    if (picture.size() < largePictureBytes) {
        record.insert(record.begin() + split, picture.begin(), picture.end());
        return WriteAt(avi.file, avi.writePos, record.data(), record.size());
    }
    return WriteAt(avi.file, avi.writePos, record.data(), split) &&
           WriteAt(avi.file, avi.writePos + split, picture.data(), picture.size()) &&
           WriteAt(avi.file, avi.writePos + split + picture.size(), record.data() + split,
                   record.size() - split);
}

// Without a frame the record holds only a sound slot.
bool WriteRecord(AviWriter& avi, const StoredFrame* frame) {
    const auto padding = uint32_t(avi.settings.paddingSize);
    const auto picture = frame ? frame->data : std::span<const uint8_t>();
    const uint32_t pictureId = MAKELONG(aviTWOCC('0', '0'), frame ? frame->type : 0);
    const uint32_t chunkStart = padding ? listHeaderBytes : 0;
    // The picture counts with its pad byte, though its chunk header gives the true length: 1001
    // bytes take up 8 + 1002.
    const uint64_t slotStart = chunkStart + (frame ? chunkHeaderBytes + Even(picture.size()) : 0);
    const uint32_t junkSize = PaddingAfter(slotStart + avi.slotSize, padding);
    const uint64_t size = slotStart + avi.slotSize + junkSize;
    if (!HasRoomFor(avi, size))
        return false;

    Bytes& record = avi.record;
    record.clear();
    if (padding) {
        Append(record, BytesOf(ChunkHeader{FourCC("LIST"), uint32_t(size) - chunkHeaderBytes}));
        Append(record, BytesOf(FourCC("rec ")));
    }
    if (frame)
        Append(record, BytesOf(ChunkHeader{pictureId, uint32_t(picture.size())}));
    const size_t split = record.size();
    // Adds the pad byte of an odd picture. The picture itself goes in before it, at `split`.
    record.resize(split + picture.size() % 2);
    if (avi.slotSize)
        AppendJunk(record, avi.slotSize);
    if (padding)
        AppendJunk(record, junkSize);
    if (!WriteAround(avi, split, picture))
        return false;

    // The index, the slots and the position change only after the bytes are written. After a
    // failure the next record therefore starts at the same place.
    if (padding)
        AddToIndex(avi, FourCC("rec "), 0, avi.writePos, uint32_t(size) - chunkHeaderBytes);
    if (frame) {
        AddToIndex(avi, pictureId, frame->flags, avi.writePos + chunkStart, picture.size());
        avi.maxVideoChunk = std::max<uint32_t>(avi.maxVideoChunk, picture.size());
        ++avi.frameCount;
    }
    if (avi.slotSize)
        avi.slots.push_back(avi.writePos + uint32_t(slotStart));
    avi.writePos += uint32_t(size);
    return true;
}

bool Begin(AviWriter& avi) {
    if (!avi.HasPictureFormat()) {
        ShowWarning(GetActiveWindow(),
                    "No video has been specified for an AVI file. To be compatible with most avi "
                    "players, AVI files must have video.",
                    "No Video");
        return false;
    }
    if (!avi.IsUncompressed() && !BeginEncoding(avi.encoder, avi, avi.slotSize))
        return false;
    // Zero means that no record has been started, which FinishAvi relies on too. The space before
    // `moviePosition` is left for the head.
    if (avi.writePos == 0) {
        avi.moviePosition = MoviePosition(avi);
        avi.writePos = avi.moviePosition + listHeaderBytes;
    }
    // These records hold sound slots only and put the sound ahead of the pictures. If one fails,
    // the next call goes on with those still lacking.
    while (avi.slots.size() < avi.initialSlots) {
        if (!WriteRecord(avi, nullptr))
            return false;
    }
    return true;
}

// Sound that is ahead of every slot gets a record of its own.
bool FillSlot(AviWriter& avi, const uint8_t* samples, int32_t count) {
    if (avi.nextFill == avi.slots.size() && !WriteRecord(avi, nullptr))
        return false;
    const uint32_t length = count * SampleFrameBytes(avi.audioFormat);
    avi.record.clear();
    AppendChunk(avi.record, FourCC("01wb"), {samples, length});
    // A new JUNK chunk covers what the sound leaves of the slot. WriteSound makes sure that this
    // is either nothing or at least a chunk header; otherwise the subtraction would wrap around.
    if (const auto rest = uint32_t(avi.slotSize - avi.record.size()))
        Append(avi.record, BytesOf(ChunkHeader{FourCC("JUNK"), rest - chunkHeaderBytes}));
    const uint32_t position = avi.slots[avi.nextFill];
    if (!WriteAt(avi.file, position, avi.record.data(), avi.record.size()))
        return false;
    AddToIndex(avi, FourCC("01wb"), 0, position, length);
    ++avi.nextFill;
    avi.audioSampleCount += count;
    return true;
}

bool PrepareSound(AviWriter& avi) {
    if (SampleFrameBytes(avi.audioFormat) == 0 || SlotSize(avi) > maxPartBytes)
        return false;
    avi.slotSize = uint32_t(SlotSize(avi));
    // At 25 frames a second this is 18.75, cut to 18 slots.
    if (avi.settings.offsetAudio)
        avi.initialSlots = uint32_t(avi.settings.rate * soundLeadSeconds / avi.settings.scale);
    return true;
}

} // namespace

bool CanWriteFormat(const VideoFormat* format, const CompressorSettings* settings) {
    return format && settings && IsFrameDepth(format->header.biBitCount) &&
           format->header.biCompression == BI_RGB;
}

std::unique_ptr<AviWriter> PrepareAvi(const VideoFormat* format, const CompressorSettings* settings,
                                      const WAVEFORMATEX* sound) {
    auto avi = std::make_unique<AviWriter>();
    if (sound)
        avi->audioFormat = ToPcmFormat(*sound);
    // Without a picture format the writer exists but takes nothing, as Begin refuses with a
    // warning.
    if (!format)
        return avi;
    const auto plain = UncompressedFormat({*format});
    if (!CanWriteFormat(format, settings) || !plain || !HasFrameRate(*settings) ||
        settings->paddingSize > maxPartBytes)
        return nullptr;
    avi->decodedFormat = *plain;
    avi->storedFormat = {*plain};
    avi->settings = *settings;

    // Chunks begin at even positions only.
    int32_t& padding = avi->settings.paddingSize;
    // A negative padding counts as none. An odd one is doubled, so that records still are
    // multiples of the wanted size: 513 becomes 1026.
    padding = std::max(padding, 0) * (padding % 2 ? 2 : 1);

    // The settings must be in place by now, because the slot size depends on their frame rate.
    if ((avi->HasSoundFormat() && !PrepareSound(*avi)) ||
        (!avi->IsUncompressed() && !OpenEncoder(avi->encoder, *avi)))
        return nullptr;
    return avi;
}

bool WriteFrame(AviWriter& avi, const void* bits, const VideoFormat* format) {
    if (!Begin(avi))
        return false;
    avi.copiedFrom = nullptr;
    // Bits that come with a format other than BI_RGB are compressed already and are stored as they
    // are, without the encoder.
    const bool compressed = format && format->header.biCompression != BI_RGB;
    if (compressed || avi.IsUncompressed()) {
        const BITMAPINFOHEADER& header = (compressed ? *format : avi.decodedFormat).header;
        const StoredFrame frame{{static_cast<const uint8_t*>(bits), header.biSizeImage}};
        avi.encoder.previousValid = false;
        return WriteRecord(avi, &frame);
    }
    const auto frame = EncodeFrame(avi.encoder, avi, bits);
    // Stays true only after a frame that was both encoded and written. Frames that bypass the
    // encoder clear it, since the encoder has not seen them.
    avi.encoder.previousValid = frame && WriteRecord(avi, &*frame);
    return avi.encoder.previousValid;
}

bool CopyFrame(AviWriter& avi, AviReader& source, int32_t frame) {
    if (!Begin(avi) || !source.HasFrame(frame))
        return false;
    // An empty chunk repeats the frame before it, which only works while that is the same one.
    const bool continues =
        std::exchange(avi.copiedFrom, nullptr) == &source && avi.copiedFrame == frame - 1;
    // After frame 7 of the same source, frame 8 is copied as it stands, even if empty. Otherwise
    // PictureFrame names the chunk to take. The exchange above has cleared the mark, so a failure
    // from here on ends the run.
    const int32_t chunk = continues ? frame : PictureFrame(source, frame);
    if (!ReadStoredFrame(source, chunk, source.chunk))
        return false;
    const IndexEntry& entry = source.videoIndex[chunk];
    // The chunk keeps its flags and the two letters of its type, while WriteRecord gives it the
    // stream number 00.
    const StoredFrame stored{source.chunk, entry.flags, HIWORD(entry.id)};
    avi.encoder.previousValid = false;
    if (!WriteRecord(avi, &stored))
        return false;
    avi.copiedFrom = &source;
    avi.copiedFrame = frame;
    return true;
}

bool WriteSound(AviWriter& avi, const uint8_t* samples, int32_t count) {
    if (!Begin(avi) || !avi.HasSoundFormat() || count < 0)
        return false;
    const int32_t frameBytes = SampleFrameBytes(avi.audioFormat);
    const uint64_t length = uint64_t(count) * frameBytes;
    const uint32_t room = avi.slotSize - chunkHeaderBytes;
    if (length > room) {
        ShowWarning(GetActiveWindow(),
                    Format("Error writing audio. Contact Manufacturer.\nsamples: %llu Chunk size: "
                           "%u",
                           length, room),
                    "MAVEK");
        return false;
    }
    // In a slot of 1892 bytes `room` is 1884. Sound of 1880 bytes would leave 4, so it is split
    // into two parts of 940, each in a slot of its own. A single sample cannot be split, and the
    // call fails.
    const uint64_t rest = room - Even(length);
    if (rest == 0 || rest >= chunkHeaderBytes)
        return FillSlot(avi, samples, count);
    // No JUNK chunk is small enough for what would be left of the slot, so the sound takes two.
    const int32_t half = count / 2;
    return half > 0 && WriteSound(avi, samples, half) &&
           WriteSound(avi, samples + half * frameBytes, count - half);
}

bool FinishAvi(AviWriter& avi) {
    // With nothing written, the file is removed, and that counts as success.
    if (avi.writePos == 0) {
        avi.file.reset();
        RemoveFile(avi.path);
        return true;
    }
    // A slot is often filled after later pictures have been indexed, so sorting brings the entries
    // into file order. Slots that were never filled stay JUNK and have no entry.
    std::ranges::sort(avi.index, {}, &IndexEntry::offset);
    const ChunkHeader indexHeader{FourCC("idx1"), uint32_t(avi.index.size() * sizeof(IndexEntry))};
    const uint32_t fileSize = avi.writePos + chunkHeaderBytes + indexHeader.size;
    const Bytes head = MakeFileHead(avi, fileSize);
    // Cutting the file drops what a failed write left behind.
    const bool finished =
        WriteAt(avi.file, avi.writePos, &indexHeader, sizeof indexHeader) &&
        WriteAt(avi.file, avi.writePos + chunkHeaderBytes, avi.index.data(), indexHeader.size) &&
        TruncateFile(avi.file, fileSize) && WriteAt(avi.file, 0, head.data(), head.size());
    // CloseFile comes first in the condition so that the file is closed even after a failed write.
    return CloseFile(avi.file) && finished;
}
