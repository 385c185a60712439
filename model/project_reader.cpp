#include "model/project_file.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "model/item.h"
#include "model/missing_files.h"
#include "model/project_format.h"
#include "model/upcalls.h"
#include "model/wipe_picture.h"

#include <cmath>
#include <map>
#include <new>
#include <set>

namespace {

// By how many frames a thumbnail file's length may differ from that of its final file.
constexpr double thumbnailLengthTolerance = 2;

struct Reading {
    const StoredProject& project;
    ItemList& videoList;
    ItemList& soundList;

    // Those that a merge finds in the Library already, and to which it adds no library item.
    std::set<const Source*> listedSources;

    // By the names in the file, so that a missing one is asked for only once. NULL if it stays
    // lost.
    std::map<std::array<std::string, 2>, Source*> sources;
    std::map<std::string, std::string> wipePictures;

    // By position among the stored items of the video rows. NULL for one that had to be left out.
    ItemList videoItems;
};

bool IsSoundItem(const ItemHeaderRecord& header) {
    return header.partnerIndex != noPartnerIndex || !header.isVideoOrLibraryItem;
}

bool IsOnVideoRows(const ItemHeaderRecord& header) {
    return !IsSoundItem(header) && !header.isLibraryItem;
}

Source* SourceOf(Reading& reading, const StoredItem& stored) {
    const auto [entry, isNew] = reading.sources.try_emplace(stored.files.names);
    if (isNew)
        entry->second = OpenSource(LibrarySources, stored.files);
    return entry->second;
}

// Items count in the frames of the final file. While only the thumbnail file is open, that rate is
// known from an item that lasts as long as the thumbnail file, and so runs at its natural speed.
void InferFinalRate(Source& source, const ItemHeaderRecord& header) {
    const MediaFile& thumbnail = source.file[THUMBNAIL_SETTINGS];
    const StreamRate rate = RateOfVariant(source, THUMBNAIL_SETTINGS, ItemTrack::Video);
    if (IsSoundItem(header) || !header.hasFile0 || !thumbnail || !rate.IsKnown() ||
        RateOfVariant(source, FINAL_SETTINGS, ItemTrack::Video).IsKnown())
        return;
    int32_t frames = 0;
    FILE_GetNumVideoFrames(thumbnail.module, thumbnail.handle, &frames);
    const double seconds = header.sourceLength / 1000.0;
    if (std::abs(seconds * rate.PerSecond() - frames) <= thumbnailLengthTolerance) {
        source.streamInfo[FINAL_SETTINGS].rate = header.rate;
        source.streamInfo[FINAL_SETTINGS].scale = header.rateScale;
    }
}

void TakeSourceValues(Source& source, const StoredItem& stored) {
    const ItemHeaderRecord& header = stored.header;
    for (const SettingsIndex variant : bothSettings)
        source.hasFile[variant] = stored.files.wanted[variant] || source.fileOpen[variant];
    source.fromTape = header.fromTape;
    source.batchInclude = header.batchInclude;
    source.tapeAudio2 = header.tapeAudio2;
    source.tapeAudio1 = header.tapeAudio1;
    source.tapeVideo = header.tapeVideo;
    source.tapeName = stored.tapeName;
    source.tapeIn = header.tapeIn;
    source.tapeOut = header.tapeOut;
}

// The graph keeps its own ends. The first point at its start and the last at or beyond its end give
// them their values; points that share a time keep their order.
void TakeGraphPoints(LevelGraph& graph, std::span<const GraphPoint> points) {
    if (!points.empty() && points.front().time == graph.front().time) {
        graph.front() = points.front();
        points = points.subspan(1);
    }
    if (!points.empty() && points.back().time >= graph.back().time) {
        graph.back().value = points.back().value;
        points = points.first(points.size() - 1);
    }
    for (const GraphPoint& point : points)
        if (point.time <= graph.back().time)
            graph.insert(graph.end() - 1, point);
}

ItemRequest RequestFor(const StoredItem& stored, HGLOBAL params) {
    const ItemHeaderRecord& header = stored.header;
    const bool sound = IsSoundItem(header);
    return {.library = header.isLibraryItem != 0,
            .videoRow = sound ? withoutRow : header.row,
            .soundRow = sound ? header.row : withoutRow,
            .start = header.start,
            .inPoint = header.inPoint,
            .outPoint = header.outPoint,
            .effectNumber = header.effectNumber,
            .name = stored.name,
            .params = params,
            .rateScale = header.rateScale,
            .rate = header.rate};
}

GlobalBlock ParamsOf(Reading& reading, const Source& source, Bytes stored) {
    if (stored.empty())
        return nullptr;
    if (const auto picture = WipePictureOf(source, stored)) {
        const auto [entry, isNew] = reading.wipePictures.try_emplace(*picture);
        if (isNew)
            entry->second = LocateWipePicture(*picture);
        if (entry->second != *picture)
            SetWipePicture(stored, entry->second);
    }
    GlobalBlock params = MakeParamBlock(stored);
    if (!params)
        throw std::bad_alloc();
    return params;
}

Item* MakeItem(Reading& reading, Source& source, const StoredItem& stored) {
    const GlobalBlock params = ParamsOf(reading, source, stored.params);
    ItemRequest request = RequestFor(stored, params.get());
    if (source.kind == SourceKind::Media)
        request.effectNumber = 0;
    Item* item = CreateItem(source, request, reading.videoList, reading.soundList);
    if (!item)
        return nullptr;
    item->name = stored.name;
    item->notes = stored.notes;
    item->useAlpha = stored.header.useAlpha;
    TakeGraphPoints(item->levelGraph, stored.points);
    TakeSourceValues(source, stored);

    if (reading.project.version < versionWithLibrary && source.items.size() < 2) {
        request.library = true;
        request.start = request.inPoint = 0;
        request.outPoint = unboundedLength;
        request.rate = request.rateScale = 0;
        CreateItem(source, request);
    }
    return item;
}

// The clip that a stored sound item names, if it is still free to be its partner.
Item* PartnerOf(const Reading& reading, const ItemHeaderRecord& header) {
    Item* item = header.isLibraryItem ? nullptr : GetItem(reading.videoItems, header.partnerIndex);
    return item && IsMedia(*item) && !item->partner ? item : nullptr;
}

Item* ReadItem(Reading& reading, const StoredItem& stored) {
    Item* partner = PartnerOf(reading, stored.header);
    Source* source = partner ? partner->source : SourceOf(reading, stored);
    if (!source || (stored.header.isLibraryItem && reading.listedSources.contains(source)))
        return nullptr;
    Item* item = MakeItem(reading, *source, stored);
    if (item && partner)
        LinkPartners(*item, *partner);
    return item;
}

void ReadLinks(const Reading& reading, Item& user, const StoredItem& stored) {
    const auto link = [&](Input input, const std::vector<int32_t>& positions) {
        for (const int32_t position : positions)
            if (Item* source = GetItem(reading.videoItems, position))
                LinkSource(user, input, *source);
    };
    link(Input::A, stored.sourcesA);
    link(Input::B, stored.sourcesB);
}

void ReadItems(Reading& reading) {
    const std::vector<StoredItem>& items = reading.project.items;
    // The library is stored last, but it is its order that the entries keep.
    for (const StoredItem& stored : items)
        if (Source* source = stored.header.isLibraryItem ? SourceOf(reading, stored) : nullptr)
            InferFinalRate(*source, stored.header);

    Item* librarySound = nullptr; // stands right in front of its partner, which has no position
    for (const StoredItem& stored : items) {
        Item* item = ReadItem(reading, stored);
        if (IsOnVideoRows(stored.header))
            reading.videoItems.push_back(item);
        if (item && librarySound && !item->inComposition)
            LinkPartners(*item, *librarySound);
        const bool awaitsPartner =
            stored.header.isLibraryItem && stored.header.partnerIndex != noPartnerIndex;
        librarySound = awaitsPartner ? item : nullptr;
    }

    auto next = reading.videoItems.begin();
    for (const StoredItem& stored : items)
        if (Item* user = IsOnVideoRows(stored.header) ? *next++ : nullptr)
            ReadLinks(reading, *user, stored);
}

// The buffers follow at once, since windows are painted while a missing file is asked for.
void TakeOverSettings(const OutputSettings& settings) {
    const SIZE former = {ActiveSet().width, ActiveSet().height};
    output = settings;
    ApplyOutputSettings(former.cx, former.cy);
    RefreshRuler();
}

} // namespace

bool ReadProject(const std::string& path, ItemList& videoList, ItemList& soundList,
                 bool merge) try {
    const WaitCursor waiting;
    const auto bytes = ReadWholeFile(path);
    const auto project = bytes ? ParseProject(*bytes, output) : std::nullopt;
    if (project) {
        TakeOverSettings(project->settings);
        Reading reading{*project, videoList, soundList};
        for (const Source* source : LibrarySources)
            if (merge && CountLibraryItemsInList(source->items) > 0)
                reading.listedSources.insert(source);
        ReadItems(reading);
    }
    if (project && !project->damaged)
        return true;
    ShowMessage(app.mainWindow, MessageCode::CannotRead, path);
    return false;
} catch (const std::bad_alloc&) {
    ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    return false;
}
