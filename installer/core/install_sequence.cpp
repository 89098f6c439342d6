#include "core/install_sequence.h"

int RunInstall(HINSTANCE instance)
{
    return 0;
}
