// The main thread's loop, which also moves the play marker.
#pragma once

// Answers with the exit code.
int RunMessageLoop();
