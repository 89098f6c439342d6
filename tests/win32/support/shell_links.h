#pragma once
// Shell links as the tests read them back: target, working folder,
// description and arguments.

#include <string>

namespace test {

struct LinkInfo {
    bool loaded = false;
    std::string target, workingFolder, description, arguments;
};

// Reads a link file through the shell link interface (COM must be
// initialised on the calling thread); `loaded` false when it cannot be read.
LinkInfo ReadLink(const std::string& path);

}  // namespace test
