#include "core/install_status.h"

namespace quorvex {

void BroadcastInstallStatus(UINT message, int resultCode)
{
    // Sent twice: listeners that start up while the first broadcast is on
    // its way still get the second one. A hung window must not hold up the
    // end of the installation.
    for (int round = 0; round < 2; ++round) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(HWND_BROADCAST, message, static_cast<WPARAM>(resultCode), 0, SMTO_ABORTIFHUNG, 5000,
                            &answer);
    }
}

}  // namespace quorvex
