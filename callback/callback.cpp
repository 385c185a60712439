// Passes the calls of effect plug-ins on to the editor. callback.def lists the exports.

#include "mavek/callback.h"

#include <string_view>
#include <utility>

namespace {

// Starts zeroed, so an entry is null until FillPointers has copied a table in.
CallbackTable host{};
// Gates only the lookup by name; the forwarding functions go by the pointers in host instead.
bool filled = false;

// A null entry drops the arguments and answers 0, so a service that the editor leaves out does
// nothing.
int Forward(auto* function, auto... arguments) {
    return function ? function(arguments...) : 0;
}

// The step through void (*)() keeps GCC from warning of a cast between unlike function types.
FARPROC AddressOf(auto* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

} // namespace

// The table must not be null. It is copied whole, so the caller need not keep it.
int FillPointers(const CallbackTable* table) {
    host = *table;
    filled = true;
    return 1;
}

int EmptyPointers() {
    filled = false;
    return 1;
}

FARPROC GetCallBackProcAddress(const char* name) {
    const std::pair<std::string_view, FARPROC> services[] = {
        {"VEffGetFrameProc", AddressOf(VEffGetFrameProc)},
        {"ProgressIndicate", AddressOf(ProgressIndicate)},
        {"TestAbort", AddressOf(TestAbort)},
        {"SetParamsDialog", AddressOf(SetParamsDialog)},
    };
    for (const auto& [serviceName, address] : services) {
        // name is tested before the comparison, since a string_view cannot be made from a null
        // pointer. The comparison is of the text, and case counts.
        if (filled && name && serviceName == name)
            return address;
    }
    return nullptr;
}

int VEffGetFrameProc(int32_t frame, int32_t which, uint32_t* destination, int32_t width,
                     int32_t height, int32_t reserved) {
    return Forward(host.getFrame, frame, which, destination, width, height, reserved);
}

int ProgressIndicate(int32_t done, int32_t total) {
    return Forward(host.progress, done, total);
}

int TestAbort() {
    return Forward(host.testAbort);
}

int SetParamsDialog(int32_t count, const int32_t* minima, const int32_t* maxima,
                    const int32_t* startValues, const int32_t* endValues, const char* const* names,
                    const uint32_t* descriptors, const char* notice, const char* title,
                    HGLOBAL* block) {
    return Forward(host.paramsDialog, count, minima, maxima, startValues, endValues, names,
                   descriptors, notice, title, block);
}
