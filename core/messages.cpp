/*
 * Turns a message code and up to two texts into a finished message, and shows it in a box. TextOf
 * finds the pattern in a table, in the column that app.languageSlot picks; FilledInMessage puts
 * the texts in with FillIn; ShowMessage hands the result to ShowBox under the program's title.
 * FillIn knows nothing of the codes and works on any pattern.
 */
#include "core/messages.h"

#include "common/message_box.h"
#include "core/app_state.h"

namespace {

using enum MessageCode;

struct MessageText {
    MessageCode code;
    const char* text;
    // A row that gives only one text uses it for both columns. This relies on text being declared,
    // and so initialized, before this field.
    const char* secondLanguage = text;
};

// Rows are found by code, so their order is free. The number of "%s" in a row must agree with the
// texts listed beside its code in MessageCode, and both columns need them in the same order.
constexpr MessageText messageTexts[] = {
    {OutOfMemory, "Not enough RAM to complete this operation."},
    {TooFewColors, "MAVEK does not operate in 16 color mode."},
    {NoInterfaceFont, "Unable to find file UIFONT.FON"},
    {SaveChanges, "Save changes to project?"},
    {NoBinView, "Unable to find or execute BINVIEW.EXE"},
    {NoGrabber, "Unable to find or execute GRABBER.EXE"},
    {CannotRead, "Trouble opening or reading file:\n%s"},
    {CannotWrite, "Trouble opening or writing file:\n%s"},
    {UnknownFormat, "Unknown file format.\n%s"},
    {RemoveItem, "Do you want to remove the item:\n%s"},
    {InternalError, "An error occured in MAVEK.\nPlease contact Manufacturer.\nError Code: %s"},
    {NoVideoInFile, "No Video in File.\n%s"},
    {NoPaletteInFile, "No Palette in File.\n%s"},
    {TooManyTimers, "Too many clocks or timers!"},
    {SelectPreviewArea, "Please select an area to preview.\n\nTo select an area click and drag "
                        "\nalong the area immediately beneath \nthe timeline frame numbers."},
    {OutputIsEmpty,
     "The output has no audio or video.\nUse Final Output Settings in the Settings menu."},
    {NothingToMake, "Nothing exists to make."},
    {CannotCompress, "Unable to compress with the given parameters."},
    {ItemIsGone, "The item is no longer in the construction window:\n%s"},
    {CompressorUnavailable, "The selected compressor is unavailable."},
    {CannotCreateVideoStream, "Unable to create an Video stream in file:\n%s"},
    {CannotCreateAudioStream, "Unable to create an Audio stream in file:\n%s"},
    {NeedsVideoForWindows,
     "MAVEK requires Video For Windows runtime version 1.1 or later.\n\nPlease install Video for "
     "Windows and try again.",
     "MAVEK requires Video For Windows runtime version 1.1 or later.\nPlease install Video for "
     "Windows and try again."},
    {SettingsNotSupported, "The specified final output settings\nare not supported by this file "
                           "format.\nUnable to write file:\n%s"},
    {RenderingCompleted, "Rendering completed.\n\nFile written:\n%s"},
    {RenderingStopped, "Rendering stopped.\n\nThe file holds what was written until then:\n%s"},
    {FilesMissing, "These files could not be found; their items were written as the \"No file\" "
                   "picture and silence:\n%s"},
    {RemovePreset, "Remove the preset?\n%s"},
    {FormatNeedsAudio, "The specified file format must have audio.\nBe sure audio is enbaled in "
                       "the Final Output Settings dialog box."},
    {FormatNeedsVideo, "The specified file format must have video.\nBe sure video is enbaled in "
                       "the Final Output Settings dialog box."},
    {WriteFailed, "Error writing to file:\n%s\n\nMake sure the disk is not full."},
    {CircularReference,
     "Circular references are not allowed.\n\"%s\" is already a\nsource to \"%s\"."},
    {OverwriteFile, "Write over existing file?\n\n%s"},
    {OutputIsASource, "Cannot write to\n%s\nThis file is opened for reading.\nChoose a different "
                      "output filename.\n%s"},
};

// Slot 0 reads the first column and any other value the second.
const char* TextOf(MessageCode code) {
    for (const MessageText& row : messageTexts) {
        if (row.code == code)
            return app.languageSlot == 0 ? row.text : row.secondLanguage;
    }
    // Reached by a code without a row. It has no "%s", so the texts passed with such a code are
    // dropped.
    return "An error occured in MAVEK.\nRecommend restarting Windows.";
}

} // namespace

void SelectLanguage() {
    app.languageSlot = 0;
}

const char* ProgramTitle() {
    return "MAVEK Composition";
}

std::string FilledInMessage(MessageCode code, const std::string& text1, const std::string& text2) {
    // Callers name the clicked item first, but the sentence starts with the current one. With "A"
    // clicked and "B" current it reads: "B" is already a source to "A".
    return code == CircularReference ? FillIn(TextOf(code), text2, text1)
                                     : FillIn(TextOf(code), text1, text2);
}

int ShowMessage(HWND owner, MessageCode code, const std::string& text1, const std::string& text2,
                UINT style) {
    return ShowBox(owner, FilledInMessage(code, text1, text2), ProgramTitle(), style);
}

// The pattern is a view that shrinks from the front, so the caller's text is not changed.
std::string FillIn(std::string_view pattern, const std::string& first, const std::string& second) {
    constexpr std::string_view placeholder = "%s";
    std::string text;
    for (const std::string* filling : {&first, &second}) {
        const size_t at = pattern.find(placeholder);
        // More texts than placeholders is normal, as most messages take one or none; the rest are
        // ignored. An empty text still uses up its placeholder.
        if (at == pattern.npos)
            break;
        text.append(pattern.substr(0, at)).append(*filling);
        // Moving past the placeholder means that a filled-in text is not searched: a path that
        // contains "%s" stays as it is.
        pattern.remove_prefix(at + placeholder.size());
    }
    return text.append(pattern);
}
