#pragma once
// autorun.inf of the medium: Windows starts the autorun menu when the disc
// is inserted, shows the installer's icon and the medium's label.

#include <string>

namespace qvpack {

// The file's text, CR LF line ends. The label is written as given.
std::string AutorunInf(const std::string& label);

}  // namespace qvpack
