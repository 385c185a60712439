#include "tests/journeys/editor.h"

#include "common/geometry.h"
#include "common/modules.h"
#include "tests/support/dialogs.h"
#include "windows/dialog_ids.h"

#include <dlgs.h>
#include <psapi.h>

#include <bit>
#include <stdexcept>

namespace {

constexpr char dialogClass[] = "#32770";
constexpr char programName[] = "mavek30.exe";
constexpr DWORD endLimitMs = 60000;

DWORD ProcessOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

DWORD ExitCode(const Handle& process) {
    DWORD code = 0;
    if (WaitForSingleObject(process.get(), endLimitMs) != WAIT_OBJECT_0)
        throw std::runtime_error("the editor does not end");
    GetExitCodeProcess(process.get(), &code);
    return code;
}

std::string StaticTexts(HWND dialog) {
    std::string texts;
    for (const HWND label : ChildrenOf(dialog, "Static"))
        texts += TextOf(label);
    return texts;
}

void Click(HWND window, POINT at) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

} // namespace

std::vector<HWND> ChildrenOf(HWND parent, const char* className) {
    std::vector<HWND> children;
    for (HWND child = nullptr; (child = FindWindowExA(parent, child, className, nullptr));)
        children.push_back(child);
    return children;
}

void Type(HWND dialog, int id, const std::string& text) {
    SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, LPARAM(text.c_str()));
}

COLORREF OnScreen(HWND window, POINT at) {
    ClientToScreen(window, &at);
    return GetPixel(WindowDC(nullptr), at.x, at.y) & RGB(0xF8, 0xF8, 0xF8);
}

void Choose(HWND dialog, int comboBoxId, const std::string& entry) {
    const HWND box = GetDlgItem(dialog, comboBoxId);
    if (SendMessageA(box, CB_SELECTSTRING, -1, LPARAM(entry.c_str())) == CB_ERR)
        throw std::runtime_error("the list lacks " + entry);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(comboBoxId, CBN_SELCHANGE), LPARAM(box));
}

Editor::Editor() {
    const std::string built = ModuleFolder(nullptr);
    for (const std::string& name : ListFiles(built + "*")) {
        if (!name.ends_with("_tests.exe"))
            CopyFileA((built + name).c_str(), (folder / name).c_str(), false);
    }
    Store(folder / "mavek.ini", Contents(built + "fixtures\\first_start.ini"));
}

Editor::~Editor() {
    Kill();
}

void Editor::Kill() {
    if (process && TerminateProcess(process.get(), 1))
        WaitForSingleObject(process.get(), endLimitMs);
}

Handle Editor::Launch(DWORD* id) const {
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA((folder / programName).c_str(), nullptr, nullptr, nullptr, false, 0,
                        nullptr, "C:\\", &startup, &started))
        throw std::runtime_error("the editor does not start");
    CloseHandle(started.hThread);
    *id = started.dwProcessId;
    return Handle(started.hProcess);
}

bool Editor::HasEnded() const {
    return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

void Editor::Await(const std::string& what, const std::function<bool()>& condition) const {
    bool met = false;
    WaitUntil([&] {
        const bool ended = HasEnded(); // asked first, because the end may be what is awaited
        met = condition();
        return met || ended;
    });
    if (met)
        return;
    std::string complaint = "waited in vain for " + what;
    if (HasEnded())
        complaint += "; the editor ended with " + std::to_string(ExitCode(process));
    else if (const HWND dialog = Find(dialogClass))
        complaint += "; on top is " + TextOf(dialog) + ": " + StaticTexts(dialog);
    throw std::runtime_error(complaint);
}

void Editor::Start() {
    process = Launch(&processId);
    main = WaitFor("StudioMain");
    Settle();
    Click(WaitFor("AboutMAVEK"), {100, 100});
    Settle();
    if (const HWND box = Find(dialogClass))
        throw std::runtime_error("a box at start-up: " + StaticTexts(box));
}

std::vector<std::string> Editor::StartRefused() {
    process = Launch(&processId);
    std::vector<std::string> texts;
    for (;;) {
        HWND box = nullptr;
        Await("a box or the end", [&] { return (box = Find(dialogClass)) || HasEnded(); });
        if (!box)
            return texts;
        texts.push_back(StaticTexts(box));
        PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        Await("the box to go", [&] { return !IsWindow(box); });
    }
}

void Editor::InjectFaults() {
    const std::string path = ModuleFolder(nullptr) + "fixtures\\injected_faults.dll";
    void* remote = VirtualAllocEx(process.get(), nullptr, path.size() + 1, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote ||
        !WriteProcessMemory(process.get(), remote, path.c_str(), path.size() + 1, nullptr))
        throw std::runtime_error("no room in the editor for the faults");
    // The system's libraries lie at the same place in every process.
    const auto load = FindExport<DWORD WINAPI(void*)>(GetModuleHandleA("kernel32"), "LoadLibraryA");
    const Handle thread(CreateRemoteThread(process.get(), nullptr, 0, load, remote, 0, nullptr));
    DWORD loaded = 0;
    if (!thread || WaitForSingleObject(thread.get(), endLimitMs) != WAIT_OBJECT_0 ||
        !GetExitCodeThread(thread.get(), &loaded) || !loaded)
        throw std::runtime_error("the faults do not load into the editor");
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
}

DWORD Editor::RunAnotherCopy() {
    DWORD id;
    return ExitCode(Launch(&id));
}

DWORD Editor::Exit() {
    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    return WaitForEnd();
}

DWORD Editor::WaitForEnd() {
    Await("the end", [&] { return HasEnded(); });
    return ExitCode(process);
}

// Of a thread, because Wine does not tell the times of another process.
double Editor::ProcessorSeconds() const {
    const Handle thread(
        OpenThread(THREAD_QUERY_INFORMATION, false, GetWindowThreadProcessId(main, nullptr)));
    FILETIME created, ended, kernel{}, user{};
    GetThreadTimes(thread.get(), &created, &ended, &kernel, &user);
    return (std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user)) / 1e7;
}

uint64_t Editor::PeakMemoryBytes() const {
    PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
    if (!GetProcessMemoryInfo(process.get(), &counters, sizeof counters))
        throw std::runtime_error("the editor's memory cannot be measured");
    return counters.PeakPagefileUsage;
}

HWND Editor::Find(const char* className, const char* caption) const {
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, className, caption));) {
        if (ProcessOf(window) == processId && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

std::vector<HWND> Editor::Windows() const {
    std::vector<HWND> windows;
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, nullptr, nullptr));) {
        if (ProcessOf(window) == processId && IsWindowVisible(window))
            windows.push_back(window);
    }
    return windows;
}

HWND Editor::WaitFor(const char* className, const char* caption) const {
    HWND window = nullptr;
    Await(caption ? caption : className, [&] { return (window = Find(className, caption)); });
    return window;
}

HWND Editor::Dialog(const char* caption) const {
    return WaitFor(dialogClass, caption);
}

// The look of the split tool's button is harmless to change, and can be read back once the queue
// has been worked off that far. Letting it up again covers what the earlier messages have posted.
void Editor::Settle() {
    const HWND button = FindWindowExA(main, nullptr, "Button", nullptr);
    for (const bool down : {true, false}) {
        PostMessageA(button, BM_SETSTATE, down, 0);
        Await("the editor to take its messages", [&] {
            return !IsWindow(button) ||
                   bool(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) == down;
        });
    }
}

void Editor::Command(int id) {
    PostMessageA(main, WM_COMMAND, id, 0);
    Settle();
}

void Editor::Press(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (!IsWindowEnabled(button))
        throw std::runtime_error("button " + std::to_string(id) + " is missing or grey");
    PostMessageA(button, BM_CLICK, 0, 0);
    Settle();
}

void Editor::Focus(HWND dialog, int id) {
    PostMessageA(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, id)), TRUE);
    Settle();
}

void Editor::TypeKeys(HWND window, const std::string& keys) {
    for (const char key : keys)
        PostMessageA(window, WM_CHAR, uint8_t(key), 0);
    Settle();
}

std::string Editor::Answer(int button) {
    const HWND box = Dialog();
    const std::string text = StaticTexts(box);
    Press(box, button);
    Await("the box to go: " + text, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
    return text;
}

void Editor::ChooseFile(const std::string& path) {
    const HWND dialog = Dialog();
    Type(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1, path);
    Press(dialog, IDOK);
}

void Editor::Open(const std::string& project) {
    Command(IDM_OPEN);
    ChooseFile(project);
}

void Editor::SaveAs(const std::string& project) {
    Command(IDM_SAVE_AS);
    ChooseFile(project);
}

void Editor::MakeSingleFile(const std::string& path) {
    Command(IDM_MAKE_FILE);
    const HWND dialog = Dialog();
    Type(dialog, IDC_EXPORT_NAME, path);
    Press(dialog, IDOK);
    if (const std::string report = Answer(IDOK); !report.starts_with("Rendering completed."))
        throw std::runtime_error(report);
}

void Editor::AddFile(const std::string& path, int command) {
    Command(command);
    ChooseFile(path);
}

void Editor::DragFromLibrary(size_t cell, int area, POINT to) {
    const HWND listing = GetDlgItem(WaitFor("LibraryWindow"), IDC_LISTING);
    const HWND picture = ChildrenOf(listing, "ItemPicture").at(cell);
    const LPARAM grip = MAKELPARAM(40, 30);
    PointAt(GetDlgItem(main, area), to);
    PostMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, grip);
    PostMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, grip);
    PostMessageA(picture, WM_LBUTTONUP, 0, grip);
    Settle();
}

COLORREF Editor::PreviewColor() const {
    const HWND preview = WaitFor("Preview");
    const RECT client = ClientRect(preview);
    return OnScreen(preview, {client.right / 2, client.bottom / 2});
}

bool Editor::PreviewShows(COLORREF color) const {
    return WaitUntil([&] { return PreviewColor() == (color & RGB(0xF8, 0xF8, 0xF8)); },
                     std::chrono::seconds(10));
}

std::vector<HWND> Editor::ItemWindows(int area) const {
    return ChildrenOf(GetDlgItem(main, area), area == IDC_VIDEO_AREA ? "MediaWnd" : "SoundsWnd");
}
