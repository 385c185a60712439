// The connection: its record, the port, the read thread, and reading and writing.

#include "common/message_box.h"
#include "mavek/export.h"
#include "mavek/serial.h"
#include "serial/ports.h"

#include <algorithm>
#include <new>

namespace {

constexpr DWORD queueBytes = 4096;
constexpr DWORD driverWriteLimitMs = 5000;
constexpr DWORD transferLimitMs = 1000;
constexpr DWORD stopPollMs = 10;
constexpr DWORD closePollMs = 30;
constexpr char xonCharacter = 0x11;
constexpr char xoffCharacter = 0x13;
constexpr WORD flowLimitBytes = 100;

Handle NewEvent() {
    return Handle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

// The driver holds on to the caller's buffer until the cancelled operation has really ended.
void Cancel(HANDLE port, OVERLAPPED& operation) {
    DWORD ignored = 0;
    CancelIo(port);
    GetOverlappedResult(port, &operation, &ignored, TRUE);
}

// The bytes moved by the ReadFile or WriteFile that has just answered `finished`.
DWORD AwaitTransfer(HANDLE port, OVERLAPPED& operation, BOOL finished) {
    if (!finished && GetLastError() != ERROR_IO_PENDING)
        return 0;
    if (!finished && WaitForSingleObject(operation.hEvent, transferLimitMs) != WAIT_OBJECT_0) {
        Cancel(port, operation);
        return 0;
    }
    DWORD count = 0;
    return GetOverlappedResult(port, &operation, &count, FALSE) ? count : 0;
}

// False when the connection is closed meanwhile, or the port fails.
bool AwaitCharacters(const TTYInfo& info, HANDLE event) {
    OVERLAPPED wait{.hEvent = event};
    DWORD events = 0;
    if (!WaitCommEvent(info.portHandle, &events, &wait)) {
        if (GetLastError() != ERROR_IO_PENDING)
            return false;
        while (WaitForSingleObject(event, stopPollMs) == WAIT_TIMEOUT) {
            if (!info.connected) {
                SetCommMask(info.portHandle, 0);
                Cancel(info.portHandle, wait);
                return false;
            }
        }
    }
    return events & EV_RXCHAR;
}

void Listen(const TTYInfo& info) {
    const Handle event = NewEvent();
    if (!event)
        return ShowWarning(nullptr, "Failed to create event for thread!", "TTY Error!");
    if (!SetCommMask(info.portHandle, EV_RXCHAR))
        return;
    while (info.connected) {
        if (!AwaitCharacters(info, event.get()))
            Sleep(stopPollMs); // a port that was unplugged fails at once, every time
        else if (info.receiveCallback)
            info.receiveCallback();
    }
}

void ClosePort(TTYInfo& info) {
    info.connected = 0;
    const Handle port(std::exchange(info.portHandle, nullptr));
    SetCommMask(port.get(), 0);
    EscapeCommFunction(port.get(), CLRDTR);
    PurgeComm(port.get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

DWORD WINAPI ReadThread(void* record) {
    TTYInfo& info = *static_cast<TTYInfo*>(record);
    Listen(info);
    ClosePort(info);
    CloseHandle(std::exchange(info.readThread, nullptr));
    info.readThreadId = 0; // last, for now the record may be freed
    return 0;
}

// The thread begins suspended, so that it cannot end before the record knows of it.
bool StartReadThread(TTYInfo& info) {
    DWORD id = 0;
    info.readThread = CreateThread(nullptr, 0, ReadThread, &info, CREATE_SUSPENDED, &id);
    if (!info.readThread)
        return false;
    info.readThreadId = id;
    info.connected = 1;
    SetThreadPriority(info.readThread, THREAD_PRIORITY_BELOW_NORMAL);
    EscapeCommFunction(info.portHandle, SETDTR);
    ResumeThread(info.readThread);
    return true;
}

bool OpenPort(TTYInfo& info) {
    const std::string name =
        info.portNumber < telnetPort ? ComPortName(info.portNumber) : "\\\\.\\TELNET";
    const HANDLE port = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return false;
    info.portHandle = port;
    SetCommMask(port, EV_RXCHAR);
    SetupComm(port, queueBytes, queueBytes);
    COMMTIMEOUTS readsReturnAtOnce{.ReadIntervalTimeout = MAXDWORD,
                                   .WriteTotalTimeoutConstant = driverWriteLimitMs};
    SetCommTimeouts(port, &readsReturnAtOnce);
    return true;
}

} // namespace

MAVEK_EXPORT TTYInfo* CreateTTYInfo(HWND owner) {
    Handle readEvent = NewEvent();
    Handle writeEvent = NewEvent();
    TTYInfo* info = readEvent && writeEvent ? new (std::nothrow) TTYInfo{} : nullptr;
    if (!info)
        return nullptr;
    info->baudRate = CBR_38400;
    info->byteSize = 8;
    info->parity = ODDPARITY;
    info->stopBits = ONESTOPBIT;
    info->owner = owner;
    info->readOverlapped.hEvent = readEvent.release();
    info->writeOverlapped.hEvent = writeEvent.release();
    return info;
}

MAVEK_EXPORT void DestroyTTYInfo(TTYInfo* info) {
    if (!info)
        return;
    CloseHandle(info->readOverlapped.hEvent);
    CloseHandle(info->writeOverlapped.hEvent);
    delete info;
}

MAVEK_EXPORT int OpenConnection(TTYInfo* info) try {
    const WaitCursor waiting;
    if (!OpenPort(*info))
        return 0;
    if (SetupConnection(info) && StartReadThread(*info))
        return 1;
    ClosePort(*info);
    return 0;
} catch (const std::bad_alloc&) {
    return 0;
}

MAVEK_EXPORT int SetupConnection(TTYInfo* info) {
    DCB line{.DCBlength = sizeof line};
    if (!GetCommState(info->portHandle, &line))
        return 0;
    line.BaudRate = info->baudRate;
    line.ByteSize = info->byteSize;
    line.Parity = info->parity;
    line.StopBits = info->stopBits;
    line.fBinary = line.fParity = TRUE;

    line.fOutxDsrFlow = (info->flowFlags & FLOW_DTR_DSR) != 0;
    line.fDtrControl = line.fOutxDsrFlow ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
    line.fOutxCtsFlow = (info->flowFlags & FLOW_RTS_CTS) != 0;
    line.fRtsControl = line.fOutxCtsFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    line.fInX = line.fOutX = (info->flowFlags & FLOW_XON_XOFF) != 0;
    line.XonChar = xonCharacter;
    line.XoffChar = xoffCharacter;
    line.XonLim = line.XoffLim = flowLimitBytes;
    return SetCommState(info->portHandle, &line);
}

MAVEK_EXPORT int CloseConnection(TTYInfo* info) {
    info->connected = 0;
    do
        Sleep(closePollMs);
    while (info->readThreadId != 0);
    return 1;
}

MAVEK_EXPORT int ReadCommBlock(TTYInfo* info, void* buffer, int32_t, uint32_t max) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(info->portHandle, &errors, &status))
        return 0;
    const DWORD count = std::min<DWORD>(max, status.cbInQue);
    if (count == 0)
        return 0;
    const BOOL finished = ReadFile(info->portHandle, buffer, count, nullptr, &info->readOverlapped);
    return int(AwaitTransfer(info->portHandle, info->readOverlapped, finished));
}

MAVEK_EXPORT int WriteCommByte(TTYInfo* info, uint32_t byte) {
    const auto low = uint8_t(byte);
    const BOOL finished = WriteFile(info->portHandle, &low, 1, nullptr, &info->writeOverlapped);
    AwaitTransfer(info->portHandle, info->writeOverlapped, finished);
    return 1;
}
