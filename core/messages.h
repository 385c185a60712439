// The editor's message boxes.
#pragma once

#include <windows.h>

#include <string>

// In brackets: the texts that a message takes.
enum class MessageCode {
    OutOfMemory = 1,
    TooFewColors = 2,
    NoInterfaceFont = 3,
    SaveChanges = 4,
    NoBinView = 5,
    NoGrabber = 6,
    CannotRead = 7,       // (path)
    CannotWrite = 8,      // (path)
    UnknownFormat = 9,    // (path)
    RemoveItem = 10,      // (name)
    InternalError = 11,   // (error code)
    NoVideoInFile = 12,   // (path)
    NoPaletteInFile = 13, // (path)
    TooManyTimers = 14,
    SelectPreviewArea = 15,
    OutputIsEmpty = 16,
    NothingToMake = 17,
    CannotCompress = 18,
    ItemIsGone = 19, // (name)
    CompressorUnavailable = 20,
    CannotCreateVideoStream = 21, // (path)
    CannotCreateAudioStream = 22, // (path)
    NeedsVideoForWindows = 24,
    SettingsNotSupported = 25, // (path)
    RenderingCompleted = 26,   // (path)
    RemovePreset = 27,         // (name)
    FormatNeedsAudio = 28,
    FormatNeedsVideo = 29,
    WriteFailed = 30,       // (path)
    CircularReference = 31, // (the clicked item's name, the current item's name)
    OverwriteFile = 32,     // (path)
    OutputIsASource = 33,   // (path, a last line)
    RenderingStopped = 34,  // (path)
    FilesMissing = 35,      // (paths, one a line)
};

// Picks the column of the text tables.
void SelectLanguage();

// Also the caption of the message boxes.
const char* ProgramTitle();

// The message with its texts filled in.
std::string FilledInMessage(MessageCode code, const std::string& text1 = {},
                            const std::string& text2 = {});

// Answers with the button that the user chose.
int ShowMessage(HWND owner, MessageCode code, const std::string& text1 = {},
                const std::string& text2 = {}, UINT style = MB_OK | MB_ICONWARNING);

// Puts the texts in place of the pattern's first and second "%s".
std::string FillIn(std::string_view pattern, const std::string& first, const std::string& second);
