/*
 * Plays the user inside the plug-in's settings, file and project dialogs. Work stored in
 * spy.onDialog before a dialog is called for receives its window, types and picks through ordinary
 * control messages, and finishes with a button or a double click. The tests then compare what the
 * call gave back with the saved settings, the simulated card and the boxes shown. Edit wraps these
 * steps for the settings dialog, while the two pickers set spy.onDialog themselves.
 */
#include "card_test.h"

#include "common/dialog_controls.h"
#include "plugins/ani/dialog_ids.h"

namespace {

void Notify(HWND dialog, int id, int event = 0) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, event), LPARAM(GetDlgItem(dialog, id)));
}

// Windows raises no CBN_SELCHANGE for a selection made by program, so it is sent here; otherwise
// the dialog would not learn of the choice.
void Choose(HWND dialog, int id, int index) {
    SelectInCombo(dialog, id, index);
    Notify(dialog, id, CBN_SELCHANGE);
}

// Posted messages, unlike sent ones, wait until somebody fetches them. The filter takes WM_COMMAND
// alone and leaves other messages in the queue.
void DeliverPosted(HWND dialog) {
    for (MSG message; PeekMessageA(&message, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
        DispatchMessageA(&message);
}

// Asks for index 0, 1, 2 and so on until LB_ERR, which a list of two gives at index 2. LB_GETTEXT
// is not told the buffer size, so an entry must stay below 64 characters.
Texts Listed(HWND dialog, int id) {
    DeliverPosted(dialog);
    Texts texts;
    char text[64];
    while (SendDlgItemMessageA(dialog, id, LB_GETTEXT, texts.size(), LPARAM(text)) != LB_ERR)
        texts.push_back(text);
    return texts;
}

struct CardDialogs : CardTest {
    // The button is pressed once `work` returns, so `work` must leave the dialog open.
    CardSettings Edit(int button, const std::function<void(HWND)>& work) {
        spy.onDialog = [&](HWND dialog) {
            work(dialog);
            Notify(dialog, button);
        };
        CompressorSettings settings = Defaults();
        EXPECT_TRUE(FILE_SetCompressorSettings("ani", nullptr, &settings, COMPRESSOR_SHOW_DIALOG));
        return std::bit_cast<CardSettings>(settings);
    }
};

} // namespace

TEST_F(CardDialogs, SettingsAreCorrectedSavedAndReachTheCard) {
    const CardSettings chosen = Edit(IDOK, [&](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_DATA_RATE), "3000");
        SetControlText(dialog, IDC_Q_FACTOR, "40");
        EXPECT_EQ(ControlText(dialog, IDC_Q_FACTOR), "27");
        // WM_VSCROLL carries the thumb position in its high word, which is 0 here. Even so, the
        // four requests together take the position from 27 to 23, not to 0.
        for (const int request : {SB_LINEDOWN, SB_PAGEUP, SB_LINEUP, SB_THUMBTRACK})
            SendMessageA(dialog, WM_VSCROLL, request, 0);
        EXPECT_EQ(GetScrollPos(GetDlgItem(dialog, IDC_Q_SCROLL), SB_CTL), 23);
        SetControlText(dialog, IDC_DATA_RATE, "0");
        Notify(dialog, IDC_DATA_RATE, CBN_EDITCHANGE);
        EXPECT_EQ(ControlText(dialog, IDC_DATA_RATE), "1");
        Choose(dialog, IDC_DATA_RATE, 0);
        EXPECT_EQ(ControlText(dialog, IDC_BLOCK_LIMIT), "500");
        Choose(dialog, IDC_FIELD_MODE, 2);
        Choose(dialog, IDC_SOURCE_FIELD, 1);
        SetChecked(dialog, IDC_DYNAMIC_Q, true);
    });
    EXPECT_EQ(chosen.cavMode, -1);
    EXPECT_EQ(ReadNumber(saved, "QFactor", 0), 23);
    EXPECT_EQ(card.Config().blockLimit[0], 250);
    // After OK the defaults themselves have changed, byte for byte. Create below starts from
    // Defaults() too, which is how the choice gets to the card.
    EXPECT_TRUE(std::ranges::equal(BytesOf(Defaults()), BytesOf(chosen)));

    Create("1:\\Take", 1);
    const ParConfig config = card.Config();
    const std::pair<size_t, int> bytes[] = {
        {0x04, 500 % 256}, {0x06, 500 % 256}, {0x08, 250}, {0x1D, 23}, {0x21, 2},
        {0x22, 1},         {0x38, 1},         {0x3C, 1},   {0x3D, 1},  {0x40, 1}};
    // One byte is compared at each offset, so 500 is looked for as its low byte, 244.
    for (const auto& [offset, value] : bytes)
        EXPECT_EQ(BytesOf(config)[offset], value) << offset;
}

TEST_F(CardDialogs, CancelTakesBackWhatAPalParCardFollowedAtOnce) {
    card.Set("Type", "PAR");
    card.Set("Standard", "PAL");
    WriteNumber(saved, "CardType", CARD_PAR);
    const CardSettings settings = Edit(IDCANCEL, [&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_DYNAMIC_Q)));
        EXPECT_EQ(ComboSelection(dialog, IDC_CAV_MODE), 0);
        SetControlText(dialog, IDC_Q_FACTOR, "40");
        EXPECT_EQ(ControlText(dialog, IDC_Q_FACTOR), "23");
        Choose(dialog, IDC_DATA_RATE, 4);
        EXPECT_EQ(ControlText(dialog, IDC_BLOCK_LIMIT), "100");
        Choose(dialog, IDC_GENLOCK, 2);
        // Checked while the dialog is open: the card follows this choice before OK or Cancel, so
        // Cancel has something to undo.
        EXPECT_EQ(card.Config().genlockMode, 2);
    });
    EXPECT_EQ(card.Config().genlockMode, 0);
    EXPECT_EQ(settings.genlockMode, 0);
    EXPECT_EQ(settings.rate, 25000000u);
    // The fixture cleared this section, so getting the fallback text back shows that no Q factor
    // was written.
    EXPECT_EQ(ReadText(saved, "QFactor", "unsaved"), "unsaved");
}

TEST_F(CardDialogs, TheFilePickerListsDeletesAndChooses) {
    card.AddProject(3, "ADVERTS");
    card.AddProject(3, "PROMO");
    for (const char* name : {"3:\\PROMO\\A", "3:\\PROMO\\B", "3:\\PROMO\\C"})
        Make(name, 1);
    spy.answer = IDYES;
    spy.onDialog = [&](HWND dialog) {
        EXPECT_EQ(Listed(dialog, IDC_FILES), (Texts{"C.PVD", "B.PVD", "A.PVD"}));
        EXPECT_EQ(ControlText(dialog, IDC_FOLDER_TEXT), "3:\\PROMO\\");
        Notify(dialog, IDOK); // without a name
        // Lower case and no extension still find B.PVD, while the question repeats the name as
        // typed.
        SetControlText(dialog, IDC_FILE_NAME, "b");
        Notify(dialog, IDC_DELETE_FILE);
        EXPECT_EQ(Listed(dialog, IDC_FILES), (Texts{"C.PVD", "A.PVD"}));
        // With B.PVD gone, index 1 is A.PVD. The double click both takes that name and ends the
        // dialog.
        SendDlgItemMessageA(dialog, IDC_FILES, LB_SETCURSEL, 1, 0);
        Notify(dialog, IDC_FILES, LBN_DBLCLK);
    };
    char name[mediaNameBytes] = "3:\\promo\\Take.PVD";
    EXPECT_TRUE(FILE_GetFileName("ani", name));
    EXPECT_STREQ(name, "3:\\PROMO\\A.PVD");
    EXPECT_EQ(TakeBoxes(), Texts{"Delete this file?\n\n3:\\PROMO\\b"});
}

TEST_F(CardDialogs, TheProjectPickerGivesAFolderForNewNames) {
    card.AddProject(3, "PROMO");
    card.Set("UnreachableDrive", "1");
    char path[mediaNameBytes] = "C:\\Media\\";
    EXPECT_TRUE(FILE_GetTempFileDirectory("ani", path));
    EXPECT_STREQ(path, "C:\\Media\\");

    spy.onDialog = [&](HWND dialog) {
        EXPECT_EQ(Listed(dialog, IDC_FOLDERS), Texts{"ROOT"});
        Choose(dialog, IDC_DRIVES, 2);
        // Index 1 is the unreachable drive 1. PROMO staying in the list shows that the failed
        // choice leaves the contents of drive 3 in place.
        Choose(dialog, IDC_DRIVES, 1);
        EXPECT_EQ(Listed(dialog, IDC_FOLDERS), Texts{"PROMO"});
        Choose(dialog, IDC_DRIVES, 2);
        Notify(dialog, IDOK);
    };
    EXPECT_TRUE(FILE_GetTempFileDirectory("ani", path));
    EXPECT_STREQ(path, "3:\\PROMO\\");
    EXPECT_EQ(TakeBoxes(), Texts{"Unable to access drive 1:\\"});

    EXPECT_TRUE(FILE_GetTempFileName("ani", "3:\\PROMO", path));
    EXPECT_TRUE(std::string(path).starts_with("3:\\PROMO\\MAV_TMP_"));
    EXPECT_TRUE(Make(path, 1));
}
