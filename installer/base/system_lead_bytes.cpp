#include "base/system_lead_bytes.h"

#include <vector>

#include <windows.h>

namespace quorvex {

namespace {

// Each byte asked of the platform, gathered into ranges as the table takes
// them. IsDBCSLeadByte answers for the active code page on every system the
// programs start on.
LeadBytes AskThePlatform()
{
    std::vector<unsigned char> pairs;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        if (!IsDBCSLeadByte(static_cast<BYTE>(byte)))
            continue;
        if (!pairs.empty() && pairs.back() + 1u == byte)
            pairs.back() = static_cast<unsigned char>(byte);
        else
            pairs.insert(pairs.end(), {static_cast<unsigned char>(byte), static_cast<unsigned char>(byte)});
    }
    return LeadBytes::FromRanges(pairs.data(), pairs.size());
}

}  // namespace

const LeadBytes& SystemLeadBytes()
{
    static const LeadBytes table = AskThePlatform();
    return table;
}

}  // namespace quorvex
