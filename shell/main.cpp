// mavek30.exe, the editor.

#include "shell/life_cycle.h"
#include "shell/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // An exit code from StartUp ends the program here, before the loop and without calling
    // UnloadTapedeck.
    if (const auto exitCode = StartUp(instance, showCommand))
        return *exitCode;
    const int exitCode = RunMessageLoop();
    UnloadTapedeck();
    return exitCode;
}
