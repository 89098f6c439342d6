#pragma once
// A progress observer for the engine tests: records every event it gets
// and answers from a script (per event, in order; once an event's answers
// run out: go on, give the file up, stop the file).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ops/run_progress.h"

namespace test {

using namespace quorvex;

enum class ProgressEvent {
    kPassBegins,
    kPassEnds,
    kCopyBegins,
    kCopyEnds,
    kDeleteBegins,
    kDeleteEnds,
    kDiskPrompt,
    kVersionConflict,
    kCopyError,
};

struct ProgressCall {
    ProgressEvent event;
    std::string text;    // the file's display text, or the disk's label
    uint32_t flags = 0;  // the conflict or error bits
    // Of a pass: its way, its kind of entries and the depth of its node.
    ActionWay way = ActionWay::kInstalling;
    int kind = 0;
    int depth = 0;
};

class ProgressRecorder final : public RunProgress {
public:
    // The begin of a pass of that way and kind is refused, at that depth
    // (-1: at any).
    void RefusePass(ActionWay way, int kind, int depth = -1) { refused_.push_back({way, kind, depth}); }
    // Answers of the file events: false cancels.
    void AnswerFiles(ProgressEvent event, std::vector<bool> goOn) { goOn_[event].assign(goOn.begin(), goOn.end()); }
    // Folders the disk prompt gives (empty: the file is given up).
    void AnswerDisks(std::vector<std::string> folders) { folders_.assign(folders.begin(), folders.end()); }
    void AnswerQuestions(ProgressEvent event, std::vector<CopyAnswer> answers)
    {
        answers_[event].assign(answers.begin(), answers.end());
    }
    // Called before the answer to an event is given (to change the world).
    void OnEvent(ProgressEvent event, std::function<void()> action) { actions_[event] = std::move(action); }

    const std::vector<ProgressCall>& Calls() const { return calls_; }
    std::vector<ProgressEvent> Events() const;
    int CountOf(ProgressEvent event) const;

    bool PassBegins(ActionWay way, int kind, int depth) override;
    void PassEnds(ActionWay way, int kind, int depth) override;
    bool FileBegins(ActionWay way, const FileCopyRecord& file) override;
    bool FileEnds(ActionWay way, const FileCopyRecord& file) override;
    Text AskForDisk(const Text& diskLabel, const FileCopyRecord& file) override;
    CopyAnswer AskAboutConflict(uint32_t conflict, const FileCopyRecord& file) override;
    CopyAnswer AskAboutCopyError(uint32_t errors, const FileCopyRecord& file) override;

private:
    void Record(ProgressCall call);
    bool FileAnswer(ProgressEvent event);
    CopyAnswer QuestionAnswer(ProgressEvent event);

    struct RefusedPass {
        ActionWay way;
        int kind;
        int depth;
    };
    std::vector<RefusedPass> refused_;
    std::map<ProgressEvent, std::deque<bool>> goOn_;
    std::deque<std::string> folders_;
    std::map<ProgressEvent, std::deque<CopyAnswer>> answers_;
    std::map<ProgressEvent, std::function<void()>> actions_;
    std::vector<ProgressCall> calls_;
};

}  // namespace test
