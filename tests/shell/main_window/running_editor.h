// The whole editor inside the test program, started once with its built-in defaults and without
// tapedeck.dll. Every test begins with an empty project at 30 frames a second.
#pragma once

#include "core/app_state.h"
#include "core/prefs.h"
#include "model/item.h"
#include "model/source.h"
#include "shell/commands/commands.h"
#include "tests/support/media.h"

struct RunningEditor : MediaTest {
    RunningEditor();
    ~RunningEditor();

    // Runs the command and all that it posts.
    void Do(int command);
    static void TakeMessages();

    // The next file dialog gets this name.
    void WillChoose(const std::string& name);

    // The library item of a clip of 30 frames with sound.
    Item& LibraryClip();
    // That clip's frames [in, out), made the current item.
    Item& Place(int startFrame, int in, int out, int row = 0);
};

bool IsEnabled(int command);
