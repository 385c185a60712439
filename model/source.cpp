/*
 * Opens, reopens, closes and deletes the file-backed entries that items are made from, and keeps
 * the frame buffers large enough for them. OpenSource and ReopenSource both go through OpenFiles,
 * which tries the final and the thumbnail file of a media entry in turn, or the single file of a
 * plug-in. OpenVariant locates a file, reads its format and grows the buffers, and describes a
 * variant that ends up closed by a substitute format. The shared maxSourceWidth and
 * maxSourceHeight rise as files open; UpdateMaxSourceSize works them out afresh.
 */
#include "model/source.h"

#include "common/bitmaps.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "model/clipboard.h"
#include "model/item.h"
#include "model/missing_files.h"
#include "model/pictures.h"
#include "model/undo.h"
#include "model/upcalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t highestFrameRate = 30; // anything faster is made of fields
constexpr double aspectTolerance = 0.01;

// A file of fields holds half the lines of a frame in each picture, so 720 x 288 counts as 720 x
// 576.
SIZE FullFrameSize(const Source& source, SettingsIndex variant) {
    const BITMAPINFOHEADER& header = source.format[variant].header;
    return {header.biWidth, header.biHeight * (source.fieldBased ? 2 : 1)};
}

// Compares height over width: an output of 720 x 576 gives 0.8 and a frame of 768 x 576 gives
// 0.75, so they do not match. The width is tested first because a sound-only file leaves an empty
// header.
void UpdateAspectFlag(Source& source, SettingsIndex variant) {
    const OutputSet& set = output.sets[variant];
    const SIZE frame = FullFrameSize(source, variant);
    source.aspectMatches[variant] =
        frame.cx > 0 &&
        std::abs(double(set.height) / set.width - double(frame.cy) / frame.cx) < aspectTolerance;
}

void RaiseMaxSourceSize(const Source& source, SettingsIndex variant) {
    const SIZE frame = FullFrameSize(source, variant);
    maxSourceWidth = std::max<int32_t>(maxSourceWidth, frame.cx);
    maxSourceHeight = std::max<int32_t>(maxSourceHeight, frame.cy);
}

// A source is visited once for each item that uses it, so the visitor must bear being called again
// with the same variant.
void ForEachOpenClipVariant(auto visit) {
    for (const Item* item : VideoItems)
        for (const SettingsIndex variant : bothSettings)
            if (item->source->file[variant])
                visit(*item->source, variant);
}

bool GrowBuffers() {
    const SIZE size = LargestOutputSize();
    return GrowDibBuffers(size.cx, size.cy);
}

// When the frames are too large, the buffers go back to the size they had.
bool GrowBuffersFor(const Source& source, SettingsIndex variant) {
    // The new size reaches GrowDibBuffers only through the two shared variables, so they are
    // raised before the call and must be put back before the second one.
    const SIZE former = {maxSourceWidth, maxSourceHeight};
    RaiseMaxSourceSize(source, variant);
    if (GrowBuffers())
        return true;
    maxSourceWidth = former.cx;
    maxSourceHeight = former.cy;
    GrowBuffers();
    return false;
}

// The rates stay as they are: items go on counting in them.
void DescribeClosedVariant(Source& source, SettingsIndex variant) {
    source.hasAudio[variant] = source.hasVideo[variant] = true;
    source.format[variant] = {
        MakeBitmapHeader(ItemPictureBits::width, ItemPictureBits::height, 24)};
}

bool DescribeOpenVariant(Source& source, SettingsIndex variant) {
    const auto& [module, handle] = source.file[variant];
    source.hasAudio[variant] = FILE_DoesHaveAudio(module, handle);
    source.hasVideo[variant] = FILE_DoesHaveVideo(module, handle);
    // Cleared first, because a file without video returns early and must not keep the frame size
    // that was described here before.
    source.format[variant] = {};
    if (source.hasAudio[variant])
        FILE_GetOrigAudioFormat(module, handle, &source.audioFormat[variant]);
    if (!source.hasVideo[variant])
        return true;

    // The composer holds no picture larger than the largest output.
    const BITMAPINFOHEADER& header = source.format[variant].header;
    // The header refers into the format that this call fills, so the size test has to stay behind
    // it in the condition.
    if (!FILE_GetOrigVideoFormat(module, handle, &source.format[variant],
                                 &source.streamInfo[variant]) ||
        !IsOutputSize(header.biWidth, header.biHeight))
        return false;
    int32_t frames = 0;
    FILE_GetNumVideoFrames(module, handle, &frames);
    // One still variant is enough to set the flag for the source. A count that stays 0 does not
    // make a still.
    source.still |= frames == 1 && !source.hasAudio[variant];
    const StreamRate rate = RateOfVariant(source, variant, ItemTrack::Video);
    // MainVariant reads fileOpen, which OpenVariant has set by now; a thumbnail therefore does not
    // overrule an open final file. A rate of 50/1 is above 30 and means fields, 25/1 does not.
    if (variant == MainVariant(source) && rate.IsKnown())
        source.fieldBased = rate.rate / rate.scale > highestFrameRate;
    return true;
}

// A file that stays missing is dropped; only one that cannot be used is a failure.
bool OpenVariant(Source& source, SettingsIndex variant, bool wanted) {
    // While the preference allows opening, hasFile tells whether the file was found and opened.
    // While it does not, hasFile keeps what was wanted, so that ReopenSources can open the file
    // once the preference has changed.
    const bool toOpen = variant == FINAL_SETTINGS ? prefs.openFinals : prefs.openThumbnails;
    source.fileOpen[variant] = wanted && toOpen && LocateAndOpenVariant(source, variant);
    source.hasFile[variant] = toOpen ? source.fileOpen[variant] : wanted;

    // A variant without an open file counts as usable, which lets a missing one pass. The
    // description comes before the buffers, whose size is taken from the format it reads.
    const bool usable = !source.fileOpen[variant] ||
                        (DescribeOpenVariant(source, variant) && GrowBuffersFor(source, variant));
    if (!usable)
        CloseVariant(source, variant);
    if (!source.fileOpen[variant])
        DescribeClosedVariant(source, variant);
    UpdateAspectFlag(source, variant);
    return usable;
}

bool OpenPluginFile(Source& source, bool wanted) {
    source.hasFile[FINAL_SETTINGS] = wanted;
    source.fileOpen[FINAL_SETTINGS] = wanted && prefs.openFinals;
    std::ranges::fill(source.hasVideo, true);
    if (!LocatePluginFile(source))
        return false;
    // The user may have picked a file of the other kind, or a picture as a wipe.
    if (const auto kind = KindOfFileType(source.fileType[FINAL_SETTINGS]);
        kind != SourceKind::Media)
        source.kind = kind;
    return true;
}

bool OpenFiles(Source& source, std::array<bool, 2> wanted) {
    const WaitCursor waiting;
    bool opened = true;
    // The loop does not stop at a failure: the other variant is still opened or described, and the
    // user gets one message for the whole entry.
    if (source.kind == SourceKind::Media)
        for (const SettingsIndex variant : bothSettings)
            opened &= OpenVariant(source, variant, wanted[variant]);
    else
        opened = OpenPluginFile(source, wanted[FINAL_SETTINGS]);
    if (!opened)
        ShowMessage(app.mainWindow, MessageCode::CannotRead, source.path[FINAL_SETTINGS]);
    return opened;
}

// Items that were made while no file was open learn their rate and their length.
void AdoptNaturalRates(Source& source) {
    // An item at 1/1 takes the natural rate, unless that is 1/1 as well; an item with another rate
    // is left alone. The rate is stored before the length is measured from the item, and times and
    // graph are then fitted to that length.
    for (Item* item : source.items) {
        const StreamRate natural = NaturalRate(source, item->track);
        if (item->rate != 1 || item->rateScale != 1 || natural == StreamRate{1, 1})
            continue;
        item->rate = natural.rate;
        item->rateScale = natural.scale;
        item->sourceLength = MeasureSourceLength(*item);
        NormaliseItemTimes(*item);
        SetGraphLength(item->levelGraph, item->sourceLength);
    }
}

} // namespace

SourceFiles SingleFile(SettingsIndex variant, const std::string& name, const std::string& type) {
    SourceFiles files;
    files.names[variant] = name;
    files.types[variant] = type;
    files.wanted[variant] = true;
    return files;
}

Source* OpenSource(SourceList& list, const SourceFiles& files) {
    if (Source* known = FindSourceByFileName(list, files.names))
        return known;
    auto source = std::make_unique<Source>();
    source->path = files.names;
    source->fileType = files.types;
    source->kind = KindOfFileType(files.types[FINAL_SETTINGS]);
    if (!OpenFiles(*source, files.wanted))
        return nullptr;
    // The search for a missing file may have led to one that the list has.
    if (source->path != files.names)
        if (Source* known = FindSourceByFileName(list, source->path))
            return known;
    // Added before ownership is given up, so the entry is still freed should push_back throw. From
    // here on the list's raw pointer is what DeleteSource frees.
    list.push_back(source.get());
    return source.release();
}

bool ReopenSource(Source& source, std::array<bool, 2> wanted) {
    for (const SettingsIndex variant : bothSettings)
        CloseVariant(source, variant);
    source.waveform.clear();
    // DescribeOpenVariant only adds to still, and leaves fieldBased alone when the rate is
    // unknown, so values from the former files would survive without this.
    source.still = source.fieldBased = false;
    const bool opened = OpenFiles(source, wanted);
    AdoptNaturalRates(source);
    return opened;
}

void ReopenSources() {
    for (Source* source : LibrarySources)
        if (source->kind == SourceKind::Media) {
            // hasFile is passed by value, since OpenVariant overwrites it before the wish for the
            // second variant has been read.
            ReopenSource(*source, source->hasFile);
            RebuildLibraryPictures(*source, MainVariant(*source));
        }
}

void CloseVariant(Source& source, SettingsIndex variant) {
    source.file[variant].Close();
    source.fileOpen[variant] = false;
}

SettingsIndex MainVariant(const Source& source) {
    const bool onlyThumbnail =
        !source.fileOpen[FINAL_SETTINGS] && source.fileOpen[THUMBNAIL_SETTINGS];
    return onlyThumbnail ? THUMBNAIL_SETTINGS : FINAL_SETTINGS;
}

void DeleteSource(Source& source) {
    while (!source.items.empty())
        DeleteItem(*source.items.back());
    RemoveSourceFromList(LibrarySources, &source);
    RemoveSourceFromList(RenderCacheSources, &source);
    delete &source;
}

void DeleteSourceAndFile(Source& source) {
    // The file is there also when the preferences keep it closed.
    const SettingsIndex variant =
        source.hasFile[THUMBNAIL_SETTINGS] ? THUMBNAIL_SETTINGS : FINAL_SETTINGS;
    // Copied out, because DeleteSource destroys the entry that owns these strings.
    const std::string name = StampedName(source.path[variant]);
    const std::string type = source.fileType[variant];
    DeleteSource(source);
    FILE_DeleteFile(name.data(), type.c_str());
}

void CloseProject() {
    const Override closingIsNoEdit(app.projectModified, app.projectModified);
    ClearUndo();
    ClearClipboard();
    ClearCurrentItem();
    DisableItemMenus();
    while (!RenderCacheSources.empty())
        DeleteSourceAndFile(*RenderCacheSources.back());
    while (!LibrarySources.empty())
        DeleteSource(*LibrarySources.back());
    globalMarkers.clear();

    FreeDibBuffers();
    // With every library and cache entry deleted, no clip is left to count: the sizes fall to 0
    // and the new buffers need only hold the largest output.
    UpdateMaxSourceSize();
    GrowBuffers();
    ResetLibraryCells();
    ForgetPrintList();
}

void UpdateAspectFlags() {
    ForEachOpenClipVariant(UpdateAspectFlag);
}

void UpdateMaxSourceSize() {
    maxSourceWidth = maxSourceHeight = 0;
    ForEachOpenClipVariant(RaiseMaxSourceSize);
}
