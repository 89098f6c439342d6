// Stand-in for the tablet driver's Wintab library: answers from "wintab.txt"
// in the stand-ins' data folder (standin_files.h) and appends each
// call to "wintab.log" there.
//
// wintab.txt: "open=N" the device handle OpenTabletDevice returns (0 fails,
// default 0x51), "info=N" what TDGetHwInfoEx returns (default 1),
// "word20=N", "byte22=N", "byte23=N" the fields of the 24-byte hardware
// record (default 0). Built once more without each of its three functions
// (WINTAB_WITHOUT_OPEN, WINTAB_WITHOUT_CLOSE, WINTAB_WITHOUT_INFO).
#include <string>
#include <vector>

#include "standin_files.h"

namespace {

HMODULE g_module = nullptr;

std::vector<std::string> Answers()
{
    return standin::ReadLines(standin::DataFile(g_module, "wintab.txt"));
}

void Log(const std::string& text)
{
    standin::AppendLine(standin::DataFile(g_module, "wintab.log"), text);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

#ifndef WINTAB_WITHOUT_OPEN
extern "C" __declspec(dllexport) HANDLE WINAPI OpenTabletDevice(DWORD device)
{
    Log("open " + std::to_string(device));
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(standin::Setting(Answers(), "open", 0x51)));
}
#endif

#ifndef WINTAB_WITHOUT_CLOSE
extern "C" __declspec(dllexport) BOOL WINAPI CloseTabletDevice(HANDLE device)
{
    Log("close " + std::to_string(reinterpret_cast<ULONG_PTR>(device)));
    return TRUE;
}
#endif

#ifndef WINTAB_WITHOUT_INFO
extern "C" __declspec(dllexport) BOOL WINAPI TDGetHwInfoEx(HANDLE device, unsigned char* record)
{
    std::vector<std::string> answers = Answers();
    Log("info " + std::to_string(reinterpret_cast<ULONG_PTR>(device)));
    std::memset(record, 0xA5, 20);
    unsigned long word = standin::Setting(answers, "word20", 0);
    record[20] = static_cast<unsigned char>(word & 0xFF);
    record[21] = static_cast<unsigned char>(word >> 8);
    record[22] = static_cast<unsigned char>(standin::Setting(answers, "byte22", 0));
    record[23] = static_cast<unsigned char>(standin::Setting(answers, "byte23", 0));
    return static_cast<BOOL>(standin::Setting(answers, "info", 1));
}
#endif
