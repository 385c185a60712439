/*
 * Builds the whole project as nested RIFF chunks in memory, then replaces the file on disk in one
 * go. The tree holds the format version, the output settings, and then the items: video rows
 * first, sound rows next, the library last. Links between items are written as indexes into the
 * video items, so the numbering and the order of writing must both follow VideoItems. Each
 * OpenChunk object lives for the block of code whose appended bytes belong inside it, so moving a
 * declaration changes the nesting.
 */
#include "model/project_file.h"

#include "common/riff.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/time.h"
#include "model/project_format.h"

#include <new>
#include <unordered_map>

namespace {

constexpr uint32_t list = FourCC("LIST");

class VideoPositions {
public:
    // The size is read before the entry goes in, so the first item gets 0 and the next 1. This
    // relies on the list holding no pointer twice, and the numbers hold only while VideoItems
    // stays as it is.
    VideoPositions() {
        for (const Item* item : VideoItems)
            positions.emplace(item, int32_t(positions.size()));
    }

    // One past the last for an item that is not on the video rows.
    int32_t Of(const Item* item) const {
        const auto found = positions.find(item);
        // With three video items the valid indexes are 0 to 2, and a library or sound item yields
        // 3.
        return found == positions.end() ? int32_t(positions.size()) : found->second;
    }

private:
    std::unordered_map<const Item*, int32_t> positions;
};

void AppendText(Bytes& bytes, uint32_t id, const std::string& text) {
    // The extra byte is the terminating zero that c_str() guarantees: "AVI" is stored as four
    // bytes.
    AppendChunk(bytes, id, {reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1});
}

OutputSettingsRecord SettingsRecordOf(const OutputSet& set) {
    // Values from `set` differ between records, while those from `output` are global and so repeat
    // in each of them. The gain is scaled to whole steps, and what is left of a step is dropped.
    OutputSettingsRecord record{.hasAudio = set.hasAudio,
                                .hasVideo = set.hasVideo,
                                .bitDepth = set.bitDepth,
                                .constrainAspectRatio = output.constrainAspectRatio,
                                .microsecondsPerFrame = MicrosecondsPerFrame(set.fps),
                                .width = set.width,
                                .height = set.height,
                                .colorsInPalette = set.colorsInPalette,
                                .addSystemPalette = set.addSystemPalette,
                                .backgroundColor = output.backgroundColor,
                                .renderFields = set.renderFields,
                                .reverseFields = set.reverseFields,
                                .masterGain = Truncate(set.masterGain * gainStepsPerDecibel),
                                .autoGainOn = set.autoGainOn,
                                .audioInterpolateOn = set.audioInterpolateOn,
                                .dynamicGainThreshold = set.dynamicGainThreshold,
                                .videoOut = output.videoOut,
                                .showPreview = output.showPreview,
                                .enableThumbnails = output.enableThumbnails,
                                .settingsIndex = output.settingsIndex};
    CopyText(record.fileType, set.fileType);
    return record;
}

void AppendSettings(Bytes& bytes) {
    const OpenChunk headers(bytes, list, headersList);
    for (const OutputSet& set : output.sets) {
        const OpenChunk settings(bytes, list, settingsList);
        AppendChunk(bytes, settingsChunk, BytesOf(SettingsRecordOf(set)));
        AppendText(bytes, nameChunk, set.outputFolder);
        // This chunk has the same id as the folder's, so only the order tells them apart: the
        // folder comes first, and the palette file follows for this bit depth alone.
        if (set.bitDepth == depthWithPaletteFile)
            AppendText(bytes, nameChunk, set.paletteFileName);
        AppendChunk(bytes, compressorChunk, BytesOf(set.compressor));
        AppendChunk(bytes, audioFormatChunk, BytesOf(set.audioFormat));
    }
}

// Flattens an item together with its source. The file has no list of sources, so each item repeats
// the tape and file fields of the one it uses.
ItemHeaderRecord HeaderOf(const Item& item, const VideoPositions& positions) {
    const Source& source = *item.source;
    const bool sound = IsSound(item);
    // A pair is stored from its sound half only: a video item gets noPartnerIndex even when it has
    // a partner.
    return {.sourceLength = item.sourceLength,
            .start = item.start,
            .inPoint = item.inPoint,
            .outPoint = item.outPoint,
            .row = item.row,
            .kind = int32_t(source.kind),
            .isSoundItem = sound,
            .isVideoOrLibraryItem = !sound,
            .partnerIndex = sound && item.partner ? positions.Of(item.partner) : noPartnerIndex,
            .effectNumber = sound ? 0 : item.effectNumber,
            .useAlpha = item.useAlpha,
            .rateScale = item.rateScale,
            .rate = item.rate,
            .isLibraryItem = !item.inComposition,
            .fromTape = source.fromTape,
            .batchInclude = source.batchInclude,
            .hasFile0 = source.hasFile[FINAL_SETTINGS],
            .hasFile1 = source.hasFile[THUMBNAIL_SETTINGS],
            .tapeAudio2 = source.tapeAudio2,
            .tapeAudio1 = source.tapeAudio1,
            .tapeVideo = source.tapeVideo,
            .tapeIn = source.tapeIn,
            .tapeOut = source.tapeOut};
}

void AppendLinks(Bytes& bytes, uint32_t id, const ItemList& sources,
                 const VideoPositions& positions) {
    // No chunk at all stands for no sources. Otherwise the payload is one index per source in list
    // order, so sources at positions 4 and 0 give the two numbers 4, 0.
    if (sources.empty())
        return;
    const OpenChunk chunk(bytes, id);
    for (const Item* source : sources)
        Append(bytes, BytesOf(positions.Of(source)));
}

void AppendItem(Bytes& bytes, const Item& item, const VideoPositions& positions) {
    const Source& source = *item.source;
    const OpenChunk chunk(bytes, list, itemList);
    AppendChunk(bytes, itemHeaderChunk, BytesOf(HeaderOf(item, positions)));
    // The path and the item's name share one chunk id, so this order is part of the format.
    AppendText(bytes, nameChunk, source.path[FINAL_SETTINGS]);
    AppendText(bytes, nameChunk, item.name);
    AppendText(bytes, fileTypeChunk, source.fileType[FINAL_SETTINGS]);
    AppendText(bytes, notesChunk, item.notes);
    AppendText(bytes, tapeNameChunk, source.tapeName);
    AppendText(bytes, thumbnailNameChunk, source.path[THUMBNAIL_SETTINGS]);
    AppendText(bytes, thumbnailTypeChunk, source.fileType[THUMBNAIL_SETTINGS]);
    // Only these types store a parameter block. The Locked temporary lives to the end of the
    // statement, so it outlasts the append that reads from it.
    if (IsFileType(source, "VFX") || IsFileType(source, "TRA"))
        AppendChunk(bytes, paramsChunk, Locked(item.params).Bytes());

    // A lone source of an item with two inputs must still be marked as the first one. With inputs
    // at 2, one entry in sourcesA and none in sourcesB, sourcesAChunk is written alone; with one
    // input the same entry goes under onlySourcesChunk.
    const bool twoInputs = item.inputs == 2 || !item.sourcesB.empty();
    AppendLinks(bytes, twoInputs ? sourcesAChunk : onlySourcesChunk, item.sourcesA, positions);
    AppendLinks(bytes, sourcesBChunk, item.sourcesB, positions);

    // Opened even when there are no points. Being declared after `chunk`, it is destroyed before
    // it, which keeps the graph inside the item.
    const OpenChunk graph(bytes, list, graphList);
    for (const GraphPoint& point : item.levelGraph)
        AppendChunk(bytes, graphPointChunk, BytesOf(point));
}

void AppendProject(Bytes& bytes) {
    const OpenChunk form(bytes, FourCC("RIFF"), projectForm);
    AppendChunk(bytes, versionChunk, BytesOf(currentProjectVersion));
    AppendSettings(bytes);

    const OpenChunk chunk(bytes, list, itemsList);
    // Built once, before the first item is written, because an item may refer to one that comes
    // later in the file.
    const VideoPositions positions;
    // The braces copy the lists of pointers, not the items. Video must stay first, so that an
    // index from VideoPositions is also the item's place in the file.
    for (const ItemList& items : {VideoItems, SoundItems, CollectLibraryItems(LibrarySources)})
        for (const Item* item : items)
            AppendItem(bytes, *item, positions);
}

} // namespace

bool WriteProject(const std::string& path) try {
    Bytes bytes;
    // The buffer is complete before the path is touched, so running out of memory while building
    // it leaves an existing file alone.
    AppendProject(bytes);
    const ReplaceResult result = TryToReplaceWholeFile(path, bytes);
    if (result == ReplaceResult::Done)
        return true;
    const bool refused = result == ReplaceResult::Refused;
    ShowMessage(app.mainWindow, refused ? MessageCode::CannotWrite : MessageCode::WriteFailed,
                path);
    return false;
} catch (const std::bad_alloc&) {
    // By now `bytes` has been destroyed, which gives its memory back before the message needs any.
    ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    return false;
}
