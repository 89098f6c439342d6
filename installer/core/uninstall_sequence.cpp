#include "core/uninstall_sequence.h"

namespace quorvex {

int RunUninstall(HINSTANCE instance)
{
    return 0;
}

}  // namespace quorvex
