#include "core/run_turn.h"

#include "base/messages.h"
#include "base/run_log.h"
#include "base/windows_version.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

// The name of the turn: in the machine's global name space where the system
// has one (Windows 2000 and later, where every session has its own), so
// that a run in another user's session counts as well.
const char* TurnName()
{
    return IsNtFamily(WindowsVersionCode()) && WindowsVersionCode() >= 500 ? "Global\\QuorvexSetupRun"
                                                                           : "QuorvexSetupRun";
}

}  // namespace

RunTurn::~RunTurn()
{
    if (held_)
        ReleaseMutex(mutex_.Get());
}

bool RunTurn::TryTake()
{
    if (held_)
        return true;
    if (!mutex_) {
        mutex_ = UniqueHandle(CreateMutexA(nullptr, FALSE, TurnName()));
        // A turn that cannot be made at all (no such objects, or one of
        // that name that is not a mutex) stops no run: it would stop every
        // run on the machine.
        if (!mutex_) {
            LogEvent(Text("the turn of the runs cannot be made: ") + LastErrorText() + "; the run goes on");
            held_ = true;
            return true;
        }
    }
    // A run that died while it held the turn leaves it abandoned: it is
    // this run's then, and the journal of the dead run is taken back.
    const DWORD waited = WaitForSingleObject(mutex_.Get(), 0);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return held_;
}

bool WaitForRunTurn(RunTurn& turn, bool silent, HWND owner, const char* title)
{
    while (!turn.TryTake()) {
        if (silent) {
            LogEvent("another installation or removal is running: nothing was changed, the run ends");
            return false;
        }
        LogEvent("another installation or removal is running: the user is asked to wait");
        if (ShowMessage(owner, IDS_ANOTHER_RUN, title, MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL) !=
            IDRETRY) {
            LogEvent("the user cancelled: nothing was changed");
            return false;
        }
    }
    return true;
}

}  // namespace quorvex
