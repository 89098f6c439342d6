#pragma once
// The lead bytes of the system code page, in which every script text, path
// and registry value of the installer is written.

#include "base/lead_bytes.h"

namespace quorvex {

// Asked of the platform once (the system code page does not change while a
// program runs): its lead-byte ranges of the active code page.
const LeadBytes& SystemLeadBytes();

}  // namespace quorvex
