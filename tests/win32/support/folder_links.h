#pragma once
// Folder links in the prefix, made as someone with a shell on the machine
// makes them: a symbolic link of the Unix file system, which Wine shows as
// a reparse point (its own CreateSymbolicLinkA makes nothing). The Linux
// programs are started through Wine, which hands back no process: the
// link is waited for.

#include <string>

namespace test {

// Makes `link` (a Windows path of the prefix that does not exist) a link to
// the folder or file `target`; false when it did not appear.
bool MakeLink(const std::string& link, const std::string& target);

// Removes the link itself (not what it points to); false when it stays.
bool RemoveLink(const std::string& link);

}  // namespace test
