/*
 * Builds items from a source and a request, and clones or reopens existing ones. CreateItem makes
 * a video draft, then a sound draft; a draft deletes its item if a later step fails, and only
 * finished drafts are linked as partners and added to the track lists. A placed video item first
 * finds its sources, then gets room, and is configured last. The shorter CreateItem works on the
 * composition's own lists and also records undo for what it adds there.
 */
#include "model/item.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "model/pictures.h"
#include "model/rows.h"
#include "model/source.h"
#include "model/undo.h"
#include "model/upcalls.h"

#include <algorithm>

namespace {

// Deletes the item again unless it is released.
struct DeleteDraft {
    void operator()(Item* item) const { DeleteItem(*item); }
};
using Draft = std::unique_ptr<Item, DeleteDraft>;

// New items and clones both pass through here, so each is entered in its source's list. For a
// clone, the original is handed in and only its ItemValues part is copied; the parameter block has
// to follow separately.
Draft NewItem(const ItemValues& values) {
    Draft item(new Item{values});
    values.source->items.push_back(item.get());
    return item;
}

Draft NewItem(Source& source, const ItemRequest& request, ItemTrack track) {
    const bool sound = track == ItemTrack::Sound;
    StreamRate rate{request.rate, request.rateScale};
    if (!rate.IsKnown())
        rate = NaturalRate(source, track);
    Draft item = NewItem({.source = &source,
                          .name = request.name.substr(0, maxNameLength),
                          .effectNumber = request.effectNumber,
                          .track = track,
                          .start = request.start,
                          .inPoint = request.inPoint,
                          .outPoint = request.outPoint,
                          .row = sound ? request.soundRow : request.videoRow,
                          .markerTimes = request.markerTimes,
                          .useAlpha = source.kind != SourceKind::Media,
                          .rateScale = rate.scale,
                          .rate = rate.rate,
                          .inComposition = !request.library});
    // The order matters: measuring reads the finished item, and the level graph is made to the
    // measured length.
    item->sourceLength = MeasureSourceLength(*item);
    item->levelGraph = CreateGraph(item->sourceLength, sound ? unityGainLevel : opaqueLevel);
    NormaliseItemTimes(*item);
    return item;
}

// Gives the item a block of its own, so the caller keeps params. Having no block counts as
// success; false means that memory ran out and the user has been told.
bool CopyParams(Item& item, HGLOBAL params) {
    if (!params)
        return true;
    item.params = MakeParamBlock(Locked(params).Bytes()).release();
    if (!item.params)
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    return item.params;
}

bool NeedsPluginConsent(const Item& item) {
    const auto is = [&](const char* type) { return IsFileType(*item.source, type); };
    return item.effectNumber != 0 && (is("VFX") || is("TRA") || is("ER") || is("BMP"));
}

// DeleteItem closes the items of the editor's own plug-in types, also after a refusal.
bool AskPlugin(Item& item) {
    return !NeedsPluginConsent(item) || OpenPluginItem(item);
}

// A transition joins the clip above it to the one that it lands on, or else to the one below.
void FindTransitionSources(Item& transition, const ItemList& list) {
    // The transition is not in the list yet, so a search on its own row cannot find it. On row 5
    // it takes the item on row 4 and the one on row 5, or failing that, row 6.
    Item* first = FindItemOnRowAtTime(list, transition.row - 1, transition.start);
    Item* second = FindItemOnRowAtTime(list, transition.row, transition.start);
    if (!second)
        second = FindItemOnRowAtTime(list, transition.row + 1, transition.start);
    if (!first || !second)
        return;
    // Input A is the clip that starts earlier: with starts of 100 above and 40 below, the lower
    // clip becomes A. Equal starts leave the upper one as A.
    if (second->start < first->start)
        std::swap(first, second);
    LinkSource(transition, Input::A, *first);
    LinkSource(transition, Input::B, *second);
}

// An effect takes the items above it, source 1 on top.
void FindEffectSources(Item& effect, const ItemList& list) {
    // On row 5, an effect with two inputs takes A from row 3 and B from row 4; with one input it
    // takes A from row 4. A row with no item at that time leaves its input unlinked.
    const int32_t inputs = effect.inputs;
    const auto take = [&](Input input, int32_t rowsAbove) {
        if (Item* item = FindItemOnRowAtTime(list, effect.row - rowsAbove, effect.start))
            LinkSource(effect, input, *item);
    };
    if (inputs == 2)
        take(Input::B, 1);
    if (inputs == 1 || inputs == 2)
        take(Input::A, inputs);
}

void MakeRoomIn(HWND area, const Item& item, const ItemList& list) {
    if (!MakeRoomFor(item, list))
        return;
    MarkProjectModified();
    if (area)
        InvalidateRect(area, nullptr, TRUE);
}

bool PlaceVideoItem(Item& item, const ItemList& list) {
    if (item.source->kind == SourceKind::Transition)
        FindTransitionSources(item, list);
    else if (item.source->kind == SourceKind::Effect)
        FindEffectSources(item, list);
    // Room is made only after the sources are found, because the search goes by the rows and times
    // that the items have now.
    MakeRoomIn(app.videoArea, item, list);
    if (IsFileType(*item.source, "VFX"))
        return ConfigureEffect(item, item.start);
    return !IsFileType(*item.source, "TRA") || ConfigureTransition(item);
}

Draft MakeVideoItem(Source& source, const ItemRequest& request, const ItemList& list) {
    Draft item = NewItem(source, request, ItemTrack::Video);
    if (IsMedia(*item))
        item->picture = request.library
                            ? MakeLibraryPicture(source, MainVariant(source), ItemTrack::Video)
                            : NoFilePicture();
    // No second message is needed here, as CopyParams has already shown one.
    if (item->effectNumber != 0 && !CopyParams(*item, request.params))
        return nullptr;
    if (AskPlugin(*item) && (!request.place || PlaceVideoItem(*item, list)))
        return item;
    // The draft is deleted before the message appears, so no half-made item exists while the user
    // reads it. The source outlives it and still supplies the path.
    item.reset();
    ShowMessage(app.mainWindow, MessageCode::CannotRead, source.path[MainVariant(source)]);
    return nullptr;
}

Draft MakeSoundItem(Source& source, const ItemRequest& request, const ItemList& list) {
    Draft item = NewItem(source, request, ItemTrack::Sound);
    if (prefs.showWaveforms)
        BuildWaveform(*item);
    if (request.place)
        MakeRoomIn(app.soundArea, *item, list);
    if (request.library)
        item->picture = MakeLibraryPicture(source, MainVariant(source), ItemTrack::Sound);
    return item;
}

} // namespace

// A row below 0 leaves out that track. The answer is the video item if there is one, otherwise the
// sound item, or NULL if neither was made; the sound of a pair is reached through its partner.
Item* CreateItem(Source& source, const ItemRequest& request, ItemList& videoList,
                 ItemList& soundList) {
    const WaitCursor waiting;
    const SettingsIndex variant = MainVariant(source);
    Draft video;
    Draft sound;
    if (source.hasVideo[variant] && request.videoRow >= 0) {
        video = MakeVideoItem(source, request, videoList);
        if (!video)
            return nullptr;
    }
    if (source.hasAudio[variant] && request.soundRow >= 0)
        sound = MakeSoundItem(source, request, soundList);
    if (video && sound) {
        // The swap below relies on NewItem having appended the video item and then the sound item,
        // which makes them the last two entries of the source's list.
        LinkPartners(*video, *sound);
        // The Library shows the sound item first.
        std::iter_swap(source.items.end() - 2, source.items.end() - 1);
    }

    if (video && !request.library)
        videoList.push_back(video.get());
    if (sound && !request.library)
        soundList.push_back(sound.get());
    Item* soundItem = sound.release();
    return video ? video.release() : soundItem;
}

Item* CreateItem(Source& source, const ItemRequest& request) {
    Item* item = CreateItem(source, request, VideoItems, SoundItems);
    if (!item || request.library)
        return item;
    // The partner goes first and may be NULL. Items for the Library have already returned, so they
    // get no undo record and clear no render cache.
    for (Item* added : {item->partner, item})
        if (added) {
            RecordAddUndo(*added);
            ItemChanged(*added);
        }
    return item;
}

Item* CloneItem(const Item& item) {
    // If the parameter block cannot be copied, the draft deletes the clone and the caller gets
    // NULL.
    Draft clone = NewItem(item);
    return CopyParams(*clone, item.params) ? clone.release() : nullptr;
}

bool ReopenItem(Item& item) {
    Source& source = *item.source;
    // Media is reopened through its source, which its other items share; anything else is put to
    // its plug-in again, item by item.
    if (IsMedia(item))
        return ReopenSource(source, source.hasFile);
    item.paramsAux = 0;
    if (AskPlugin(item))
        return true;
    // After a refusal the item is closed but not deleted, unlike a refused draft.
    ClosePluginItem(item);
    ShowMessage(app.mainWindow, MessageCode::CannotRead, source.path[FINAL_SETTINGS]);
    return false;
}

GlobalBlock MakeParamBlock(std::span<const uint8_t> bytes) {
    // GHND gives movable memory, so the block must be locked before the bytes go in. If the
    // allocation fails, the caller gets an empty GlobalBlock and has to check for it.
    GlobalBlock block(GlobalAlloc(GHND, bytes.size()));
    if (block)
        std::ranges::copy(bytes, Locked(block.get()).Bytes().begin());
    return block;
}
