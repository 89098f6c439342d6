#pragma once
// A small distribution medium for the tests that run the real installer:
// a scratch folder with Quorvex.exe, a setup script under the last-resort
// names of every processor family, and the files the script copies.

#include <string>

#include "win32/support/support.h"

namespace test {

class Medium {
public:
    explicit Medium(const std::string& script);
    const std::string& Path() const { return folder_.Path(); }
    std::string operator/(const std::string& name) const { return folder_ / name; }
    void AddFile(const std::string& name, const std::string& content) const;
    // Runs Quorvex.exe of the medium with the arguments; its exit code.
    int Run(const std::string& arguments, DWORD timeoutMs = 60000) const;

private:
    ScratchFolder folder_;
};

// Script lines end at a carriage return: turns "\n" into "\r\n".
std::string ScriptText(const std::string& lines);

}  // namespace test
