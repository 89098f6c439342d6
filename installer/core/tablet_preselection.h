#pragma once
// Preselection of the items of the attached tablet's kind.

class SetupScript;

// With the explicit kind k (0: detect unless the no-detection flag is on),
// sets the root's tablet kind and applies it to every item that belongs to
// a tablet kind. Returns the root's tablet kind.
int PreselectTabletItems(SetupScript& root, int explicitKind);
