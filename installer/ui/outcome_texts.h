#pragma once
// What the user is told at the end of a run, from the work's result code:
// the same texts for the classic message boxes and the wizard's finish
// page, which only lay them out differently. Portable.

namespace quorvex {

// Where the outcome is shown. A restart question in a message box carries
// the news of success itself, so there the plain success text is left out;
// the finish page shows both, one per line, with its restart choice.
enum class OutcomeView { kMessageBox, kFinishPage };

// Up to two string resources (0: none), whether the first takes the
// installation folder as its "%s", and whether the second is the restart
// question (a choice on the finish page, OK and Cancel in a message box).
struct OutcomeText {
    unsigned first = 0;
    unsigned second = 0;
    bool withFolder = false;
    bool offersRestart = false;
};

// After the install work. A finish page tells a folder that could not be
// made with that folder; a message box, as every other phase that failed
// (the classic flow has asked for another folder before the work began).
// A work whose changes were taken back says so instead of the plain failure.
enum class ChangesTaken { kKept, kTakenBack };
OutcomeText InstallOutcomeText(int resultCode, bool restartWanted, OutcomeView view,
                               ChangesTaken changes = ChangesTaken::kKept);

// After the removal work; codes without a text of their own tell nothing.
OutcomeText RemovalOutcomeText(int resultCode, bool restartWanted, OutcomeView view);

}  // namespace quorvex
