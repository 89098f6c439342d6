// Test library: its registration entry points append "register" or
// "unregister" to "library.log" beside the library.
#include <windows.h>

#include <cstdio>
#include <cstring>

// Module handle of this library, kept from process attach so Log can find the library's own file
// rather than the program's.
static HMODULE g_module = nullptr;

static void Log(const char* word)
{
    // The 16 spare bytes leave room to put "library.log" after the last backslash even when the
    // module path fills MAX_PATH.
    char path[MAX_PATH + 16] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    // Without a backslash the whole buffer becomes "library.log", a name relative to the current
    // folder.
    std::strcpy(slash ? slash + 1 : path, "library.log");
    // Append mode: each registration call adds one line, so repeated calls can be counted.
    FILE* out = std::fopen(path, "a");
    if (out != nullptr) {
        std::fprintf(out, "%s\n", word);
        std::fclose(out);
    }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer()
{
    Log("register");
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer()
{
    Log("unregister");
    return S_OK;
}
