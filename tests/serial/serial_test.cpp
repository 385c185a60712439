/*
 * Runs the serial library against a simulated deck, a missing port and a pipe, and drives its
 * settings dialog. The fixture gives each test a fresh link and destroys it afterwards; the tests
 * set fields of the link, call the library and look at the link again.
 */
#include "common/dialog_controls.h"
#include "mavek/serial.h"
#include "serial/resource_ids.h"
#include "tests/support/dialogs.h"
#include "tests/support/faults.h"
#include "tests/support/simulated_deck.h"

#include <gtest/gtest.h>

namespace {

struct Serial : testing::Test {
    Owned<TTYInfo*, DestroyTTYInfo> owner{CreateTTYInfo(nullptr)};
    TTYInfo* link = owner.get();
};

// Set on the link's reading thread and polled by the test, hence atomic.
std::atomic<DWORD> calledOn;

TEST_F(Serial, RealTimeQuestionAndAnswerOnEachOfTwoConnections) {
    const SimulatedDeck deck(SimulatedDeck::Lockstep, 5);
    link->portNumber = 4;
    link->receiveCallback = [] { calledOn = GetCurrentThreadId(); };
    for (int connection = 0; connection < 2; ++connection) {
        // Cleared so that the second connection can't pass on the first one's callback.
        calledOn = 0;
        ASSERT_TRUE(OpenConnection(link));
        uint8_t reply[80]{};
        EXPECT_EQ(ReadCommBlock(link, reply, 0, sizeof reply), 0);
        // The low byte 0x21 is the sum 0x20 + 0x01. The bits above it don't fit in a byte and must
        // not disturb the exchange. The answer ends in a sum too: 0x10 + 0x01 = 0x11.
        for (const uint32_t byte : {0x20, 0x01, 0xAB21})
            WriteCommByte(link, byte);
        EXPECT_TRUE(WaitUntil([&] { return calledOn == link->readThreadId; }));
        EXPECT_EQ(ReadCommBlock(link, reply, 0, 1), 1);
        // Asks for 79 bytes and gets the 2 that are left: a read returns what has arrived.
        EXPECT_EQ(ReadCommBlock(link, reply + 1, 0, 79), 2);
        EXPECT_EQ(Bytes(reply, reply + 3), (Bytes{0x10, 0x01, 0x11}));
        CloseConnection(link);
        EXPECT_EQ(link->readThread, nullptr);
    }
    EXPECT_EQ(deck.Commands().size(), 2u);
}

TEST_F(Serial, AMissingPortLeavesNothingOpen) {
    link->portNumber = 5;
    EXPECT_FALSE(OpenConnection(link));
    EXPECT_EQ(link->connected, 0);
    // Closing a link that was never opened succeeds.
    EXPECT_EQ(CloseConnection(link), 1);
}

// Replaces ClearCommError in serial.dll, so that ReadCommBlock believes in a byte and starts a
// read.
BOOL WINAPI OneByteIsQueued(HANDLE, DWORD*, COMSTAT* status) {
    status->cbInQue = 1;
    return TRUE;
}

// A pipe stands in for a port that promises a byte and then withholds it.
TEST_F(Serial, AReadThatTimesOutLetsGoOfItsBuffer) {
    const char* name = "\\\\.\\pipe\\mavek-slow-port";
    const Handle port(CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, 0, 1, 64,
                                       64, 0, nullptr));
    const Handle farEnd(CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const ImportPatch patch(GetModuleHandleA("serial.dll"), "ClearCommError",
                            reinterpret_cast<void*>(OneByteIsQueued));
    // Set directly, without OpenConnection, so no reading thread competes for the byte.
    link->portHandle = port.get();

    char abandoned = 0;
    char next = 0;
    DWORD written = 0;
    EXPECT_EQ(ReadCommBlock(link, &abandoned, 0, 1), 0);
    // Sent after the timeout. Were the first read still pending, it would take the byte and write
    // it into `abandoned`.
    WriteFile(farEnd.get(), "x", 1, &written, nullptr);
    EXPECT_EQ(ReadCommBlock(link, &next, 0, 1), 1);
    EXPECT_EQ(next, 'x');
    EXPECT_EQ(abandoned, 0);
}

TEST_F(Serial, TheSettingsDialogStoresItsChoicesOnlyOnOk) {
    DialogSpy spy;
    // Cancel goes first: the second dialog must open with the same initial values, which shows
    // that nothing was stored.
    for (const int button : {IDCANCEL, IDOK}) {
        spy.onDialog = [&](HWND dialog) {
            EXPECT_EQ(ControlText(dialog, IDC_PORT), "COM1");
            EXPECT_EQ(ControlText(dialog, IDC_BAUD_RATE), "38.4k");
            EXPECT_EQ(ControlText(dialog, IDC_PARITY), "Odd");
            SelectInCombo(dialog, IDC_PORT, 4);
            SelectInCombo(dialog, IDC_BAUD_RATE, 7);
            SelectInCombo(dialog, IDC_DATA_BITS, 2);
            SelectInCombo(dialog, IDC_PARITY, 1);
            SetChecked(dialog, IDC_RTS_CTS, true);
            // Posted, so the button acts after this handler has returned.
            PostMessageA(dialog, WM_COMMAND, button, 0);
        };
        EXPECT_EQ(GoModalDialogBoxParam(link), 1);
    }
    EXPECT_EQ(link->portNumber, 5);
    EXPECT_EQ(link->baudRate, 14400u);
    EXPECT_EQ(link->byteSize, 7);
    EXPECT_EQ(link->parity, EVENPARITY);
    EXPECT_EQ(link->flowFlags, FLOW_RTS_CTS);
}

} // namespace
