/*
 * Drives effect and transition plug-ins through the one function that they export, ENTRYPOINT.
 * Opening an item loads its library, sends VEFF_OPEN and then asks for a description; set-up,
 * format queries and rendering follow, and closing frees the parameters. Most messages go through
 * Send, which lends the plug-in the item's parameter handles and takes them back if it answers 0.
 * Files that are no libraries are first rewritten into entries of a transition that receives their
 * path. currentPluginItem tells the call-backs which item they work on.
 */
#include "render/effect_host.h"

#include "common/modules.h"
#include "common/paths.h"
#include "common/profile.h"
#include "common/text.h"
#include "core/time.h"
#include "model/item.h"
#include "model/upcalls.h"
#include "model/wipe_picture.h"
#include "render/buffers.h"
#include "render/progress.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t recordVersion = 2;
constexpr int32_t closeRecordVersion = 1;
constexpr int32_t fixedValue = 1000;
constexpr int32_t rateScale = 1'000'000;

constexpr char bridgeTransitionName[] = "MAVEKTJ.TRA";
constexpr char defaultBridgeFolder[] = "C:\\TJAMMER\\";

using EntryPoint = decltype(ENTRYPOINT);

EntryPoint* EntryPointOf(const Source& source) {
    return FindExport<EntryPoint>(source.pluginModule.get(), "ENTRYPOINT");
}

// The module is kept in the source, so later calls find it already loaded.
bool LoadPlugin(Source& source) {
    if (!source.pluginModule)
        source.pluginModule = LoadQuietly(source.path[0]);
    return bool(source.pluginModule);
}

// A plug-in gets a copy of its own, since it may write into it.
struct FolderBuffer {
    char text[effectFolderBytes];
    FolderBuffer() { CopyText(text, ModuleFolder(nullptr)); }
};

// Opens the call-backs to the item's plug-in.
class PluginCall : Pinned {
public:
    // Make one as a local before calling the plug-in, so that both overrides are in place for the
    // whole call.
    explicit PluginCall(Item& item) : current(currentPluginItem, &item) {}

private:
    Override<Item*> current;
    Override<bool> active{render.pluginCallActive, true};
};

// Completes the record with what every message has, and takes the parameters back from it.
// True when the plug-in answered 0 and the item took back its parameters.
bool Send(Item& item, EffectMessage message, EffectCallRecord& record) {
    EntryPoint* entry = EntryPointOf(*item.source);
    if (!entry)
        return false;
    FolderBuffer folder;
    record.version = message == VEFF_CLOSE ? closeRecordVersion : recordVersion;
    record.params = item.params;
    record.paramsAux = item.paramsAux;
    record.fixedValue = fixedValue;
    record.hostWindow = app.mainWindow;
    record.programFolder = folder.text;
    const bool taken = entry(item.effectNumber, message, &record) == 0;
    // On any other answer the item keeps the handles it had, whatever the plug-in left in the
    // record.
    if (taken) {
        item.params = record.params;
        item.paramsAux = record.paramsAux;
    }
    // The text lives in this function's local buffer while the record belongs to the caller, so
    // the pointer must not outlive the call.
    record.programFolder = nullptr;
    return taken;
}

// The frame rate goes out as a fraction: 25 fps becomes rate 25,000,000 over scale 1,000,000.
EffectCallRecord RecordWithTimes(const Item& item) {
    return {.itemLength = MsToFrames(ItemLength(item)),
            .rate = Truncate(ActiveSet().fps * float(rateScale)),
            .scale = rateScale,
            .itemStart = MsToFrames(item.start),
            .compositionLength = MsToFrames(GetCompositionEnd())};
}

// Fields are asked for only at the full output size; a frame of any other size gets no flags.
uint32_t FieldFlags(const BITMAPINFOHEADER& frame) {
    const OutputSet& set = ActiveSet();
    if (!set.renderFields || frame.biWidth != set.width || frame.biHeight != set.height)
        return 0;
    return set.reverseFields ? VEFF_RENDER_FIELDS | VEFF_REVERSE_FIELDS : VEFF_RENDER_FIELDS;
}

void TakeDescription(Item& item, EntryPoint* entry) {
    EffectInfoRecord info{.version = recordVersion, .params = item.params};
    entry(item.effectNumber, VEFF_INFO, &info);
    item.pluginFlags = info.flags;
    item.inputs = info.inputs;
    // A name that the item already has is kept. The length is bounded, so a name without a
    // terminator is cut at maxNameLength.
    if (item.name.empty() && info.name)
        item.name.assign(info.name, strnlen(info.name, maxNameLength));
    // The picture is copied, so the item does not depend on the plug-in's memory.
    if (!item.inComposition && info.hasPicture > 0 && info.picture)
        item.picture = std::make_shared<ItemPictureBits>(*info.picture);
}

// --- Files that are no libraries, and are served by a transition that is told their path

bool HasExtension(const Source& source, std::string_view extension) {
    return EqualIgnoringCase(ExtensionOf(source.path[0]), extension);
}

// Makes the source an entry of the given transition, with the original path in the parameter
// block. room is deduced from the path field, so each block type brings its own limit.
template <class Block, size_t room>
bool ServeThrough(const std::string& transition, Item& item, Block block,
                  char (Block::*pathField)[room]) {
    Source& source = *item.source;
    // The terminator needs a place too: a field of 260 takes a path of at most 259 characters.
    if (source.path[0].size() >= room)
        return false;
    // Must come before source.path[0] is replaced below, or the transition would be told its own
    // path.
    CopyText(block.*pathField, source.path[0]);
    GlobalBlock params = MakeParamBlock(BytesOf(block));
    if (!params) {
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
        return false;
    }
    // The item takes over the new block, and former frees the old one when it goes out of scope.
    const GlobalBlock former(std::exchange(item.params, params.release()));
    source.fileType[0] = "TRA";
    source.path[0] = transition;
    return true;
}

bool TurnIntoWipe(Item& item) {
    // A transition beside the picture is preferred to the one in the program's folder.
    for (const std::string& folder : {FolderOf(item.source->path[0]), ModuleFolder(nullptr)})
        if (FileExists(folder + wipeTransitionName))
            return ServeThrough(folder + wipeTransitionName, item, WipeParamBlock{.marker = {1, 0}},
                                &WipeParamBlock::picturePath);
    return false;
}

bool TurnIntoBridge(Item& item) {
    // Only the folder of the configured entry is used, and the file name is always the fixed one.
    // Whether the library exists shows when OpenPluginItem loads it.
    const std::string installed =
        ReadText({"win.ini", "programs"}, "mavektj.tra", defaultBridgeFolder);
    return ServeThrough(FolderOf(installed) + bridgeTransitionName, item, BridgeParamBlock{},
                        &BridgeParamBlock::path);
}

// True even when the type does not match or the user cancels; only a set-up that was carried out
// marks the item as changed.
bool ConfigureIfOfType(Item& item, std::string_view type) {
    if (IsFileType(*item.source, type) && SetupPluginItem(item))
        ItemChanged(item);
    return true;
}

} // namespace

int CountPluginEffects(Source& source, int32_t* extra) {
    // These files are no libraries, so they count as one entry without being loaded, and extra is
    // left untouched.
    if (HasExtension(source, "BMP") || HasExtension(source, "ER"))
        return 1;
    EntryPoint* entry = LoadPlugin(source) ? EntryPointOf(source) : nullptr;
    if (!entry)
        return 0;
    FolderBuffer folder;
    EffectCountRecord record{folder.text};
    const int count = entry(0, VEFF_COUNT, &record);
    if (extra)
        *extra = record.extra;
    return count;
}

bool OpenPluginItem(Item& item) {
    Source& source = *item.source;
    // Both conversions change source.path[0], so LoadPlugin must come last to load the transition
    // and not the picture.
    if ((HasExtension(source, "BMP") && !TurnIntoWipe(item)) ||
        (HasExtension(source, "ER") && !TurnIntoBridge(item)) || !LoadPlugin(source))
        return false;
    if (EntryPoint* entry = EntryPointOf(source)) {
        EffectCallRecord record{};
        // Comes before TakeDescription, which passes on the parameters that opening may have set.
        // The answer is not looked at, and a library without an entry point still counts as
        // opened.
        Send(item, VEFF_OPEN, record);
        TakeDescription(item, entry);
    }
    return true;
}

void ClosePluginItem(Item& item) {
    // While closing, the call-backs have no item to work on.
    const Override<Item*> noCallBacks(currentPluginItem, nullptr);
    EffectCallRecord record{};
    Send(item, VEFF_CLOSE, record);
    // Taken after Send, which may have put a new handle in the item. The block is freed whatever
    // the plug-in answered, and the item is left with none.
    const GlobalBlock params(std::exchange(item.params, nullptr));
}

bool SetupPluginItem(Item& item) {
    const PluginCall call(item);
    VideoFormat empty{{.biSize = sizeof(BITMAPINFOHEADER), .biPlanes = 1}};
    EffectCallRecord record = RecordWithTimes(item);
    record.module = item.source->pluginModule.get();
    record.format = &empty.header;
    return Send(item, VEFF_SETUP, record);
}

bool ConfigureTransition(Item& item) {
    return ConfigureIfOfType(item, "TRA");
}

bool ConfigureEffect(Item& item, int32_t) {
    return ConfigureIfOfType(item, "VFX");
}

bool QueryPluginFormat(Item& item, const VideoFormat& format) {
    const PluginCall call(item);
    EffectFormatQuery query{.version = recordVersion, .format = &format.header};
    if (EntryPoint* entry = EntryPointOf(*item.source))
        entry(item.effectNumber, VEFF_FORMATQUERY, &query);
    // Only this bit decides; the value that the entry point returns is not used.
    return query.answer & VEFF_FORMAT_ACCEPTED;
}

bool CanPluginTakeFormat(Item& item, const VideoFormat& format) {
    // Other file types are turned down without a call, which makes ChooseFrameFormat fall back to
    // pixels.
    return (IsFileType(*item.source, "VFX") || IsFileType(*item.source, "TRA")) &&
           QueryPluginFormat(item, format);
}

void RenderPluginFrame(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                       int32_t time, bool& hasAlpha, VideoFormat& format) {
    if (!EntryPointOf(*item.source))
        return;
    const PluginCall call(item);
    // Such a plug-in works on the destination itself, so source A is copied there and the record
    // then names the same memory for both.
    if (item.pluginFlags & VEFF_INFO_IN_PLACE) {
        std::memmove(destination, a.bits, FrameCapacity(format));
        a.bits = destination;
    }
    format.header.biSizeImage = DWORD(FrameCapacity(format));
    EffectCallRecord record = RecordWithTimes(item);
    record.sourceCount = b.bits ? 2 : 1;
    record.sourceA = a.bits;
    record.sourceB = b.bits;
    record.destination = destination;
    record.height = format.header.biHeight;
    record.width = format.header.biWidth;
    // Counted from the item's start: with a start of 2000 ms, a time of 2500 gives the frame at
    // 500 ms, and a time of 1900 gives frame 0.
    record.frame = MsToFrames(std::max(time, item.start) - item.start);
    record.flags = FieldFlags(format.header);
    record.format = &format.header;
    record.sizeA = int32_t(a.byteCount);
    record.sizeB = int32_t(b.byteCount);
    Send(item, VEFF_RENDER, record);
    // The flags are read after the call, as the plug-in may change them. hasAlpha is only ever set
    // here, so alpha from the sources stays even if the plug-in reports an opaque result.
    if (!(record.flags & VEFF_RENDER_OPAQUE))
        hasAlpha = true;
}

void RenderEffectItem(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                      int32_t time, bool& hasAlpha, VideoFormat& format) {
    const StatusProgress progress(item.name);
    // Only VFX items are called. 8BF and EFF items hand source A on unchanged, and other types
    // leave the destination as it was.
    if (IsFileType(*item.source, "VFX"))
        RenderPluginFrame(item, destination, a, b, time, hasAlpha, format);
    else if (IsFileType(*item.source, "8BF") || IsFileType(*item.source, "EFF"))
        std::memcpy(destination, a.bits, FrameBytes(format));
}

void RenderTransitionItem(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                          int32_t time, bool& hasAlpha, VideoFormat& format) {
    const StatusProgress progress(item.name);
    // Any other type leaves the destination as the caller prepared it, which in
    // RenderWithTwoInputs is plain background for uncompressed formats.
    if (IsFileType(*item.source, "TRA"))
        RenderPluginFrame(item, destination, a, b, time, hasAlpha, format);
}
