/*
 * Maps the four registry roots a journal line can name to the predefined registry handles and
 * back. The reverse direction tries each root through the forward map, so the two directions
 * always agree.
 */
#include "ops/journal_registry_roots.h"

namespace quorvex {

HKEY JournalRootKey(JournalRoot root)
{
    switch (root) {
    case JournalRoot::kClassesRoot: return HKEY_CLASSES_ROOT;
    case JournalRoot::kCurrentUser: return HKEY_CURRENT_USER;
    case JournalRoot::kUsers: return HKEY_USERS;
    // The local machine case falls through to the shared fallback, so a value outside the
    // enumeration also yields HKEY_LOCAL_MACHINE.
    case JournalRoot::kLocalMachine: break;
    }
    return HKEY_LOCAL_MACHINE;
}

bool JournalRootOf(HKEY key, JournalRoot& root)
{
    static const JournalRoot kRoots[] = {JournalRoot::kClassesRoot, JournalRoot::kCurrentUser,
                                         JournalRoot::kLocalMachine, JournalRoot::kUsers};
    for (JournalRoot each : kRoots) {
        if (JournalRootKey(each) == key) {
            root = each;
            return true;
        }
    }
    // A handle the caller opened itself compares unequal to every root, even when it is the same
    // key.
    return false;
}

}  // namespace quorvex
