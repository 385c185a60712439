// What the parts of the parameter dialog share. One dialog exists at a time.
#pragma once

#include "common/guards.h"
#include "mavek/param_block.h"
#include "render/params/control_ids.h"

struct Item;

inline constexpr uint32_t colorDescriptors = PARAM_RED | PARAM_GREEN | PARAM_BLUE;
inline constexpr uint32_t pathDescriptors = PARAM_PATH_X | PARAM_PATH_Y;

// Handled like WM_HSCROLL.
inline constexpr UINT PARAMS_SCROLLFRAME = WM_USER + 14;

struct ParamRow {
    int32_t minimum;
    int32_t maximum;
    int32_t startValue;
    int32_t endValue;
    std::string name;
    uint32_t descriptor;
};

struct ParamsDialog {
    // From the plug-in
    Item* item = nullptr;
    std::vector<ParamRow> rows;
    std::string notice;
    std::string title;
    HGLOBAL* block = nullptr;

    HWND window = nullptr;
    HCURSOR eyeDropper = nullptr;
    int32_t currentFrame = 0; // within the item
    int32_t lastFrame = 0;
    bool automaticPreview = false;
    bool pathShown = false;
    bool fillingControls = false; // a text that changes meanwhile was not typed by the user
    LOGFONTA font{};
    COLORREF textColor = 0;
};

inline ParamsDialog paramsDialog;

inline HWND ParamsControl(int id) {
    return GetDlgItem(paramsDialog.window, id);
}

inline void RepaintControl(int id) {
    InvalidateRect(ParamsControl(id), nullptr, false);
}

inline bool AnyRowHas(uint32_t descriptors) {
    return std::ranges::any_of(paramsDialog.rows,
                               [=](const ParamRow& row) { return row.descriptor & descriptors; });
}

// A new block with the rows, preset name and text as they stand. Empty, after a message, when
// memory is short.
GlobalBlock BuildParamBlock(uint32_t flags);
