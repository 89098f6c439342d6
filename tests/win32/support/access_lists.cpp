/*
 * Checks that a path's access list lets only the local system and the administrators in. A
 * reference folder is first created with a protected list that grants full access to those two,
 * and its allowing entries are read back in the same way as the checked path's. Every allowing SID
 * of the checked path must then appear among the reference's, and none may be one of the broad
 * well-known groups.
 */
#include "win32/support/access_lists.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <vector>

#include "win32/support/support.h"

namespace test {

namespace {

// The access list of `path` as the platform reads it back; empty when it
// cannot be read. `present` tells a missing list (everyone may) apart.
std::vector<unsigned char> ReadSecurity(const std::string& path)
{
    // The first call has no buffer and only reports the size needed; a size of zero means the
    // descriptor cannot be read at all.
    DWORD needed = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<unsigned char> bytes(needed);
    // A failing second read also clears the bytes, so every failure reaches the caller as the same
    // empty result.
    if (needed == 0 ||
        !GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, bytes.data(), needed, &needed))
        bytes.clear();
    return bytes;
}

// The SIDs of the allowing entries of the access list, as text; false
// when there is no list.
bool AllowedSids(const std::string& path, std::vector<std::string>& sids)
{
    std::vector<unsigned char> security = ReadSecurity(path);
    if (security.empty())
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL list = nullptr;
    // A descriptor with no list, or with a null one, grants everyone every access, so here it
    // counts as having no list.
    if (!GetSecurityDescriptorDacl(security.data(), &present, &list, &defaulted) || !present || list == nullptr)
        return false;
    for (DWORD i = 0; i < list->AceCount; ++i) {
        void* entry = nullptr;
        // Only access-allowed entries are collected; denying and other entry types are skipped.
        if (!GetAce(list, i, &entry) || static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        // The SID is stored inline, starting at SidStart inside the entry.
        PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart;
        char* text = nullptr;
        if (ConvertSidToStringSidA(sid, &text)) {
            sids.push_back(text);
            // The conversion allocates the text with LocalAlloc, so it is released with LocalFree.
            LocalFree(text);
        }
    }
    return true;
}

}  // namespace

void ExpectOnlyAdministratorsMayChange(const std::string& path)
{
    ScratchFolder scratch("acl");
    std::string reference = scratch / "reference";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // SDDL: a protected list with no inherited entries, granting full file access to the local
    // system (SY) and the built-in administrators (BA), passed on to files and subfolders.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)",
                                                                     SDDL_REVISION_1, &descriptor, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    ASSERT_TRUE(CreateDirectoryA(reference.c_str(), &attributes));
    LocalFree(descriptor);
    std::vector<std::string> allowed;
    // Reading the reference back gives these SIDs in exactly the text form AllowedSids yields for
    // the checked path.
    ASSERT_TRUE(AllowedSids(reference, allowed));

    std::vector<std::string> sids;
    ASSERT_TRUE(AllowedSids(path, sids)) << path << " has no access list: everyone may change it";
    // A list that is present but empty would let the loop below pass with nothing checked.
    EXPECT_FALSE(sids.empty()) << path;
    for (const std::string& sid : sids) {
        // Everyone, the built-in Users, Authenticated Users and Interactive: groups that ordinary
        // signed-in users belong to.
        for (const char* open : {"S-1-1-0", "S-1-5-32-545", "S-1-5-11", "S-1-5-4"})
            EXPECT_NE(sid, open) << path;
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), sid), allowed.end())
            << path << " lets " << sid << " in, which is neither the system nor the administrators";
    }
}

}  // namespace test
