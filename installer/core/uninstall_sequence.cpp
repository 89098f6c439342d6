#include "core/uninstall_sequence.h"

namespace quorvex {

RunOutcome RunUninstall(HINSTANCE instance)
{
    return RunOutcome{};
}

}  // namespace quorvex
