#include "device/serial_probe.h"

#include <windows.h>

#include "base/handles.h"
#include "device/tablet_replies.h"

namespace quorvex {

namespace {

constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// No critical-error, fault or open-file boxes while ports are opened (a port
// of an absent device must fail quietly); the previous mode comes back.
class QuietErrorMode {
public:
    QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX))
    {
    }
    ~QuietErrorMode() { SetErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    UINT previous_;
};

bool PreparePort(HANDLE port)
{
    SetCommMask(port, 0);
    SetupComm(port, 1024, 1024);
    PurgeComm(port, kPurgeAll);
    // A read returns what came within 3 ms per byte asked plus 200 ms.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 0xFFFFFFFF;
    timeouts.ReadTotalTimeoutMultiplier = 3;
    timeouts.ReadTotalTimeoutConstant = 200;
    timeouts.WriteTotalTimeoutMultiplier = 0xFFFFFFFF;
    timeouts.WriteTotalTimeoutConstant = 200;
    SetCommTimeouts(port, &timeouts);

    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(port, &line))
        return false;
    line.BaudRate = CBR_9600;
    line.ByteSize = 8;
    line.Parity = ODDPARITY;
    line.fParity = FALSE;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDtrControl = DTR_CONTROL_DISABLE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fRtsControl = RTS_CONTROL_DISABLE;
    return SetCommState(port, &line) != FALSE;
}

// One conversation with what sits on an open port.
class PortTalk {
public:
    explicit PortTalk(HANDLE port) : port_(port) {}

    [[nodiscard]] bool Send(unsigned char byte)
    {
        DWORD written = 0;
        return WriteFile(port_, &byte, 1, &written, nullptr) && written == 1;
    }

    // The number of bytes that came, at most `count`; 0 when none came within
    // the read time-outs.
    DWORD Receive(unsigned char* buffer, DWORD count)
    {
        DWORD read = 0;
        if (!ReadFile(port_, buffer, count, &read, nullptr))
            return 0;
        return read;
    }

    void Drain(DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        do {
            unsigned char piece[4];
            Receive(piece, sizeof piece);
        } while (GetTickCount() - start < milliseconds);
    }

private:
    HANDLE port_;
};

bool TalkToTablet(HANDLE port)
{
    PortTalk talk(port);
    talk.Drain(250);
    if (!talk.Send(0x00) || !talk.Send(0x44))
        return false;
    talk.Drain(200);

    unsigned char status = 0;
    if (!talk.Send(0x77) || talk.Receive(&status, 1) == 0)
        return false;
    if (StatusReplyRulesOutTablet(status))
        return false;

    unsigned char reply[20] = {};
    if (!talk.Send(0x61) || talk.Receive(reply, 5) == 0)
        return false;

    if (!talk.Send(0xB8))
        return false;
    const DWORD received = talk.Receive(reply, sizeof reply);
    if (received == 0)
        return false;
    if (IdentificationShowsTablet(reply, received))
        return true;

    return talk.Send(0x05) && talk.Receive(reply, 1) != 0;
}

}  // namespace

bool ProbeSerialTablet(int port)
{
    QuietErrorMode quiet;
    // The device namespace: a plain "COM10" and above would name a file in
    // the current folder.
    char name[32];
    wsprintfA(name, "\\\\.\\COM%d", port);
    UniqueHandle device(CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!device)
        return false;
    const bool tablet = PreparePort(device.Get()) && TalkToTablet(device.Get());
    PurgeComm(device.Get(), kPurgeAll);
    return tablet;
}

}  // namespace quorvex
