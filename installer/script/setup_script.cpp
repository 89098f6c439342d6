/*
 * Implements the root's once-chosen language suffix, the search for the first script file, and the
 * root's answers on common group, restart and the App section of the uninstall record.
 */
#include "script/setup_script.h"

#include "base/windows_version.h"
#include "ops/copy_engine.h"
#include "ops/shortcut_entry.h"
#include "script/app_section.h"
#include "script/system_language.h"

namespace quorvex {

const Text& SetupScript::LanguageSuffix()
{
    // Chosen once; a SetLanguageSuffix call before the first read means the system language is
    // never asked.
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
    struct FirstFile : NodeVisitor {
        ScriptFile* found = nullptr;
        void VisitScriptFile(ScriptFile& file) override
        {
            if (found == nullptr)
                found = &file;
        }
    } first;
    // The found check only stops moving on to later children; inside one child the visitor keeps
    // the first file it met.
    for (size_t i = 0; i < ChildCount() && first.found == nullptr; ++i)
        ChildAt(i).Accept(first);
    return first.found;
}

bool SetupScript::CommonGroup() const
{
    return UsesCommonGroup(settings_.commonGroupWanted != 0, WindowsVersionCode());
}

bool SetupScript::RestartNeededAfterInstall() const
{
    return RestartAfterInstall() || restartReplacements_ > 0;
}

void SetupScript::WriteRecord(LineSink& sink)
{
    WriteAppRecord(sink, settings_, OwnGroupName(), LanguageSuffix().view(), uninstallWord_);
}

}  // namespace quorvex
