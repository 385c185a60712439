/*
 * Plays the deck, the serial line and the media calls for the engine under test. Bytes that the
 * engine writes gather in unanswered; Answer turns them into tape movement, a noted event and
 * reply bytes, and Reply puts such bytes in incoming and lets the engine read them. Media calls
 * note themselves and succeed unless the test lists them as failing. The free functions reach the
 * fixture through one pointer, so only one fixture can be in use at a time.
 */
#include "scripted_deck.h"

#include "common/text.h"
#include "mavek/media.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/runs.h"
#include "tapedeck/engine/upcalls.h"

namespace {

ScriptedDeck* test = nullptr;

// Rounds down rather than towards zero, so that -5 tenths is frame -1 and not 0.
int32_t TapeFrame() {
    return int32_t(std::floor(test->tenths / 10.0));
}

void Note(const std::string& event) {
    test->events.push_back(Format("%d %s", TapeFrame(), event.c_str()));
}

// The event is noted even when the call is to fail, and failing is matched against the bare name,
// without the detail.
int MediaCall(const std::string& name, const std::string& detail = "") {
    Note(name + detail);
    return !test->failing.contains(name);
}

// A failed call leaves module and handle untouched and counts no file. On success the handle only
// has to be non-null, and FILE_CloseMediaFile takes the count back.
int Open(HMODULE* module, MediaHandle* handle, const char* call, const std::string& detail) {
    if (!MediaCall(call, detail))
        return 0;
    *module = GetModuleHandleA(nullptr);
    *handle = test;
    ++test->openFiles;
    return 1;
}

struct Known {
    const char* name;
    // Tenths of a frame per question; empty for commands that leave the tape's motion as it is.
    std::optional<int32_t> speed;
};
// Keyed by the whole message with its checksum. Lookups use at(), which throws on anything else,
// so a wrong byte does not pass unnoticed.
const std::map<std::string, Known> messages = {
    {"200121", {"PLAY", 10}},      {"200020", {"STOP", 0}},         {"201030", {"FF", 200}},
    {"202040", {"REW", -200}},     {"21114072", {"JOG 1", 10}},     {"21112052", {"JOG 1/10", 1}},
    {"21214082", {"JOG -1", -10}}, {"21212062", {"JOG -1/10", -1}}, {"21110032", {"PAUSE", 0}},
    {"206585", {"EDIT ON"}},       {"206484", {"EDIT OFF"}},        {"413051C2", {"PRESET 51"}},
    {"413042B3", {"PRESET 42"}},   {"41300071", {"PRESET 00"}},
};

} // namespace

Bytes TimeReply(int32_t frame) {
    Bytes reply{0x74, 0x04};
    Append(reply, BytesOf(TimeCodeOnTape(frame)));
    reply.push_back(0); // a wrong checksum, which does not matter
    return reply;
}

ScriptedDeck::ScriptedDeck() {
    // Must come first, since the engine calls below may already write to the line through this
    // pointer.
    test = this;
    counting.frameRate = 30;
    counting.dropFrame = false;
    given = {.fileType = "ANI", .captureFolder = "1:\\reel\\"};
    link.connected = 1;
    // The engine's deck state is global and outlives a test, so it is replaced whole.
    deck = {.link = &link};
    StartEngine();
    // Puts the first message on the line; without it Run would have nothing to answer.
    WatchdogTick();
}

ScriptedDeck::~ScriptedDeck() {
    // Ends a run still under way while the fixture can take its media calls, so that its files are
    // closed before the count is checked.
    AbandonRun();
    ClearRows();
    EXPECT_EQ(openFiles, 0);
}

std::string ScriptedDeck::Reply(const Bytes& bytes) {
    unanswered.clear();
    incoming = bytes;
    DeckReplyProc();
    return unanswered;
}

std::string ScriptedDeck::Tick() {
    unanswered.clear();
    WatchdogTick();
    return unanswered;
}

Bytes ScriptedDeck::Answer() {
    const std::string message = std::exchange(unanswered, "");
    if (message == "610C016E") {
        // The tape moves only when its time is asked for; acknowledging a command costs no
        // movement.
        tenths += speed;
        return TimeReply(TapeFrame());
    }
    if (message.starts_with("2431")) {
        // Skips the four digits 2431 and swaps the bytes back: 29595923 becomes 23595929.
        const TimeCode word = __builtin_bswap32(std::stoul(message.substr(4, 8), nullptr, 16));
        Note(Format("CUE %08X", word));
        // The tape is at the cue point at once. 23:59:59:29 is frame 2591999 of 2592000 and so
        // becomes -1.
        tenths = 10 * WithinHalfADay(FramesFromTimeCode(word));
        speed = 0;
    } else {
        Note(messages.at(message).name);
        speed = messages.at(message).speed.value_or(speed);
    }
    return {0x10, 0x01, 0x11};
}

// Needs a message in unanswered at each round, as Answer throws on an empty one.
void ScriptedDeck::Run(int questions) {
    for (; questions > 0; --questions)
        Reply(Answer());
}

void ScriptedDeck::RunTo(int32_t frame) {
    // Waits for the exact frame, which suits play at one frame per question; fast winding moves 20
    // and could jump over it. The limit keeps a stopped tape from hanging the test.
    for (int patience = 1000; deck.lastTime != frame && patience > 0; --patience)
        Run(1);
    ASSERT_EQ(deck.lastTime, frame);
}

void ShowDeckTime(int32_t) {}
void ShowSeekTarget(int32_t) {}
void ShowRowFile(int32_t) {}
void ShowRowPoints(int32_t) {}

void ReportFailure(const std::string& text) {
    test->failures.push_back(text);
}

// The engine's waits take no time here. With answersAtOnce the deck replies during the wait, and
// the next read finds the bytes.
void PauseEngine(int) {
    if (test->answersAtOnce && !test->unanswered.empty())
        test->incoming = test->Answer();
}

bool IsButtonOnItsWay() {
    return test->buttonOnItsWay;
}

// Hands over everything at once without regard to the size asked for; the next read then finds
// nothing.
int ReadCommBlock(TTYInfo*, void* buffer, int32_t, uint32_t) {
    std::ranges::copy(test->incoming, static_cast<uint8_t*>(buffer));
    return int(std::exchange(test->incoming, {}).size());
}

int WriteCommByte(TTYInfo*, uint32_t byte) {
    // Appends, so messages sent without an answer between them run together.
    test->unanswered += Format("%02X", byte);
    return 1;
}

int FILE_OpenFileForRead(HMODULE* module, MediaHandle* handle, const char* name, const char*) {
    EXPECT_TRUE(CheckFileNameStamp(name));
    return Open(module, handle, "read", Format(" %s", name));
}

int FILE_OpenFileForWrite(HMODULE* module, MediaHandle* handle, char* name, const char*, int ask,
                          int32_t frames, const VideoFormat*, const CompressorSettings*,
                          const WAVEFORMATEX*) {
    EXPECT_TRUE(ask && CheckFileNameStamp(name));
    test->framesToWrite = frames;
    return Open(module, handle, "write", Format(" %s %d", name, frames));
}

int FILE_OpenPlayList(HMODULE* module, MediaHandle* handle, const char*, const VideoFormat*,
                      const CompressorSettings*, const WAVEFORMATEX*) {
    return Open(module, handle, "list", "");
}

int FILE_CloseMediaFile(HMODULE, MediaHandle handle) {
    if (!handle)
        return 0;
    // Counted as closed even when the call is set to fail, so openFiles shows whether the engine
    // tried to close each file.
    --test->openFiles;
    return MediaCall("close");
}

int FILE_GetOrigVideoFormat(HMODULE, MediaHandle, VideoFormat*, CompressorSettings*) {
    return 1;
}

int FILE_GetNumVideoFrames(HMODULE, MediaHandle, int32_t* count) {
    *count = test->fileFrames;
    return 1;
}

int FILE_AddItemToPlayList(HMODULE, MediaHandle, MediaHandle, int32_t first, int32_t end, int,
                           int) {
    return MediaCall("add", Format(" %d-%d", first, end));
}

int FILE_QueuePlaying(HMODULE, HWND) {
    return MediaCall("queue");
}

int FILE_QueueRecording(HMODULE, MediaHandle) {
    return MediaCall("queue");
}

// A message that is on the line already has reached the deck before the first frame goes out.
int FILE_StartPlaying(HMODULE) {
    const std::string& sent = test->unanswered;
    return MediaCall("start", sent.empty() ? "" : " behind " + std::string(messages.at(sent).name));
}

int FILE_StartRecording(HMODULE) {
    return MediaCall("start");
}

// One that fails to end stands.
int FILE_Position(HMODULE, int) {
    if (test->failing.contains("end"))
        return 0;
    if (test->recorderRunsOn)
        return test->framesToWrite + test->recorderBehind++;
    // With 1200 frames to write and 900 owed, successive looks give 300, 301 and so on to 1199,
    // then -1 for a recorder that has ended.
    return test->recorderBehind > 0 ? test->framesToWrite - test->recorderBehind-- : -1;
}

int FILE_Stop(HMODULE) {
    return MediaCall("stop");
}

int FILE_IsADosDevice(const char*) {
    return 0;
}
