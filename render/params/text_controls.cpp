/*
 * Carries an effect's text, font, colour and alignment between a ParamText and the parameter
 * dialog. The font and colour are kept in paramsDialog, the text in its edit control, and the
 * alignment in which of three buttons is disabled. LoadParamText and CurrentParamText use the same
 * places, so a change to one needs the matching change in the other. The two Choose functions
 * alter this state and then call for a preview.
 */
#include "render/params/text_controls.h"

#include "common/dialog_controls.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/ui.h"
#include "render/params/buttons.h"
#include "render/params/dialog_state.h"
#include "render/params/preview.h"

#include <commdlg.h>

namespace {

// RGB() leaves the high byte 0, so this value equals no colour made with it.
constexpr COLORREF noColorChosen = 0xFFFFFFFF;

// The plug-in sizes its text itself; this is for the font dialog's sample.
constexpr LONG sampleFontHeight = -20;

constexpr std::pair<int, uint32_t> alignmentButtons[] = {
    {IDC_PARAMS_ALIGN_CENTER, PARAMS_ALIGN_CENTER},
    {IDC_PARAMS_ALIGN_RIGHT, PARAMS_ALIGN_RIGHT},
    {IDC_PARAMS_ALIGN_LEFT, PARAMS_ALIGN_LEFT},
};

// The chosen button is the disabled one, and CurrentParamText reads the alignment back from that.
// An alignment of 0 enables all three and reads back as 0.
void ShowAlignment(uint32_t alignment) {
    for (const auto& [id, bit] : alignmentButtons)
        EnableButton(id, !(alignment & bit));
}

// The defaults depend on paramsDialog.rows, so the rows must be filled in before SetUpTextControls
// runs.
ParamText DefaultText() {
    ParamText text{.font = {.lfHeight = -4, .lfWidth = 6, .lfOutPrecision = OUT_DEVICE_PRECIS},
                   .color = noColorChosen};
    const bool hasRows = !paramsDialog.rows.empty();
    CopyText(text.font.lfFaceName, hasRows ? "Arial" : "Bigger Brevik");
    if (hasRows) {
        text.alignment = PARAMS_ALIGN_CENTER;
        text.color = white;
    }
    return text;
}

} // namespace

void SetUpTextControls() {
    // The limit holds for what the user enters; Windows does not apply it to text that the program
    // sets.
    SendMessageA(ParamsControl(IDC_PARAMS_TEXT), EM_LIMITTEXT, maxParamTextLength, 0);
    // Comes before the early return, so that font and colour are set even for an effect without a
    // text.
    LoadParamText(DefaultText());
    if (!AnyRowHas(PARAM_TEXT))
        return;
    SetControlText(paramsDialog.window, IDC_PARAMS_CAPTION_1, "Text");
    for (const int id : {IDC_PARAMS_TEXT, IDC_PARAMS_FONT, IDC_PARAMS_ALIGN_CENTER,
                         IDC_PARAMS_ALIGN_RIGHT, IDC_PARAMS_ALIGN_LEFT, IDC_PARAMS_CAPTION_1})
        ShowControl(paramsDialog.window, id, true);
}

void LoadParamText(const ParamText& text) {
    // Setting an edit control's text sends EN_CHANGE to the dialog; the flag is raised first so
    // that this can be told from typing.
    const Override filling(paramsDialog.fillingControls, true);
    paramsDialog.font = text.font;
    paramsDialog.textColor = text.color;
    SetControlText(paramsDialog.window, IDC_PARAMS_TEXT, text.text);
    ShowAlignment(text.alignment);
}

ParamText CurrentParamText() {
    ParamText text{.font = paramsDialog.font,
                   .color = paramsDialog.textColor,
                   .text = ControlText(paramsDialog.window, IDC_PARAMS_TEXT)};
    for (const auto& [id, bit] : alignmentButtons)
        if (!IsWindowEnabled(ParamsControl(id)))
            text.alignment |= bit;
    return text;
}

void ChooseTextFont() {
    // A reference, so the dialog writes straight into the stored font, and the three values set
    // below stay even after a cancel.
    LOGFONTA& font = paramsDialog.font;
    font.lfHeight = sampleFontHeight;
    // Width 0 lets Windows choose the width that suits the height; the default of 6 would distort
    // the sample.
    font.lfWidth = 0;
    font.lfOutPrecision = OUT_DEVICE_PRECIS;
    CHOOSEFONTA dialog{.lStructSize = sizeof dialog,
                       .hwndOwner = paramsDialog.window,
                       .lpLogFont = &font,
                       .Flags = CF_SCREENFONTS | CF_SCALABLEONLY | CF_INITTOLOGFONTSTRUCT |
                                CF_EFFECTS | CF_ENABLETEMPLATE,
                       .lpTemplateName = MAKEINTRESOURCEA(IDD_PARAMS_FONT),
                       .hInstance = app.appInstance};
    // ChooseFontA answers zero when the user cancels, and then no preview is made.
    if (ChooseFontA(&dialog))
        PreviewIfAutomatic();
}

void ChooseAlignment(uint32_t alignment) {
    ShowAlignment(alignment);
    PreviewIfAutomatic();
}
