// The connection: its record, the port, the read thread, and reading and writing.

#include "mavek/export.h"
#include "mavek/serial.h"
#include "serial/ports.h"

#include <algorithm>
#include <new>

namespace {

// A size asked of the driver for both queues. It also gives the flow limits set in SetupConnection
// their scale.
constexpr DWORD queueBytes = 4096;
constexpr DWORD driverWriteLimitMs = 5000;
// Shorter than driverWriteLimitMs, so a stalled write is given up by AwaitTransfer after one
// second, before the driver's own five-second limit is reached.
constexpr DWORD transferLimitMs = 1000;
constexpr DWORD arrivalPollMs = 2;
constexpr DWORD closePollMs = 30;
constexpr char xonCharacter = 0x11;
constexpr char xoffCharacter = 0x13;
constexpr WORD flowLimitBytes = 100;

struct Connection : TTYInfo {
    std::atomic<uint32_t> bytesRead; // with the bytes queued, tells whether more have arrived
};

// The cast holds only for records made by CreateTTYInfo, which allocates a Connection. A plain
// TTYInfo passed in here would be read beyond its end.
Connection& ConnectionOf(TTYInfo* info) {
    return *static_cast<Connection*>(info);
}

// Manual-reset, as overlapped operations waited on through GetOverlappedResult require. A null
// Handle means that no event could be made, which CreateTTYInfo tests for.
Handle NewEvent() {
    return Handle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

// The bytes moved by the ReadFile or WriteFile that has just answered `finished`.
DWORD AwaitTransfer(HANDLE port, OVERLAPPED& operation, BOOL finished) {
    DWORD count = 0;
    // Any other error means that no operation was started, so there is nothing to wait for or
    // cancel.
    if (!finished && GetLastError() != ERROR_IO_PENDING)
        return 0;
    if (!finished && WaitForSingleObject(operation.hEvent, transferLimitMs) != WAIT_OBJECT_0) {
        // The driver holds on to the caller's buffer until the operation has really ended.
        CancelIo(port);
        GetOverlappedResult(port, &operation, &count, TRUE);
        return 0;
    }
    return GetOverlappedResult(port, &operation, &count, FALSE) ? count : 0;
}

// Also clears any line error.
DWORD QueuedBytes(const TTYInfo& info) {
    DWORD errors = 0;
    COMSTAT status{};
    return ClearCommError(info.portHandle, &errors, &status) ? status.cbInQue : 0;
}

// The queue is watched, rather than waited on with WaitCommEvent. Wine 8 serves that call with a
// thread whose end damages the loader's list of threads, and the next plug-in to be loaded hangs.
void Listen(Connection& link) {
    // `announced` is the place in the incoming stream last reported: bytes already read plus bytes
    // still queued. With 100 read and 20 queued it becomes 120 and the callback runs. When the
    // reader then takes 10, 110 + 10 is still 120 and nothing is reported, but 5 new bytes make
    // 125 and the callback runs again. Only inequality is tested, so wrapping of the 32-bit sum
    // does no harm.
    for (uint32_t announced = link.bytesRead; link.connected; Sleep(arrivalPollMs)) {
        // Loaded before the queue is measured, so that a read in between can only make the sum too
        // small, which the next round puts right. In the other order, 20 queued bytes could be
        // counted again as read, and the next 20 to arrive would give the same sum and go
        // unreported.
        const uint32_t read = link.bytesRead;
        const DWORD queued = QueuedBytes(link);
        if (queued && std::exchange(announced, read + queued) != read + queued &&
            link.receiveCallback)
            link.receiveCallback();
    }
}

// Runs on the read thread once Listen has ended, or in OpenConnection when no thread was started,
// so nothing is polling the handle as it closes.
void ClosePort(TTYInfo& info) {
    info.connected = 0;
    const Handle port(std::exchange(info.portHandle, nullptr));
    EscapeCommFunction(port.get(), CLRDTR);
    PurgeComm(port.get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

DWORD WINAPI ReadThread(void* record) {
    TTYInfo& info = *static_cast<TTYInfo*>(record);
    Listen(ConnectionOf(&info));
    ClosePort(info);
    // Closing its own handle does not end the thread; it only gives up the record's reference to
    // it.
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
    // Set before the thread is resumed, since Listen leaves its loop as soon as it finds this
    // zero.
    info.connected = 1;
    SetThreadPriority(info.readThread, THREAD_PRIORITY_BELOW_NORMAL);
    EscapeCommFunction(info.portHandle, SETDTR);
    ResumeThread(info.readThread);
    return true;
}

bool OpenPort(TTYInfo& info) {
    // Numbers 0 to 4 give a COM name with the number one higher, so 0 ends in 1. Every number from
    // telnetPort up opens the TELNET device.
    const std::string name =
        info.portNumber < telnetPort ? ComPortName(info.portNumber) : "\\\\.\\TELNET";
    // The zero share mode keeps the port to this handle. Overlapped mode lets the read thread
    // query the queue while a transfer is pending, and obliges each transfer to pass an
    // OVERLAPPED.
    const HANDLE port = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return false;
    info.portHandle = port;
    SetupComm(port, queueBytes, queueBytes);
    // MAXDWORD with both read totals left at zero makes ReadFile answer at once with whatever is
    // queued, even if that is nothing.
    COMMTIMEOUTS readsReturnAtOnce{.ReadIntervalTimeout = MAXDWORD,
                                   .WriteTotalTimeoutConstant = driverWriteLimitMs};
    SetCommTimeouts(port, &readsReturnAtOnce);
    return true;
}

} // namespace

MAVEK_EXPORT TTYInfo* CreateTTYInfo(HWND owner) {
    Handle readEvent = NewEvent();
    Handle writeEvent = NewEvent();
    // The events stay with their Handles until the record exists, so an early return here releases
    // whichever of them was made.
    TTYInfo* info = readEvent && writeEvent ? new (std::nothrow) Connection{} : nullptr;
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

// The connection must be closed first, because the read thread works on this record until it
// clears readThreadId. Null is accepted.
MAVEK_EXPORT void DestroyTTYInfo(TTYInfo* info) {
    if (!info)
        return;
    CloseHandle(info->readOverlapped.hEvent);
    CloseHandle(info->writeOverlapped.hEvent);
    delete &ConnectionOf(info);
}

// Answers 1 only when the port is open, the line is set and the read thread is running. The
// handler turns a failed allocation, such as that of the port's name, into 0 rather than letting
// it leave an exported function.
MAVEK_EXPORT int OpenConnection(TTYInfo* info) try {
    const WaitCursor waiting;
    if (!OpenPort(*info))
        return 0;
    if (SetupConnection(info) && StartReadThread(*info))
        return 1;
    // No read thread is running on this path, so the port has to be closed here.
    ClosePort(*info);
    return 0;
} catch (const std::bad_alloc&) {
    return 0;
}

MAVEK_EXPORT int SetupConnection(TTYInfo* info) {
    DCB line{.DCBlength = sizeof line};
    // The port's present state is read first, so that the fields not assigned below keep the
    // driver's values.
    if (!GetCommState(info->portHandle, &line))
        return 0;
    line.BaudRate = info->baudRate;
    line.ByteSize = info->byteSize;
    line.Parity = info->parity;
    line.StopBits = info->stopBits;
    line.fBinary = line.fParity = TRUE;

    line.fOutxDsrFlow = (info->flowFlags & FLOW_DTR_DSR) != 0;
    // DTR and RTS are either driven by the handshake or simply held on, according to the flow
    // flags.
    line.fDtrControl = line.fOutxDsrFlow ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
    line.fOutxCtsFlow = (info->flowFlags & FLOW_RTS_CTS) != 0;
    line.fRtsControl = line.fOutxCtsFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    line.fInX = line.fOutX = (info->flowFlags & FLOW_XON_XOFF) != 0;
    line.XonChar = xonCharacter;
    line.XoffChar = xoffCharacter;
    // The sender is held when fewer than 100 bytes are free, which in a queue of 4096 means more
    // than 3996 waiting, and released when fewer than 100 are left to read.
    line.XonLim = line.XoffLim = flowLimitBytes;
    return SetCommState(info->portHandle, &line);
}

// Only asks the read thread to end, then waits until it has closed the port and cleared its id.
// The receive callback must not call this, since it runs on that very thread and the wait would
// never finish. With no thread running, it returns after one sleep.
MAVEK_EXPORT int CloseConnection(TTYInfo* info) {
    info->connected = 0;
    do
        Sleep(closePollMs);
    while (info->readThreadId != 0);
    return 1;
}

MAVEK_EXPORT int ReadCommBlock(TTYInfo* info, void* buffer, int32_t, uint32_t max) {
    // Asking for no more than is queued lets the read finish without waiting: with a max of 512
    // and 20 bytes queued, 20 are requested.
    const DWORD count = std::min<DWORD>(max, QueuedBytes(*info));
    if (count == 0)
        return 0;
    const BOOL finished = ReadFile(info->portHandle, buffer, count, nullptr, &info->readOverlapped);
    const DWORD read = AwaitTransfer(info->portHandle, info->readOverlapped, finished);
    // Makes up for what the read took off the queue, so that Listen does not take the remainder
    // for new arrivals.
    ConnectionOf(info).bytesRead += read;
    return int(read);
}

MAVEK_EXPORT int WriteCommByte(TTYInfo* info, uint32_t byte) {
    // A local may serve as the buffer because AwaitTransfer does not return while the driver could
    // still be using it.
    const auto low = uint8_t(byte);
    const BOOL finished = WriteFile(info->portHandle, &low, 1, nullptr, &info->writeOverlapped);
    AwaitTransfer(info->portHandle, info->writeOverlapped, finished);
    return 1;
}
