/*
 * Resets the model's global state to an empty project, fills it from small generated files, and
 * turns it into text or a verdict that a test can compare. Sources are made on demand in the
 * test's folder and opened as library entries, and items are then created from them. Because the
 * model lives in globals such as VideoItems, SoundItems, output and app, the constructor must run
 * before a test touches them, and the destructor checks and closes whatever the test left. The
 * describing functions sort their texts, so the order of the lists does not matter.
 */
#include "tests/model/composition.h"

#include "common/text.h"

#include <set>

namespace {

// Only a final file is named here, no thumbnail file. A failure throws, since a reference cannot
// stand for a missing source.
Source& Open(const std::string& path) {
    Source* source =
        OpenSource(LibrarySources, SingleFile(FINAL_SETTINGS, path, ExtensionOf(path)));
    if (!source)
        throw std::runtime_error("cannot open " + path);
    return *source;
}

// The multiset sorts the texts and keeps equal ones. The separator goes before each text but the
// first, which holds as long as no text is empty.
std::string Joined(const std::multiset<std::string>& texts, const char* separator) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

std::string PlaceText(const Item* item) {
    return item ? Format("%s:%d@%d", item->name.c_str(), item->row, item->start) : "none";
}

// Returns the first rule the item breaks, worded to follow its name in a message, or null if it
// keeps them all.
const char* BrokenRule(Item& item, const std::set<const Item*>& live) {
    for (const ItemList* links : {&item.sourcesA, &item.sourcesB, &item.users}) {
        // A repeated link shrinks the set: {a, a} gives one element against two in the list. The
        // same item may still be in both sourcesA and sourcesB.
        if (std::set(links->begin(), links->end()).size() != links->size())
            return "is linked twice";
        // The live test comes first, so a pointer to a deleted item is never followed. The loops
        // below rely on this pass when they read the linked items.
        for (const Item* other : *links)
            if (!live.contains(other) || IsPlaced(*other) != IsPlaced(item))
                return "is linked to an item that is gone or elsewhere";
    }
    // Each link is kept at both ends, so this loop and the next check it from the user's side and
    // from the source's.
    for (const Input input : {Input::A, Input::B})
        for (const Item* source : SourcesOf(item, input))
            if (!IsItemInList(&item, source->users))
                return "is not among the users of its source";
    for (const Item* user : item.users)
        if (!IsItemInList(&item, user->sourcesA) && !IsItemInList(&item, user->sourcesB))
            return "is not among the sources of its user";
    if (IsParentOf(item, item))
        return "is its own source";
    // Partners point at each other, lie on different tracks, share one source, and are either both
    // placed or both not.
    if (const Item* partner = item.partner)
        if (!live.contains(partner) || partner->partner != &item || partner->track == item.track ||
            partner->source != item.source || IsPlaced(*partner) != IsPlaced(item))
            return "has a false partner";
    if (item.row < 0 || item.start < 0 || item.inPoint < 0 || item.inPoint >= item.outPoint)
        return "has an impossible place";
    // Equal times count as sorted, so a graph may jump at one time, as {400, 7}, {400, 8} does.
    if (item.levelGraph.size() < 2 ||
        !std::ranges::is_sorted(item.levelGraph, {}, &GraphPoint::time))
        return "has an impossible graph";
    return nullptr;
}

} // namespace

Composition::Composition() {
    output = {};
    for (OutputSet& set : output.sets)
        set.fps = 25;
    // The full undo depth keeps entries from dropping out of the menus that tests compare.
    prefs = {.undoLevel = maxUndoLevel};
    renderUpcalls = {};
    windowUpcalls = {};
    app = {.mainMenu = CreateMenu()};
    const HMENU editMenu = CreatePopupMenu();
    AppendMenuA(editMenu, MF_POPUP, UINT_PTR(undoMenu), "Undo");
    AppendMenuA(editMenu, MF_GRAYED, IDM_PASTE, "Paste");
    // File is appended before Edit, so Edit stands at position 1 although its menu was created
    // first.
    AppendMenuA(app.mainMenu, MF_POPUP, UINT_PTR(CreatePopupMenu()), "File");
    AppendMenuA(app.mainMenu, MF_POPUP, UINT_PTR(editMenu), "Edit");
}

Composition::~Composition() {
    // The check has to come before CloseProject, which would leave nothing to check. It runs after
    // every test that uses this fixture.
    EXPECT_TRUE(IsModelSound());
    CloseProject();
    // Destroying the main menu destroys its submenus too, undoMenu among them, so that handle
    // needs no call of its own.
    DestroyMenu(app.mainMenu);
}

// The recipe counts only when the file does not exist yet; a later call with the same name opens
// the file already there.
Source& Composition::Clip(const std::string& name, ClipRecipe recipe) {
    const std::string path = folder / (name + ".AVI");
    return Open(FileExists(path) ? path : MakeClip(path, recipe));
}

Source& Composition::Talk() {
    return Clip("talk", {.frames = 50, .sound = MakeWaveFormat(8000, 8, 1)});
}

Source& Composition::Music() {
    std::string path = folder / "music.WAV";
    if (!FileExists(path)) {
        const WAVEFORMATEX format = MakeWaveFormat(8000, 8, 1);
        const MediaFile file =
            CreateMediaFile(path, "WAV", Overwrite::Silently, 0, nullptr, nullptr, &format);
        // 16000 samples of one byte at 8000 a second make the two seconds. The file object's life
        // ends with this block, before Open reads the path.
        FILE_WriteNextAudioSamples(file.module, file.handle, Noise(16000, 1).data(), 16000);
    }
    return Open(path);
}

Source& Composition::Plugin(const std::string& fileName) {
    // A single byte is enough, because the file only has to exist; it holds no plugin code.
    if (!FileExists(folder / fileName))
        Store(folder / fileName, Bytes(1));
    return Open(folder / fileName);
}

// Media with pictures and sound gives a pair on the same row number of both tracks. The length is
// end - start, so 400 to 2000 asks for 1600 ms. The result is dereferenced, so use Drop where a
// refusal is expected.
Item& Composition::Put(Source& source, const std::string& name, int32_t row, int32_t start,
                       int32_t end) {
    return *CreateItem(source, {.videoRow = row,
                                .soundRow = row,
                                .start = start,
                                .outPoint = end - start,
                                .effectNumber = source.kind != SourceKind::Media,
                                .name = name});
}

// Unlike Put, this asks for placing, which may move other items and choose the sources. It returns
// null when the item is refused.
Item* Composition::Drop(const std::string& pluginFile, int32_t row, int32_t start) {
    return CreateItem(Plugin(pluginFile), {.place = true,
                                           .videoRow = row,
                                           .start = start,
                                           .outPoint = 200,
                                           .effectNumber = 1,
                                           .name = WithoutExtension(pluginFile)});
}

std::vector<std::string> Composition::UndoMenu() const {
    std::vector<std::string> texts;
    char text[400];
    // The size of the list is also the next command offset, so reading ends at the first id that
    // has no entry.
    while (GetMenuStringA(undoMenu, IDM_UNDO_FIRST + texts.size(), text, sizeof text, MF_BYCOMMAND))
        texts.push_back(text);
    return texts;
}

// Items not listed are deselected. A partner is selected only if it is listed too.
void Select(const ItemList& items) {
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (Item* item : *list)
            item->selected = IsItemInList(item, items);
}

std::string Layout(const ItemList& items) {
    std::multiset<std::string> places;
    for (const Item* item : items)
        places.insert(PlaceText(item));
    return Joined(places, " ");
}

// Links and partners are written as places instead of addresses, so a project that was read back,
// with new item objects, can give the same text.
std::string DescribeComposition() {
    std::multiset<std::string> lines;
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (const Item* item : *list) {
            std::string line =
                Format("%s track %d, %d-%d at %u/%u, A %s, B %s, partner %s, graph",
                       PlaceText(item).c_str(), int(item->track), item->inPoint, item->outPoint,
                       item->rate, item->rateScale, Layout(item->sourcesA).c_str(),
                       Layout(item->sourcesB).c_str(), PlaceText(item->partner).c_str());
            for (const GraphPoint& point : item->levelGraph)
                line += Format(" %d=%d", point.time, point.value);
            lines.insert(line);
        }
    return Joined(lines, "\n");
}

// One span must cover it all: 0-500 and 500-1000 together do not count for 0 to 1000.
bool WasCleared(int32_t from, int32_t to) {
    return std::ranges::any_of(renderUpcalls.clearedSpans,
                               [&](auto span) { return span.first <= from && to <= span.second; });
}

// First collects the items the library owns, then checks the lists against them, and last the
// links. The links come last because they may lead to items of any source, so the live set must be
// complete.
testing::AssertionResult IsModelSound() {
    std::set<const Item*> live;
    for (const Source* source : LibrarySources)
        for (const Item* item : source->items)
            if (item->source != source || !live.insert(item).second)
                return testing::AssertionFailure() << item->name << " is in the wrong entry";

    // Shared by the three lists, so an item in two of them fails as well as one listed twice.
    // Items of the current clip may be of either kind, so they skip the track test.
    std::set<const Item*> listed;
    const ItemList none;
    for (const ItemList* list : {&std::as_const(VideoItems), &std::as_const(SoundItems),
                                 CurrentClip() ? CurrentClip() : &none})
        for (const Item* item : *list)
            if (!live.contains(item) || !listed.insert(item).second || !item->inComposition ||
                (list != CurrentClip() && list != &TrackItems(*item)))
                return testing::AssertionFailure() << "a list has an item that is not its own";
    if (view.currentItem && !live.contains(view.currentItem))
        return testing::AssertionFailure() << "the current item is gone";

    for (const Source* source : LibrarySources)
        for (Item* item : source->items)
            if (const char* rule = BrokenRule(*item, live))
                return testing::AssertionFailure() << PlaceText(item) << ' ' << rule;
    return testing::AssertionSuccess();
}
