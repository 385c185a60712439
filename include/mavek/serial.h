// serial.dll: one full-duplex serial connection with a read thread.
//
// CreateTTYInfo; set portNumber and receiveCallback; OpenConnection; read and write;
// CloseConnection; then open again or DestroyTTYInfo. One read and one write may be under way at
// once; the client keeps two reads, or two writes, apart.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

using TTYRoutine = void (*)();

// TTYInfo::flowFlags
enum : uint8_t { FLOW_DTR_DSR = 1, FLOW_RTS_CTS = 2, FLOW_XON_XOFF = 4 };

struct TTYInfo {
    // The tape deck's command engine. The library only zeroes these.
    int32_t watchTarget;        // the tape frame that the armed step waits for
    int32_t watchMode;          // how the deck's time is compared with it
    TTYRoutine onReach;         // the armed step
    TTYRoutine afterSeek;       // the command sent when the servo arrives
    TTYRoutine currentCommand;  // to be sent at the next reply
    TTYRoutine pendingCommand;  // queued by the user
    TTYRoutine previousCommand; // sent last
    TTYRoutine savedCommand;    // the pending command taken at the last reply

    TTYRoutine receiveCallback; // called on the read thread whenever characters arrive
    HANDLE portHandle;
    uint8_t portNumber;             // 0 to 4: COM1 to COM5; above that \\.\TELNET
    std::atomic<int32_t> connected; // the read thread runs while this is non-zero
    uint8_t byteSize;               // 8 at first
    uint8_t flowFlags;              // none at first
    uint8_t parity;                 // as in a DCB; ODDPARITY at first
    uint8_t stopBits;               // as in a DCB; ONESTOPBIT at first
    uint32_t baudRate;              // 38400 at first
    HANDLE readThread;
    HWND owner;
    std::atomic<uint32_t> readThreadId; // 0 once the thread has ended
    OVERLAPPED writeOverlapped;
    OVERLAPPED readOverlapped;
};

// In the order of their fixed ordinals, 1 to 8.
extern "C" {

// Non-zero when the port is open and set up and the read thread runs.
int OpenConnection(TTYInfo* info);
// Applies the record's line settings; non-zero when the port took them.
int SetupConnection(TTYInfo* info);
// Returns 1 once the read thread has ended and the port is closed.
int CloseConnection(TTYInfo* info);
// Reads up to max of the bytes that have arrived, and answers with their number.
int ReadCommBlock(TTYInfo* info, void* buffer, int32_t unused, uint32_t max);
// Always answers 1.
int WriteCommByte(TTYInfo* info, uint32_t byte);
// Lets the user edit the port and its line settings.
int GoModalDialogBoxParam(TTYInfo* info);
// NULL when it cannot be made.
TTYInfo* CreateTTYInfo(HWND owner);
void DestroyTTYInfo(TTYInfo* info);

} // extern "C"
