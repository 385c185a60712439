// Works the real mavek30.exe from outside, through its windows.
#pragma once

#include "core/command_ids.h"
#include "tests/support/control_text.h"
#include "tests/support/scratch.h"

// The children of that class, oldest first.
std::vector<HWND> ChildrenOf(HWND parent, const char* className);

// Changes a dialog's controls as a user would, notifications included.
void Type(HWND dialog, int id, const std::string& text);
void Choose(HWND dialog, int comboBoxId, const std::string& entry);

// What the screen shows at a point of the window, less the lowest three bits of each channel,
// which the clips' colours leave free.
COLORREF OnScreen(HWND window, POINT at);

// Every step returns once the editor has dealt with it and waits for the user again, be it in a
// dialog. A step that cannot be taken throws, which fails the test.
class Editor : Pinned {
public:
    // A fresh copy of the program with the settings of a first start, not yet running.
    Editor();
    ~Editor();

    // The program's folder. The editor is started in another.
    const ScratchFolder folder;

    // Leaves the main window ready and the splash dismissed.
    void Start();
    // For a start that is refused: answers each box with OK until the program has ended, and
    // gives their texts.
    std::vector<std::string> StartRefused();
    // Loads fixtures\injected_faults.dll into the running editor, which then fails as the
    // environment that it was started with says.
    void InjectFaults();
    // Starts one more process and gives its exit code.
    DWORD RunAnotherCopy();
    // As the system ends a process that hangs.
    void Kill();
    // For a project with nothing unsaved. Both give the exit code.
    DWORD Exit();
    DWORD WaitForEnd();
    bool HasEnded() const;

    // Used by the main thread so far.
    double ProcessorSeconds() const;
    // The most memory that the process has held for itself so far.
    uint64_t PeakMemoryBytes() const;

    HWND MainWindow() const { return main; }
    // A visible top-level window of the editor; either name may be NULL.
    HWND Find(const char* className, const char* caption = nullptr) const;
    HWND WaitFor(const char* className, const char* caption = nullptr) const;
    HWND Dialog(const char* caption = nullptr) const;
    // Every visible top-level window of the editor, the main window among them.
    std::vector<HWND> Windows() const;

    void Command(int id);
    // Returns when everything posted to the editor's main thread so far has been taken.
    void Settle();
    void Press(HWND dialog, int id);
    // As at the keyboard: the focus moves to the control, which shows its text chosen; the
    // characters then go to the window that has the focus, one at a time.
    void Focus(HWND dialog, int id);
    void TypeKeys(HWND window, const std::string& keys);
    // Presses a button of the message box on top, and gives the box's text once the box has gone:
    // a box of another thread goes in its own time.
    std::string Answer(int button);
    // Completes the open or save dialog on top. Several files are written "a" "b".
    void ChooseFile(const std::string& path);

    void Open(const std::string& project);
    void SaveAs(const std::string& project);
    // Of the whole composition. Throws unless the editor reports success.
    void MakeSingleFile(const std::string& path);
    // Through the Add Item dialog of the command.
    void AddFile(const std::string& path, int command = IDM_ADD_MEDIA);
    // Drags a cell of the Library to a point of IDC_VIDEO_AREA or IDC_SOUND_AREA.
    void DragFromLibrary(size_t cell, int area, POINT to);
    std::vector<HWND> ItemWindows(int area) const;
    // On the screen, in the middle of the Preview window.
    COLORREF PreviewColor() const;
    // What the editor draws reaches the screen a little later. Waits until the Preview shows the
    // colour, less its lowest bits, or until it has shown another for ten seconds.
    bool PreviewShows(COLORREF color) const;

private:
    Handle Launch(DWORD* id) const;
    void Await(const std::string& what, const std::function<bool()>& condition) const;

    Handle process;
    DWORD processId = 0;
    HWND main = nullptr;
};
