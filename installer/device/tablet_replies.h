#pragma once
// What the tablet detection makes of the answers it gets: device instance
// ids, the Wintab hardware record and the serial replies. Portable.

#include <cstddef>
#include <cstdint>

namespace quorvex {

// The maker's vendor id as device instance ids carry it; compared with
// case, as the system writes it.
constexpr char kTabletVendorMatch[] = "VID_7E2B&PID";
// What a serial tablet answers to 0xB8, compared without case.
constexpr char kSerialTabletSignature[] = "(Korvane";

// Bytes of the Wintab hardware record: the record is 24 bytes, of which only
// the last four are read.
constexpr size_t kWintabRecordSize = 24;

// Whether a device instance id (zero-terminated) names the maker's USB
// tablet.
bool IsTabletDeviceId(const char* instanceId);

// Whether a Wintab hardware record of `size` bytes (at least the 24 of the
// record) shows an attached tablet: the 16-bit value at offset 20 and both
// bytes at offsets 22 and 23 are non-zero.
bool WintabRecordShowsTablet(const unsigned char* record, size_t size);

// Whether the reply byte to the status command 0x77 rules out a tablet: a
// tablet never sets any of the bits 0x70.
bool StatusReplyRulesOutTablet(unsigned char reply);

// Whether the `count` bytes received for the identification command 0xB8
// begin with the signature. Only received bytes are compared: a reply
// shorter than the signature does not match.
bool IdentificationShowsTablet(const unsigned char* reply, size_t count);

}  // namespace quorvex
