/*
 * Checks what tablet detection receives: device instance ids are searched for the vendor text, the
 * Wintab record's last four bytes are tested, and serial replies are judged by status bits or by a
 * signature prefix compared without case.
 */
#include "device/tablet_replies.h"

#include <cstring>

namespace quorvex {

bool IsTabletDeviceId(const char* instanceId)
{
    return instanceId != nullptr && std::strstr(instanceId, kTabletVendorMatch) != nullptr;
}

bool WintabRecordShowsTablet(const unsigned char* record, size_t size)
{
    if (record == nullptr || size < kWintabRecordSize)
        return false;
    // Little-endian 16-bit value: bytes 0x34 then 0x12 give 0x1234.
    const unsigned value20 = static_cast<unsigned>(record[20]) | (static_cast<unsigned>(record[21]) << 8);
    return value20 != 0 && record[22] != 0 && record[23] != 0;
}

bool StatusReplyRulesOutTablet(unsigned char reply)
{
    // A reply of 0x10, 0x20 or 0x40, or any mix of them, rules a tablet out; 0x0F does not.
    return (reply & 0x70) != 0;
}

namespace {

unsigned char LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IdentificationShowsTablet(const unsigned char* reply, size_t count)
{
    // The signature's length without its terminating zero.
    const size_t length = sizeof kSerialTabletSignature - 1;
    if (reply == nullptr || count < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (LowerAscii(reply[i]) != LowerAscii(static_cast<unsigned char>(kSerialTabletSignature[i])))
            return false;
    }
    return true;
}

}  // namespace quorvex
