#include "packer/autorun_inf.h"

namespace qvpack {

std::string AutorunInf(const std::string& label)
{
    // setup.exe carries no icon of its own; the installer's is the product's.
    return "[autorun]\r\nopen=setup.exe\r\nicon=Quorvex.exe\r\nlabel=" + label + "\r\n";
}

}  // namespace qvpack
