// The names of the ports.
#pragma once

#include "common/modules.h"
#include "common/text.h"
#include "serial/resource_ids.h"

// The port numbers below this one are COM1 to COM5.
inline constexpr int telnetPort = 5;

inline std::string ComPortName(int portNumber) {
    return Format("%s%d", LoadText(ThisModule(), IDS_COM_PREFIX).c_str(), portNumber + 1);
}
