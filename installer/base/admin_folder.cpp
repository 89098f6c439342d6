#include "base/admin_folder.h"

#include <windows.h>
#include <objbase.h>

#include <vector>

#include "base/system_functions.h"
#include "base/windows_version.h"

namespace quorvex {

namespace {

// An owner of a SID from AllocateAndInitializeSid.
class OwnedSid {
public:
    OwnedSid(DWORD first, DWORD second, BYTE count)
    {
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        if (!AllocateAndInitializeSid(&nt, count, first, second, 0, 0, 0, 0, 0, 0, &sid_))
            sid_ = nullptr;
    }
    ~OwnedSid()
    {
        if (sid_ != nullptr)
            FreeSid(sid_);
    }
    OwnedSid(const OwnedSid&) = delete;
    OwnedSid& operator=(const OwnedSid&) = delete;
    PSID Get() const { return sid_; }

private:
    PSID sid_ = nullptr;
};

// Full control for `sid`, inherited by the folders and files made inside.
bool AllowFullControl(PACL list, PSID sid)
{
    if (!AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, sid))
        return false;
    void* added = nullptr;
    if (!GetAce(list, list->AceCount - 1, &added))
        return false;
    // AddAccessAllowedAceEx, which takes the flags, came with Windows 2000.
    static_cast<ACE_HEADER*>(added)->AceFlags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    return true;
}

// The parent's inheritable entries (the system's temporary folder lets
// users make files) would otherwise join the list on Windows 2000 and
// later; NT 4.0 has no such inheritance and no such call.
void ProtectFromInheritance(SECURITY_DESCRIPTOR& descriptor)
{
    using SetControl = BOOL(WINAPI*)(PSECURITY_DESCRIPTOR, SECURITY_DESCRIPTOR_CONTROL, SECURITY_DESCRIPTOR_CONTROL);
    constexpr SECURITY_DESCRIPTOR_CONTROL kDaclProtected = 0x1000;  // SE_DACL_PROTECTED
    auto setControl = FindSystemFunction<SetControl>("advapi32", "SetSecurityDescriptorControl");
    if (setControl != nullptr)
        setControl(&descriptor, kDaclProtected, kDaclProtected);
}

}  // namespace

bool CreateAdminOnlyFolder(const Text& path)
{
    if (WindowsVersionCode() < 400)
        return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
    OwnedSid system(SECURITY_LOCAL_SYSTEM_RID, 0, 1);
    OwnedSid administrators(SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 2);
    if (system.Get() == nullptr || administrators.Get() == nullptr)
        return false;
    const DWORD size = sizeof(ACL) + 2 * (sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD)) +
                       GetLengthSid(system.Get()) + GetLengthSid(administrators.Get());
    std::vector<unsigned char> listBytes(size);
    auto* list = reinterpret_cast<PACL>(listBytes.data());
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeAcl(list, size, ACL_REVISION) || !AllowFullControl(list, system.Get()) ||
        !AllowFullControl(list, administrators.Get()) ||
        !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE))
        return false;
    ProtectFromInheritance(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    return CreateDirectoryA(path.c_str(), &attributes) != FALSE;
}

Text RandomHexName()
{
    unsigned char bytes[16] = {};
    // RtlGenRandom (XP and later); before it, a new GUID: random on
    // Windows 2000 and later, made of the time and the network card's
    // address before.
    using GenRandom = BOOLEAN(WINAPI*)(PVOID, ULONG);
    auto generate = FindSystemFunction<GenRandom>("advapi32", "SystemFunction036");
    if (generate == nullptr || !generate(bytes, sizeof bytes)) {
        GUID guid{};
        CoCreateGuid(&guid);
        static_assert(sizeof guid == sizeof bytes, "a GUID is 16 bytes");
        CopyMemory(bytes, &guid, sizeof bytes);
    }
    static const char kDigits[] = "0123456789ABCDEF";
    Text name;
    for (unsigned char byte : bytes) {
        name.Append(kDigits[byte >> 4]);
        name.Append(kDigits[byte & 15]);
    }
    return name;
}

}  // namespace quorvex
