#include "script/setup_script.h"

#include "base/windows_version.h"
#include "script/app_section.h"
#include "script/script_file.h"
#include "script/system_language.h"

namespace quorvex {

const Text& SetupScript::LanguageSuffix()
{
    if (!languageChosen_) {
        languageSuffix_ = SystemLanguageSuffix();
        languageChosen_ = true;
    }
    return languageSuffix_;
}

void SetupScript::SetLanguageSuffix(const Text& suffix)
{
    languageSuffix_ = suffix;
    languageChosen_ = true;
}

ScriptFile* SetupScript::FirstScriptFile()
{
    for (size_t i = 0; i < ChildCount(); ++i) {
        if (ChildAt(i).Kind() == kKindScriptFile)
            return static_cast<ScriptFile*>(&ChildAt(i));
    }
    return nullptr;
}

bool SetupScript::CommonGroup() const
{
    // The all-users Start menu exists from NT 4.0 on.
    return settings_.commonGroupWanted != 0 && WindowsVersionCode() >= 400;
}

void SetupScript::WriteRecord(LineSink& sink)
{
    WriteAppRecord(sink, settings_, OwnGroupName(), LanguageSuffix().view(), uninstallWord_);
}

}  // namespace quorvex
