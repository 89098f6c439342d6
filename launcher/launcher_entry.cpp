// Program entry of the autorun launcher.
#include <windows.h>
#include <objbase.h>

#include "launcher_window.h"

namespace {

// The OLE picture loader wants COM on this thread for the whole run.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope()
    {
        if (initialised_)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    ComScope com;
    return launcher::RunLauncher(instance);
}
