/*
 * Implements the scripted observer. Every callback first goes through Record, which appends a
 * ProgressCall and runs any action set for that event; only then does the callback take its answer
 * from the matching queue. File events draw from goOn_, questions from answers_, disk prompts from
 * folders_, and pass begins check refused_. Each queue is used from its front, so answers given in
 * one call are handed out in the order given.
 */
#include "win32/support/progress_recorder.h"

using namespace quorvex;

namespace test {

// Only the event kinds in arrival order, for tests that compare the sequence without texts or
// flags.
std::vector<ProgressEvent> ProgressRecorder::Events() const
{
    std::vector<ProgressEvent> events;
    for (const ProgressCall& call : calls_)
        events.push_back(call.event);
    return events;
}

int ProgressRecorder::CountOf(ProgressEvent event) const
{
    int count = 0;
    for (const ProgressCall& call : calls_)
        count += call.event == event ? 1 : 0;
    return count;
}

void ProgressRecorder::Record(ProgressCall call)
{
    const ProgressEvent event = call.event;
    calls_.push_back(std::move(call));
    auto action = actions_.find(event);
    if (action != actions_.end())
        action->second();
}

bool ProgressRecorder::FileAnswer(ProgressEvent event)
{
    // operator[] creates an empty queue for an event never scripted, and an empty queue answers go
    // on.
    std::deque<bool>& answers = goOn_[event];
    if (answers.empty())
        return true;
    const bool goOn = answers.front();
    answers.pop_front();
    return goOn;
}

CopyAnswer ProgressRecorder::QuestionAnswer(ProgressEvent event)
{
    std::deque<CopyAnswer>& answers = answers_[event];
    // An unscripted or used-up question stops the file, unlike file events, which go on.
    if (answers.empty())
        return CopyAnswer::kStop;
    const CopyAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ProgressRecorder::PassBegins(ActionWay way, int kind, int depth)
{
    // Recorded before the check, so a refused pass still shows in Calls().
    Record(ProgressCall{ProgressEvent::kPassBegins, {}, 0, way, kind, depth});
    for (const auto& refused : refused_) {
        // A negative depth in the rule matches every depth: RefusePass(way, 2) refuses kind 2 at
        // depth 0, 1 or 3 alike.
        if (refused.way == way && refused.kind == kind && (refused.depth < 0 || refused.depth == depth))
            return false;
    }
    return true;
}

void ProgressRecorder::PassEnds(ActionWay way, int kind, int depth)
{
    Record(ProgressCall{ProgressEvent::kPassEnds, {}, 0, way, kind, depth});
}

bool ProgressRecorder::FileBegins(ActionWay way, const FileCopyRecord& file)
{
    // Installing maps to the copy events and any other way to the delete events; that event also
    // picks the answer queue.
    const ProgressEvent event = way == ActionWay::kInstalling ? ProgressEvent::kCopyBegins : ProgressEvent::kDeleteBegins;
    Record(ProgressCall{event, file.displayText.c_str()});
    return FileAnswer(event);
}

bool ProgressRecorder::FileEnds(ActionWay way, const FileCopyRecord& file)
{
    const ProgressEvent event = way == ActionWay::kInstalling ? ProgressEvent::kCopyEnds : ProgressEvent::kDeleteEnds;
    Record(ProgressCall{event, file.displayText.c_str()});
    return FileAnswer(event);
}

Text ProgressRecorder::AskForDisk(const Text& diskLabel, const FileCopyRecord&)
{
    Record(ProgressCall{ProgressEvent::kDiskPrompt, diskLabel.c_str()});
    // With no folders left, an empty Text gives the file up.
    if (folders_.empty())
        return Text();
    const std::string folder = folders_.front();
    folders_.pop_front();
    return Text(folder.c_str());
}

CopyAnswer ProgressRecorder::AskAboutConflict(uint32_t conflict, const FileCopyRecord& file)
{
    Record(ProgressCall{ProgressEvent::kVersionConflict, file.displayText.c_str(), conflict});
    return QuestionAnswer(ProgressEvent::kVersionConflict);
}

CopyAnswer ProgressRecorder::AskAboutCopyError(uint32_t errors, const FileCopyRecord& file)
{
    Record(ProgressCall{ProgressEvent::kCopyError, file.displayText.c_str(), errors});
    return QuestionAnswer(ProgressEvent::kCopyError);
}

}  // namespace test
