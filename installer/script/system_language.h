#pragma once
// The language suffix of the system's default language (not the user's).

#include "base/text.h"

namespace quorvex {

Text SystemLanguageSuffix();

}  // namespace quorvex
