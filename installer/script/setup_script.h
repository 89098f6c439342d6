#pragma once
// The root of the script tree: the application settings, the name the tree
// was loaded from and the result code of the last install or removal work.
// Its children are the loaded script files.

#include "base/text.h"
#include "script/app_settings.h"
#include "script/script_node.h"

namespace quorvex {

class ScriptFile;

class ChangeJournal;

class SetupScript : public ScriptNode {
public:
    SetupScript() : ScriptNode(kKindRoot) {}

    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }
    int ResultCode() const { return resultCode_; }
    void SetResultCode(int code) { resultCode_ = code; }
    // Whether the changes of a work that did not finish were taken back.
    bool ChangesTakenBack() const { return changesTakenBack_; }
    void SetChangesTakenBack(bool taken) { changesTakenBack_ = taken; }
    // The files the install work registered to be replaced at the next
    // start of Windows.
    unsigned RestartReplacements() const { return restartReplacements_; }
    void CountRestartReplacements(unsigned count) { restartReplacements_ += count; }

    // The change journal of the run that works on the tree: the run owns it
    // and hands it over for its work (script/run_journal.h); null when the
    // tree is worked on without one.
    ChangeJournal* Journal() const { return journal_; }
    void UseJournal(ChangeJournal* journal) { journal_ = journal; }

    // The script path (install) or the uninstall key (uninstall).
    const Text& LoadedFrom() const { return loadedFrom_; }
    void SetLoadedFrom(const Text& name) { loadedFrom_ = name; }

    // The suffix of the language forms of sections, chosen once from the
    // system's default language unless set before.
    const Text& LanguageSuffix();
    void SetLanguageSuffix(const Text& suffix);

    // The first script file, where an application section's "*include"
    // adds its tables and items; null when there is none.
    ScriptFile* FirstScriptFile();

    // The word of the record's AppName in the user's language (string 42);
    // "Uninstall" until start-up sets it.
    void SetUninstallWord(const Text& word) { uninstallWord_ = word; }

    SetupScript* Root() override { return this; }
    bool CommonGroup() const override;
    // Whether the end of an installation asks for a restart: an item wants
    // one, or files wait to be replaced at the next start of Windows
    // (nothing of them works until then).
    bool RestartNeededAfterInstall() const;
    // The App section of an uninstall record.
    void WriteRecord(LineSink& sink) override;

protected:
    void VisitThis(NodeVisitor& visitor) override { visitor.VisitRoot(*this); }

private:
    AppSettings settings_;
    Text loadedFrom_;
    int resultCode_ = 0;
    bool changesTakenBack_ = false;
    unsigned restartReplacements_ = 0;
    ChangeJournal* journal_ = nullptr;
    Text languageSuffix_;
    Text uninstallWord_{"Uninstall"};
    bool languageChosen_ = false;
};

}  // namespace quorvex
