// The layout of a project file. Texts are stored with their NUL, and chunks in brackets are
// optional.
//
//   RIFF MAVK
//     [HVer]                       a float: the format's version
//     LIST hdrs
//       LIST FOS_, [LIST FOS_]     the final settings, the thumbnail settings
//         fos_ Fnme [Fnme] comp Ahdr    the record, folder, palette file, compressor, sound format
//     LIST ITMS
//       LIST ITEM ...              the video rows, the sound rows, the library
//         Ihdr Fnme Fnme           the record, the final file, the item's name
//         [Ftyp NOTE TAPE Tnme Ttyp]    its type, notes, reel, the thumbnail file and its type
//         [VEFP]                   the parameter block
//         [Achd Bchd | Schd]       its sources, as positions among the items of the video rows
//         LIST VOLM
//           volm ...               the points of its level graph
#pragma once

#include "common/files.h"
#include "model/source.h"

#include <cstddef>
#include <optional>

inline constexpr uint32_t projectForm = FourCC("MAVK");
inline constexpr uint32_t versionChunk = FourCC("HVer");
inline constexpr uint32_t headersList = FourCC("hdrs");
inline constexpr uint32_t settingsList = FourCC("FOS ");
inline constexpr uint32_t settingsChunk = FourCC("fos ");
inline constexpr uint32_t nameChunk = FourCC("Fnme");
inline constexpr uint32_t compressorChunk = FourCC("comp");
inline constexpr uint32_t audioFormatChunk = FourCC("Ahdr");
inline constexpr uint32_t itemsList = FourCC("ITMS");
inline constexpr uint32_t itemList = FourCC("ITEM");
inline constexpr uint32_t itemHeaderChunk = FourCC("Ihdr");
inline constexpr uint32_t fileTypeChunk = FourCC("Ftyp");
inline constexpr uint32_t notesChunk = FourCC("NOTE");
inline constexpr uint32_t tapeNameChunk = FourCC("TAPE");
inline constexpr uint32_t thumbnailNameChunk = FourCC("Tnme");
inline constexpr uint32_t thumbnailTypeChunk = FourCC("Ttyp");
inline constexpr uint32_t paramsChunk = FourCC("VEFP");
inline constexpr uint32_t sourcesAChunk = FourCC("Achd");
inline constexpr uint32_t sourcesBChunk = FourCC("Bchd");
inline constexpr uint32_t onlySourcesChunk = FourCC("Schd");
inline constexpr uint32_t graphList = FourCC("VOLM");
inline constexpr uint32_t graphPointChunk = FourCC("volm");

inline constexpr float firstProjectVersion = 1.0f;
inline constexpr float versionWithGain = 1.2f; // those after it also store the rates of items
inline constexpr float versionWithLibrary = 2.0f;
inline constexpr float currentProjectVersion = 3.0f;

inline constexpr double gainStepsPerDecibel = 10;
inline constexpr int32_t noPartnerIndex = -1;

// Older files have shorter records. The initial values stand in for what they lack.
struct OutputSettingsRecord {
    int32_t hasAudio = 0;
    int32_t hasVideo = 0;
    int32_t reserved1 = 0;
    int32_t bitDepth = 0;
    int32_t constrainAspectRatio = 0;
    int32_t microsecondsPerFrame = 0; // below 100 it is a frame rate
    int32_t width = 0;
    int32_t height = 0;
    int32_t colorsInPalette = 0;
    int32_t addSystemPalette = 0;
    char fileType[4]{};
    uint32_t backgroundColor = 0;
    int32_t renderFields = 0;
    int32_t reverseFields = 0;
    int32_t masterGain = 0; // in gain steps
    int32_t autoGainOn = 0;
    int32_t audioInterpolateOn = 0;
    int32_t dynamicGainThreshold = 0;
    uint8_t reserved2[28]{};
    int32_t videoOut = 0;
    int32_t showPreview = 1;
    int32_t enableThumbnails = 1;
    int32_t settingsIndex = 0;
};
static_assert(sizeof(OutputSettingsRecord) == 116);
static_assert(offsetof(OutputSettingsRecord, fileType) == 40);
static_assert(offsetof(OutputSettingsRecord, videoOut) == 100);

struct ItemHeaderRecord {
    int32_t sourceLength = 0;
    int32_t start = 0;
    int32_t inPoint = 0;
    int32_t outPoint = 0;
    int32_t row = 0;
    int32_t kind = 0;
    int32_t isSoundItem = 0;
    int32_t isVideoOrLibraryItem = 0;
    int32_t partnerIndex = 0; // of a sound item's partner among the items of the video rows
    int32_t effectNumber = 0;
    int32_t useAlpha = 0;
    uint32_t rateScale = 0;
    uint32_t rate = 0;
    int32_t isLibraryItem = 0;
    uint8_t reserved[28]{};
    int32_t fromTape = 0;
    int32_t batchInclude = 0;
    int32_t hasFile0 = 1;
    int32_t hasFile1 = 0;
    int32_t tapeAudio2 = 0;
    int32_t tapeAudio1 = 0;
    int32_t tapeVideo = 0;
    int32_t tapeIn = 0;
    int32_t tapeOut = 0;
};
static_assert(sizeof(ItemHeaderRecord) == 120);
static_assert(offsetof(ItemHeaderRecord, isLibraryItem) == 52);
static_assert(offsetof(ItemHeaderRecord, fromTape) == 84);

static_assert(sizeof(GraphPoint) == 8 && offsetof(GraphPoint, value) == 4);

// --- A file taken apart. Its values have been checked; only the positions of links have not.

struct StoredItem {
    ItemHeaderRecord header;
    SourceFiles files;
    std::string name;
    std::string notes;
    std::string tapeName;
    Bytes params;
    std::vector<int32_t> sourcesA;
    std::vector<int32_t> sourcesB;
    std::vector<GraphPoint> points;
};

struct StoredProject {
    float version = firstProjectVersion;
    OutputSettings settings;
    std::vector<StoredItem> items;
    bool damaged = false; // behind these items
};

// A setting that the file lacks, or that is impossible, stays as in `current`. Nothing when the
// bytes are no project, or are damaged in front of the items.
std::optional<StoredProject> ParseProject(const Bytes& bytes, const OutputSettings& current);
