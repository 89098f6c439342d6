/*
 * Maps each script file once and caches its ScriptText by lower-cased path. A failed open leaves
 * an empty entry, so later calls return null without mapping again.
 */
#include "script/mapped_script_texts.h"

namespace quorvex {

const ScriptText* MappedScriptTexts::Open(const Text& path)
{
    std::string key = LowerCaseKey(path.view());
    auto known = files_.find(key);
    if (known != files_.end())
        return known->second.text.get();
    Mapped& mapped = files_[key];
    auto file = std::make_unique<MappedFile>();
    if (file->Open(path)) {
        mapped.text = std::make_unique<ScriptText>(file->Content());
        mapped.file = std::move(file);
    }
    return mapped.text.get();
}

}  // namespace quorvex
