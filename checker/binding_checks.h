#pragma once
// What a whole reading binds together, checked once everything is read:
// that some item is listed, and for each item its files against the tables
// and the medium, and the names its shortcuts, programs and libraries use
// against its files. A check of the whole script is one function over the
// reading here.

#include "checker/reading.h"

namespace qvcheck {

void CheckBindings(Reading& reading);

}  // namespace qvcheck
