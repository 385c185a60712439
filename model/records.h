// The two records that carry the composition. A Source is an entry of the library; an Item is one
// use of it, in a Library cell or on a row.
//
// LibrarySources and RenderCacheSources own the sources, and a source owns its items. Every other
// pointer is borrowed. Both come from source.h and item.h, and go only through DeleteSource and
// DeleteItem, which clear the model's own pointers to them and destroy the item's window.
#pragma once

#include "common/guards.h"
#include "common/media_file.h"
#include "core/output_settings.h"
#include "core/view.h"
#include "mavek/effect.h"
#include "model/level_graph.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

struct Source;

// Sets: no pointer twice, in the order of adding.
using ItemList = std::vector<Item*>;
using SourceList = std::vector<Source*>;

// The length, in ms, of what has none: stills, plug-ins, and files that are not open.
inline constexpr int32_t unboundedLength = 2147000000;

// The nearest time that a composition can hold.
constexpr int32_t ClampTime(int64_t ms) {
    return int32_t(std::clamp<int64_t>(ms, 0, unboundedLength));
}

// An out point lies this many ms before a frame boundary.
inline constexpr int32_t outPointMargin = 10;

// Beyond every row.
inline constexpr int32_t noRow = 32000;

// The most characters that a project file keeps.
inline constexpr size_t maxNameLength = 255;
inline constexpr size_t maxNotesLength = 999;
inline constexpr size_t maxFileTypeLength = 3;

enum class ItemTrack : int32_t { Video = 5, Sound = 6 };

// A marker above 0 is set.
using MarkerTimes = std::array<int32_t, 6>;
inline constexpr MarkerTimes noMarkers = {-1, -1, -1, -1, -1, -1};

struct MarkerNode {
    std::string text;
    int32_t values[2];
};
using MarkerList = std::vector<MarkerNode>;

// Never changed once made, so items share it. NULL for none.
using ItemPicture = std::shared_ptr<const ItemPictureBits>;

// What a clone takes over from its item as it stands. Times are ms: start in composition time, the
// others in source time.
struct ItemValues {
    Source* source = nullptr;
    std::string name;
    std::string notes;
    int32_t effectNumber = 0; // from 1 within its plug-in file; 0 for media
    ItemTrack track = ItemTrack::Video;
    int32_t sourceLength = unboundedLength;
    int32_t start = 0;
    int32_t inPoint = 0;  // a whole-frame time
    int32_t outPoint = 0; // a whole-frame time less outPointMargin
    int32_t row = 0;
    MarkerTimes markerTimes = noMarkers;
    LevelGraph levelGraph = CreateGraph(unboundedLength, opaqueLevel);
    MarkerList markerList;
    int32_t inputs = 1;       // how many sources its effect or transition takes, 0 to 2
    uint32_t pluginFlags = 0; // like that, they may differ among the effects of one file
    int32_t paramsAux = 0;    // the plug-in's own value
    bool useAlpha = false;
    uint32_t rateScale = 1;
    uint32_t rate = 1;         // rate / rateScale frames or samples a second
    bool inComposition = true; // false for a library item; true also while undo holds the item
    ItemPicture picture;
};

struct Item : ItemValues {
    HGLOBAL params = nullptr; // the item's own movable block; its plug-in may replace it

    // Change these through links.h, which keeps both ends in step.
    ItemList sourcesA; // a transition's Input, an effect's first or only source
    ItemList sourcesB; // a transition's Output, an effect's second source
    ItemList users;    // those that have this item among their sources
    Item* partner = nullptr;

    HWND window = nullptr; // while it has one
    bool selected = false;
    bool isCurrent = false;
    bool lifted = false; // being dragged: see LiftItem
};

// Unsigned 8-bit mono samples for display; empty until it is built.
using WaveformSummary = std::vector<uint8_t>;

// Arrays of two hold the variants, by SettingsIndex: the final file and the thumbnail file. A
// plug-in has only the first.
struct Source {
    ItemList items; // all of them: library items, placed ones, and those of undo and the clipboard
    SourceKind kind = SourceKind::None;
    std::array<std::string, 2> path;
    std::array<std::string, 2> fileType; // an extension in any letter case: see IsFileType
    std::array<bool, 2> hasFile{};
    std::array<bool, 2> fileOpen{};
    MediaFile file[2];

    // A variant that is not open counts as having sound, and pictures of 80 x 60.
    bool hasAudio[2]{};
    bool hasVideo[2]{};
    VideoFormat format[2]{}; // uncompressed; zero without pictures
    CompressorSettings streamInfo[2]{};
    PCMWAVEFORMAT audioFormat[2]{};
    bool aspectMatches[2]{}; // the frame has the shape of the output of the same index
    bool still = false;      // one frame and no sound
    bool fieldBased = false; // its frames are fields
    WaveformSummary waveform;
    bool noticesShown = false; // what the plug-ins left out of its files has been told

    Library pluginModule;

    // Batch capture
    bool fromTape = false;
    bool batchInclude = false;
    bool tapeAudio2 = true;
    bool tapeAudio1 = true;
    bool tapeVideo = true;
    std::string tapeName;
    int32_t tapeIn = 0; // tape frames
    int32_t tapeOut = 0;
};

// --- The item covers the composition span [start, ItemEnd).

inline int32_t ItemLength(const Item& item) {
    return item.outPoint - item.inPoint;
}

inline int32_t ItemEnd(const Item& item) {
    return int32_t(std::min<int64_t>(int64_t(item.start) + ItemLength(item), INT32_MAX));
}

inline bool ItemCovers(const Item& item, int32_t time) {
    return item.start <= time && time < ItemEnd(item);
}

// The source time that the item shows at a composition time.
inline int32_t SourceTimeAt(const Item& item, int32_t time) {
    return int32_t(
        std::clamp<int64_t>(int64_t(time) - item.start + item.inPoint, INT32_MIN, INT32_MAX));
}

inline bool IsSound(const Item& item) {
    return item.track == ItemTrack::Sound;
}

inline bool IsMedia(const Item& item) {
    return item.source->kind == SourceKind::Media;
}

// Whether the first variant is of this type: IsFileType(source, "VFX").
bool IsFileType(const Source& source, std::string_view type);

// Effect or Transition for the types of plug-in files, else Media.
SourceKind KindOfFileType(std::string_view type);
