/*
 * Turns the bytes of a project file into a StoredProject without changing the program's own
 * settings or lists. ParseProject reads the version first, because settings and item rates depend
 * on it, then the settings, then the items. Overlay lays stored records over default or current
 * values, so a short record keeps the rest; the functions after it drop or clamp numbers that are
 * out of range. Damage in the settings yields nothing at all, while damage among the items ends
 * the reading there and keeps those already parsed. The Data spans point into the file's bytes and
 * must not outlive them.
 */
#include "model/project_format.h"

#include "common/riff.h"
#include "common/text.h"
#include "model/item_times.h"

#include <algorithm>
#include <cstring>

namespace {

using Data = std::span<const uint8_t>;

constexpr size_t maxTextLength = mediaNameBytes - 1;
constexpr int32_t storedRateLimit = 100; // from here on the frame period is in microseconds
constexpr int32_t longestFramePeriod = 1'000'000;
constexpr double leastItemRate = 0.001;
constexpr double mostItemRate = 1'000'000;
constexpr int32_t maxPaletteColors = 256;
constexpr int32_t maxGainThreshold = 100;
constexpr COLORREF colorBits = 0xFFFFFF;

// The chunks directly inside a form or list.
class Children {
public:
    // Chunks are kept in file order, which matters to callers that tell chunks with the same id
    // apart by position. The file is held by reference and has to outlive this object.
    Children(const Bytes& file, const Chunk& parent) : file(file) {
        for (auto chunk = FirstChunk(file, parent); chunk; chunk = NextChunk(file, parent, *chunk))
            chunks.push_back(*chunk);
    }

    std::vector<Chunk> Lists(uint32_t type) const {
        std::vector<Chunk> lists = chunks;
        std::erase_if(lists, [&](const Chunk& chunk) { return chunk.type != type; });
        return lists;
    }

    std::vector<Data> All(uint32_t id) const {
        std::vector<Data> found;
        for (const Chunk& chunk : chunks)
            if (chunk.id == id)
                found.push_back(Data(file).subspan(chunk.position, chunk.size));
        return found;
    }

    // With several chunks of one id the first counts. An empty result means that there is none,
    // while a chunk without content gives an empty span; FirstOrEmpty drops that distinction.
    std::optional<Data> First(uint32_t id) const {
        const auto chunk = std::ranges::find(chunks, id, &Chunk::id);
        if (chunk == chunks.end())
            return std::nullopt;
        return Data(file).subspan(chunk->position, chunk->size);
    }

    Data FirstOrEmpty(uint32_t id) const { return First(id).value_or(Data{}); }

    // Looks at the direct children alone; what is inside a nested list needs a check of its own.
    bool AreWhole() const { return std::ranges::none_of(chunks, &Chunk::cutShort); }

private:
    const Bytes& file;
    std::vector<Chunk> chunks;
};

// Lays as much of the data over the record as both have.
template <class Record>
Record Overlay(Record record, Data data) {
    // Data of 100 bytes for the 116 of OutputSettingsRecord fills everything in front of videoOut,
    // at offset 100, and leaves the last four fields as passed in. Longer data is cut at the
    // record's size.
    std::ranges::copy(data.first(std::min(data.size(), sizeof record)),
                      reinterpret_cast<uint8_t*>(&record));
    return record;
}

std::string TextOf(Data data, size_t maxLength = maxTextLength) {
    return FieldText(
        {reinterpret_cast<const char*>(data.data()), std::min(data.size(), maxLength)});
}

// Appends rather than replaces, so two chunks can feed one list. A remainder of less than 4 bytes
// is ignored: 10 bytes give two indices.
void AppendIndices(std::vector<int32_t>& indices, Data data) {
    for (; data.size() >= sizeof(int32_t); data = data.subspan(sizeof(int32_t)))
        indices.push_back(Overlay(int32_t{}, data));
}

// Both bounds are included, and a value that is not a number lies within no range.
bool IsWithin(double value, double least, double most) {
    return least <= value && value <= most;
}

// --- Settings

std::optional<float> FrameRateOf(int32_t stored) {
    if (!IsWithin(stored, 1, longestFramePeriod))
        return std::nullopt;
    // A stored 25 is taken as 25 frames per second, and 40000 microseconds come to the same. A
    // stored 100 counts as a period, gives 10000 per second and is refused below, where the rate
    // has to stay under 100.
    const float fps = stored < storedRateLimit ? float(stored) : RateFromMicroseconds(stored);
    return fps < storedRateLimit ? std::optional(fps) : std::nullopt;
}

void TakePictureSettings(OutputSet& set, const OutputSettingsRecord& record) {
    set.hasVideo = record.hasVideo;
    set.fps = FrameRateOf(record.microsecondsPerFrame).value_or(set.fps);
    // Width and height are taken together or not at all, so a stored value is never paired with a
    // current one.
    if (IsOutputSize(record.width, record.height)) {
        set.width = record.width;
        set.height = record.height;
    }
    if (IsOutputDepth(record.bitDepth))
        set.bitDepth = record.bitDepth;
    if (IsWithin(record.colorsInPalette, 1, maxPaletteColors))
        set.colorsInPalette = record.colorsInPalette;
    set.addSystemPalette = record.addSystemPalette;
    // Just the value 1 switches these two on, unlike the other flags, where any value but 0 does.
    set.renderFields = record.renderFields == 1;
    set.reverseFields = record.reverseFields == 1;
    if (record.fileType[0])
        set.fileType = FieldText(record.fileType).substr(0, maxFileTypeLength);
}

void TakeSoundSettings(OutputSet& set, const OutputSettingsRecord& record, Data formatData) {
    set.hasAudio = record.hasAudio;
    // A short chunk is completed from the current format. Of the result, the sample rate, sample
    // width and channel count alone are passed on, so stored values that follow from them, such as
    // the block size, do not reach the set.
    if (const auto format = Overlay(set.audioFormat, formatData); IsOutputAudioFormat(format))
        set.audioFormat =
            MakeOutputAudioFormat(format.nSamplesPerSec, format.wBitsPerSample, format.nChannels);
    // The divisor is a double, so fractions survive: a stored -35 becomes -3.5 decibels.
    if (const double gain = record.masterGain / gainStepsPerDecibel;
        IsWithin(gain, -maxMasterGain, maxMasterGain))
        set.masterGain = gain;
    if (IsWithin(record.dynamicGainThreshold, 0, maxGainThreshold))
        set.dynamicGainThreshold = record.dynamicGainThreshold;
    set.autoGainOn = record.autoGainOn;
    set.audioInterpolateOn = record.audioInterpolateOn;
}

void TakeSharedSettings(OutputSettings& settings, const OutputSettingsRecord& record) {
    // These belong to no single set. This runs once per stored set, so the record read last
    // decides.
    settings.constrainAspectRatio = record.constrainAspectRatio;
    settings.backgroundColor = record.backgroundColor & colorBits;
    settings.showPreview = record.showPreview;
    settings.enableThumbnails = record.enableThumbnails;
    // The number is compared with the known indices instead of being cast, so an impossible one
    // leaves the current choice alone.
    for (const SettingsIndex index : bothSettings)
        if (record.settingsIndex == index)
            settings.settingsIndex = index;
    // A project stored without a video output also leaves the current one in place.
    if (record.videoOut != VIDEO_OUT_NONE && IsVideoOut(record.videoOut))
        settings.videoOut = VideoOut(record.videoOut);
}

CompressorSettings CompressorOf(Data data) {
    auto settings = Overlay(CompressorSettings{}, data);
    // A name that fills its whole field has no NUL, so one is forced in before the name is used as
    // text.
    std::span(settings.compressorName).back() = '\0';
    if (!settings.compressorName[0])
        CopyText(settings.compressorName, "Unknown Compressor Name");
    return settings;
}

// Files of the first versions hold nothing meaningful in these fields.
void ResetLaterFields(OutputSettingsRecord& record) {
    record.renderFields = record.reverseFields = 0;
    record.masterGain = record.autoGainOn = record.audioInterpolateOn = 0;
    record.dynamicGainThreshold = OutputSet{}.dynamicGainThreshold;
}

bool ParseSettings(StoredProject& project, const Bytes& file, const Chunk& headers) {
    const std::vector<Chunk> lists = Children(file, headers).Lists(settingsList);
    OutputSettingsRecord record; // what the second lacks, it has from the first
    // A list's position decides which set it fills. With one list the second set stays as in the
    // current settings, and lists beyond the second are ignored.
    for (size_t index = 0; index < std::min(lists.size(), std::size(bothSettings)); ++index) {
        const Children chunks(file, lists[index]);
        const auto recordData = chunks.First(settingsChunk);
        const auto compressor = chunks.First(compressorChunk);
        const auto audioFormat = chunks.First(audioFormatChunk);
        const std::vector<Data> names = chunks.All(nameChunk);
        if (!recordData || !compressor || !audioFormat || names.empty() || !chunks.AreWhole())
            return false;
        record = Overlay(record, *recordData);
        // Has to come between the overlay and the Take functions: the zeros then pass as valid
        // values and replace the current settings instead of leaving them.
        if (project.version < versionWithGain)
            ResetLaterFields(record);

        OutputSet& set = project.settings.sets[index];
        set.outputFolder = TextOf(names[0]);
        // At this depth the second name is the palette file, and the settings count as damaged
        // without it.
        if (record.bitDepth == depthWithPaletteFile) {
            if (names.size() < 2)
                return false;
            set.paletteFileName = TextOf(names[1]);
        }
        set.compressor = CompressorOf(*compressor);
        TakePictureSettings(set, record);
        TakeSoundSettings(set, record, *audioFormat);
        TakeSharedSettings(project.settings, record);
    }
    return !lists.empty();
}

// --- Items

// 1 / 1 is what an item has whose file was never open.
bool IsStoredRateUsable(StreamRate rate) {
    // A rate of 30000 with a scale of 1001, about 29.97 per second, is usable.
    return rate.IsKnown() && rate != StreamRate{1, 1} &&
           IsWithin(rate.PerSecond(), leastItemRate, mostItemRate);
}

ItemHeaderRecord HeaderOf(Data data, float version) {
    auto header = Overlay(ItemHeaderRecord{}, data);
    if (!IsWithin(header.row, 0, noRow - 1))
        header.row = 0;
    if (!IsWithin(header.start, 0, unboundedLength - 1))
        header.start = 0;
    header.inPoint = ClampTime(header.inPoint);
    // Keeps the item's end, start + outPoint - inPoint, within unboundedLength. If that were 1000,
    // a start of 900 and an inPoint of 200 would allow an outPoint of 300, which leaves a length
    // of 100. Both times must be corrected before this, and the sum needs 64 bits since it can
    // exceed an int32_t.
    const int32_t latestOutPoint =
        ClampTime(int64_t(header.inPoint) + unboundedLength - header.start);
    header.outPoint = std::min({header.outPoint, header.sourceLength, latestOutPoint});
    header.effectNumber = std::max(header.effectNumber, 0);
    header.tapeIn = std::max(header.tapeIn, 0);
    header.tapeOut = std::max(header.tapeOut, 0);
    // The negated comparison also drops the rates when the version is not a number. Version 1.2
    // itself has none to read.
    if (!(version > versionWithGain) || !IsStoredRateUsable({header.rate, header.rateScale}))
        header.rate = header.rateScale = 0;
    return header;
}

SourceFiles FilesOf(const Children& chunks, Data pathData, const ItemHeaderRecord& header) {
    const std::string path = TextOf(pathData);
    std::string type = ExtensionOf(path).substr(0, maxFileTypeLength);
    // A stored type wins over the extension even when it is empty; "non" is for a file with
    // neither a stored type nor an extension.
    if (const auto stored = chunks.First(fileTypeChunk))
        type = TextOf(*stored, maxFileTypeLength);
    else if (type.empty())
        type = "non";
    return {.names = {path, TextOf(chunks.FirstOrEmpty(thumbnailNameChunk))},
            .types = {type, TextOf(chunks.FirstOrEmpty(thumbnailTypeChunk), maxFileTypeLength)},
            .wanted = {header.hasFile0 != 0, header.hasFile1 != 0}};
}

std::vector<GraphPoint> PointsOf(const Children& graph) {
    std::vector<GraphPoint> points;
    for (const Data data : graph.All(graphPointChunk))
        if (const auto point = Overlay(GraphPoint{}, data);
            point.time >= 0 && IsWithin(point.value, 0, maxLevel))
            points.push_back(point);
    // TakeGraphPoints relies on this order when it looks for the graph's ends at the front and
    // back. The sort is stable because two points at one time form a step, whose direction depends
    // on which comes first.
    std::ranges::stable_sort(points, {}, &GraphPoint::time);
    return points;
}

std::optional<StoredItem> ParseItem(const Bytes& file, const Chunk& list, float version) {
    const Children chunks(file, list);
    const auto headerData = chunks.First(itemHeaderChunk);
    const std::vector<Data> names = chunks.All(nameChunk);
    const auto graph = FindList(file, list, graphList);
    // The graph's list is required even if it holds no points, as are both names, the file's and
    // the item's.
    if (!chunks.AreWhole() || !headerData || names.size() < 2 || !graph)
        return std::nullopt;

    const ItemHeaderRecord header = HeaderOf(*headerData, version);
    const Data params = chunks.FirstOrEmpty(paramsChunk);
    StoredItem item{.header = header,
                    .files = FilesOf(chunks, names[0], header),
                    .name = TextOf(names[1], maxNameLength),
                    .notes = TextOf(chunks.FirstOrEmpty(notesChunk), maxNotesLength),
                    .tapeName = TextOf(chunks.FirstOrEmpty(tapeNameChunk)),
                    .params = Bytes(params.begin(), params.end()),
                    .points = PointsOf(Children(file, *graph))};
    AppendIndices(item.sourcesA, chunks.FirstOrEmpty(sourcesAChunk));
    AppendIndices(item.sourcesB, chunks.FirstOrEmpty(sourcesBChunk));
    // An effect with a single input stores its sources in this chunk, and they are treated as
    // those of input A.
    AppendIndices(item.sourcesA, chunks.FirstOrEmpty(onlySourcesChunk));
    return item;
}

// False at the first sign of damage.
bool ParseItems(StoredProject& project, const Bytes& file, const Chunk& list) {
    uint64_t end = list.position;
    for (auto chunk = FirstChunk(file, list); chunk; chunk = NextChunk(file, list, *chunk)) {
        // RIFF pads a chunk of odd size with one byte, so 13 bytes of data take up 14.
        end = chunk->End() + chunk->size % 2;
        if (chunk->cutShort)
            return false;
        if (chunk->type != itemList)
            continue;
        auto item = ParseItem(file, *chunk, project.version);
        if (!item)
            return false;
        project.items.push_back(std::move(*item));
    }
    // The walk can also stop at bytes that form no chunk. Ending short of the list's end therefore
    // counts as damage; ending beyond it is allowed, as the last padding byte may lie outside.
    return !list.cutShort && end >= list.End();
}

} // namespace

std::optional<StoredProject> ParseProject(const Bytes& bytes, const OutputSettings& current) {
    const auto form = FindForm(bytes, projectForm);
    const auto headers = form ? FindList(bytes, *form, headersList) : std::nullopt;
    if (!headers)
        return std::nullopt;
    // A file without this chunk counts as version 1.0, the oldest.
    const Data version = Children(bytes, *form).FirstOrEmpty(versionChunk);
    StoredProject project{.version = Overlay(firstProjectVersion, version), .settings = current};
    const auto items = FindList(bytes, *form, itemsList);
    if (!items || !ParseSettings(project, bytes, *headers))
        return std::nullopt;
    // The items in front of the damage stay in the project, and it is left to the caller to use
    // them.
    project.damaged = !ParseItems(project, bytes, *items);
    return project;
}
