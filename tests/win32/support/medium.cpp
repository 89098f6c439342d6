#include "win32/support/medium.h"

namespace test {

std::string ScriptText(const std::string& lines)
{
    std::string text;
    for (char c : lines) {
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

Medium::Medium(const std::string& script) : folder_("medium")
{
    CopyFileA(QuorvexPath().c_str(), (folder_ / "Quorvex.exe").c_str(), FALSE);
    // The last resort of each family, so that any Windows version and
    // processor of the prefix finds it.
    for (const char* name : {"SetupExt.WNT", "SetupX64.INF", "SetupI64.INF"})
        WriteFileBytes(folder_ / name, ScriptText(script));
}

void Medium::AddFile(const std::string& name, const std::string& content) const
{
    WriteFileBytes(folder_ / name, content);
}

int Medium::Run(const std::string& arguments, DWORD timeoutMs) const
{
    return RunAndWait("\"" + (folder_ / "Quorvex.exe") + "\" " + arguments, timeoutMs, folder_.Path().c_str());
}

}  // namespace test
