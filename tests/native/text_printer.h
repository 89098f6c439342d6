#pragma once
// Lets GoogleTest show Text values as text.

#include <ostream>

#include "base/text.h"

namespace quorvex {

inline void PrintTo(const Text& text, std::ostream* out)
{
    *out << '"' << text.str() << '"';
}

}  // namespace quorvex
