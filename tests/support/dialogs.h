// Standing in for the user at the message boxes and dialogs of this thread.
#pragma once

#include "common/guards.h"

#include <functional>
#include <string>
#include <vector>

// Puts the mouse pointer at a point of the window's client area.
void PointAt(HWND window, POINT at);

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
