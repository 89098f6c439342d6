#pragma once
// Preselection of the items of the attached tablet's kind.

#include "base/tablet_kind.h"

namespace quorvex {

class SetupScript;

// With the explicit kind (none: detect unless the no-detection flag is on),
// sets the root's tablet kind and applies it to every item that belongs to
// a tablet kind. Returns the root's tablet kind.
TabletKind PreselectTabletItems(SetupScript& root, TabletKind explicitKind);

}  // namespace quorvex
