#pragma once
// Script texts of files, mapped read-only and indexed once per load: a file
// that many items include is read a single time.

#include <memory>
#include <string>
#include <unordered_map>

#include "base/mapped_file.h"
#include "script/section_reader.h"

namespace quorvex {

class MappedScriptTexts : public ScriptTextSource {
public:
    MappedScriptTexts() = default;
    MappedScriptTexts(const MappedScriptTexts&) = delete;
    MappedScriptTexts& operator=(const MappedScriptTexts&) = delete;

    // Null when the file cannot be mapped (missing, empty, unreadable); the
    // answer is kept, so a missing file is asked for once.
    const ScriptText* Open(const Text& path) override;

private:
    struct Mapped {
        std::unique_ptr<MappedFile> file;
        std::unique_ptr<ScriptText> text;
    };
    std::unordered_map<std::string, Mapped> files_;  // by path without regard to case
};

}  // namespace quorvex
