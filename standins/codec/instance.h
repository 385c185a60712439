// The part of a driver procedure that makes and ends its instances.
#pragma once

#include "common/video_codec.h"

// The record that a message's argument points to.
template <class Record>
Record* As(LPARAM argument) {
    return reinterpret_cast<Record*>(argument);
}

// An Instance is made from the code that it is opened as; `answer` gets the compressor messages.
template <class Instance>
LRESULT Drive(DWORD_PTR id, UINT message, LPARAM first, LPARAM second,
              LRESULT (*answer)(Instance&, UINT, LPARAM, LPARAM)) try {
    auto* instance = reinterpret_cast<Instance*>(id);
    switch (message) {
    case DRV_OPEN: return second ? LRESULT(new Instance{As<ICOPEN>(second)->fccHandler}) : 0;
    case DRV_CLOSE: delete instance; return TRUE;
    default: return message < DRV_USER ? TRUE : answer(*instance, message, first, second);
    }
} catch (const std::exception&) {
    return message == DRV_OPEN ? 0 : ICERR_MEMORY;
}
