#pragma once
// The install-status message: after every installation run it is sent to
// all top-level windows with the result code, so that the tablet software
// can tell a finished installation from a failed one.

#include <windows.h>

namespace quorvex {

void BroadcastInstallStatus(UINT message, int resultCode);

}  // namespace quorvex
