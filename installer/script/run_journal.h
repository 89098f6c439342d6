#pragma once
// The change journal as the nodes of a tree reach it while a run works on
// the tree: the run's own when it handed one to the root, else a closed
// one of this scope's own, which notes nothing.

#include "ops/change_journal.h"
#include "script/setup_script.h"

namespace quorvex {

class RunJournal {
public:
    explicit RunJournal(const ScriptNode& node)
    {
        const SetupScript* root = node.Root();
        journal_ = root != nullptr && root->Journal() != nullptr ? root->Journal() : &none_;
    }
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    ChangeJournal& Get() { return *journal_; }
    ChangeJournal* operator->() { return journal_; }

private:
    ChangeJournal none_;
    ChangeJournal* journal_ = nullptr;
};

// Hands the run's journal to the tree for as long as the scope lasts.
class JournalHandOver {
public:
    JournalHandOver(SetupScript& root, ChangeJournal& journal) : root_(root) { root_.UseJournal(&journal); }
    ~JournalHandOver() { root_.UseJournal(nullptr); }
    JournalHandOver(const JournalHandOver&) = delete;
    JournalHandOver& operator=(const JournalHandOver&) = delete;

private:
    SetupScript& root_;
};

}  // namespace quorvex
