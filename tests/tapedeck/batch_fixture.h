// The real tapedeck.dll, with this test in the editor's place.
#pragma once

#include "common/profile.h"
#include "common/text.h"
#include "mavek/batch.h"
#include "tests/support/batch_window.h"
#include "tests/support/media.h"
#include "tests/support/simulated_card.h"

#include <atomic>

using Lines = std::vector<std::string>;

// A base of its own, so that the card is there before the manager looks for plug-ins.
struct Recorder {
    SimulatedCard card;
};

// Bases are built from left to right and destroyed in reverse, so the card also outlasts the media
// and the window's driver. The destructor's body runs before any of them goes, which lets it close
// a window that a test left open.
struct BatchTest : Recorder, MediaTest, BatchDriver {
    // Settings that an earlier test wrote must not carry over. The member is ready by now, as
    // members are built before this body runs.
    BatchTest() { DeleteFileA(settings.file.c_str()); }
    ~BatchTest() override {
        if (window)
            Close();
    }

    // The file type's default compressor unless one is given.
    void OpenCapture(const std::vector<BatchItem>& items, const char* fileType = "AVI",
                     const VideoFormat* format = nullptr,
                     std::optional<CompressorSettings> given = std::nullopt,
                     const char* captureFolder = "D:\\capture\\") {
        CompressorSettings compressor{};
        FILE_SetCompressorSettings(fileType, nullptr, &compressor, COMPRESSOR_DEFAULTS);
        compressor = given.value_or(compressor);
        // The window gets a heap copy of the list, which comes back through the callback. The
        // lambda only drops the third argument, which TakeBack does not take.
        window = Capturedeck(
            nullptr, HeapCopy(items), int32_t(items.size()),
            [](BatchItem* list, int32_t count, int32_t) { TakeBack(list, count); }, fileType,
            captureFolder, format, &compressor, nullptr);
    }

    void OpenPrint(const std::vector<BatchItem>& items, const MediaFile& project = {},
                   int32_t start = 0) {
        window = ToTapedeck(nullptr, HeapCopy(items), int32_t(items.size()), TakeBack, nullptr,
                            project.module, project.handle, nullptr, start, "AVI",
                            folder.Path().c_str(), nullptr, nullptr);
    }

    // Answers with the list that comes back.
    std::vector<BatchItem> Close() {
        BatchDriver::Close();
        // Tells the destructor that there is nothing left to close.
        window = nullptr;
        // Takes the list and leaves an empty one, so that the next window does not seem to return
        // this one's rows.
        return std::exchange(returned, {});
    }

    static HWND AwaitDialog(const char* caption) {
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            // While there is no such dialog the handle is null and counts as not visible, so the
            // wait goes on. A null caption matches a dialog with any title.
            return IsWindowVisible(dialog = FindWindowA("#32770", caption));
        })) << caption;
        return dialog;
    }

    static void EndWith(HWND dialog, int button) {
        // Posted and not sent, so that this thread does not wait inside the dialog's handler. The
        // wait below sees the dialog go.
        PostMessageA(dialog, WM_COMMAND, button, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    }

    // Answers with the box's text.
    static std::string DismissNotice() {
        const HWND box = AwaitDialog("deck Sample");
        // Read before the box is ended, since the text goes with it.
        const std::string text = TextOf(GetDlgItem(box, 0xFFFF));
        EndWith(box, IDOK);
        return text;
    }

    const ProfileSection settings = SettingsSection("DeckControl");

private:
    static BatchItem* HeapCopy(const std::vector<BatchItem>& items) {
        // An empty list is passed as null, with a count of 0.
        BatchItem* list = items.empty() ? nullptr : ResizeBatchList(nullptr, items.size());
        std::ranges::copy(items, list);
        return list;
    }

    // Copies the rows before it frees the list, which is the test's to free once it has come back.
    static void TakeBack(BatchItem* list, int32_t count) {
        returned.assign(list, list + count);
        FreeBatchList(list);
    }

    // Static because the callbacks are plain functions that know no fixture. Two windows at once
    // would therefore overwrite each other's list.
    static inline std::vector<BatchItem> returned;
};
