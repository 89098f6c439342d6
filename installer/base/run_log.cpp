#include "base/run_log.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/handles.h"
#include "base/links.h"
#include "base/windows_version.h"
#include "base/log_line.h"

namespace quorvex {

namespace {

UniqueHandle& LogFile()
{
    static UniqueHandle file;
    return file;
}

}  // namespace

bool OpenRunLog(const Text& path)
{
    CloseRunLog();
    // The log is written elevated: a link at its path, or on a folder on its
    // way, would make it append to whatever the link points to.
    if (PathGoesThroughLink(path)) {
        SetLastError(ERROR_CANT_ACCESS_FILE);
        return false;
    }
    // Shared for reading and writing: an administrator may watch the log
    // while the run goes on. A link made between the check and the opening
    // is opened as the link itself, and refused below.
    // Links came with Windows 2000; older systems may refuse the flag.
    const DWORD linkItself = WindowsVersionCode() >= 500 ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | linkItself, nullptr));
    if (!file)
        return false;
    // A second name of another file (a hard link) is no log of ours either.
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || information.nNumberOfLinks > 1) {
        SetLastError(ERROR_CANT_ACCESS_FILE);
        return false;
    }
    LogFile() = std::move(file);
    return true;
}

void CloseRunLog()
{
    LogFile() = UniqueHandle();
}

bool RunLogOpen()
{
    return LogFile().IsValid();
}

void LogEvent(std::string_view text)
{
    if (!RunLogOpen())
        return;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    LogTime time;
    time.year = now.wYear;
    time.month = now.wMonth;
    time.day = now.wDay;
    time.hour = now.wHour;
    time.minute = now.wMinute;
    time.second = now.wSecond;
    time.milliseconds = now.wMilliseconds;
    std::string line = FormatLogLine(time, text);
    // Each line goes to the end of the file by itself, unbuffered: another
    // run appending to the same log does not overwrite it, and a run that
    // dies has handed over every line it wrote.
    SetFilePointer(LogFile().Get(), 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(LogFile().Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void LogPhase(std::string_view name)
{
    if (!RunLogOpen())
        return;
    std::string line = std::string("phase ").append(name);
    LogEvent(std::string_view(line));
}

Text SystemErrorText(unsigned long code)
{
    char buffer[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer, sizeof buffer, nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' || buffer[length - 1] == ' '))
        --length;
    Text text = Text::Format("error %lu", code);
    if (length > 0) {
        text.Append(": ");
        text.Append(std::string_view(buffer, length));
    }
    return text;
}

Text LastErrorText()
{
    return SystemErrorText(GetLastError());
}

}  // namespace quorvex
