#pragma once
// Checks of a file's or folder's access list, read back through the
// platform.

#include <string>

namespace test {

// Expects the access list of `path` to give rights only to the system and
// the administrators: no entry for everyone, the users, the authenticated
// users or the interactive user, and no missing list (which lets everyone
// in). What "the system and the administrators" read back as is taken from
// a reference folder made here with exactly those two entries: Wine shows
// the administrators as its one user.
void ExpectOnlyAdministratorsMayChange(const std::string& path);

}  // namespace test
