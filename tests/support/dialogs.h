// Standing in for the user at the message boxes and dialogs of this thread.
#pragma once

#include "common/guards.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

// Puts the mouse pointer at a point of the window's client area.
void PointAt(HWND window, POINT at);

// Left, top, right and bottom in pixels.
using Corners = std::tuple<LONG, LONG, LONG, LONG>;

// Figures of a template in dialog units (x, y, width, height), in pixels of that dialog.
Corners FromDialogUnits(HWND dialog, int x, int y, int width, int height);

// Where a control stands in its dialog's client area.
Corners PlaceInDialog(HWND control);

// The top left of a dialog's client area in its owner's client area: where a template's x and y
// put it.
std::pair<LONG, LONG> CornerInOwner(HWND dialog);

struct SeenBox {
    std::string caption;
    std::string text;
    bool operator==(const SeenBox&) const = default;
};

// While it lives, every message box is noted and answered without being shown.
class DialogSpy : Pinned {
public:
    explicit DialogSpy(int answer = IDOK);
    ~DialogSpy();

    int answer;
    std::vector<SeenBox> boxes;
    // Gets any other dialog once it has filled its controls, and must see to its end, for instance
    // by posting IDOK. Without this, such a dialog is cancelled.
    std::function<void(HWND)> onDialog;

private:
    DialogSpy* outer;
    HHOOK hook;
};
