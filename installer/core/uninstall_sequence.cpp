#include "core/uninstall_sequence.h"

int RunUninstall(HINSTANCE instance)
{
    return 0;
}
