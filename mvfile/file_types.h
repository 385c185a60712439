// The table of file types that the plug-ins beside the manager declare.
#pragma once

#include "common/guards.h"

// Loads the plug-in that serves the extension; empty when there is none or it does not load.
Library LoadPluginFor(const char* ext);
