// The services that the editor offers to effect plug-ins through callback.dll.
//
// The program exports its own VEffGetFrameProc, ProgressIndicate and TestAbort, declared in
// mavek/callback.h. A fetch leaves the work images as they were, unless one is its destination.
#pragma once

#include "mavek/callback.h"

void InstallHostCallbacks();
void RemoveHostCallbacks();
