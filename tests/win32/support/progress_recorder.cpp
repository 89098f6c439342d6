#include "win32/support/progress_recorder.h"

using namespace quorvex;

namespace test {

namespace {
ProgressRecorder* current = nullptr;
}

ProgressRecorder::ProgressRecorder()
{
    current = this;
}

ProgressRecorder::~ProgressRecorder()
{
    current = nullptr;
}

std::vector<uint32_t> ProgressRecorder::Codes() const
{
    std::vector<uint32_t> codes;
    for (const ProgressCall& call : calls_)
        codes.push_back(call.code);
    return codes;
}

int ProgressRecorder::CountOf(uint32_t code) const
{
    int count = 0;
    for (const ProgressCall& call : calls_)
        count += call.code == code ? 1 : 0;
    return count;
}

uint32_t ProgressRecorder::Receive(uint32_t code, uintptr_t argument, uintptr_t, ProgressContext*)
{
    ProgressRecorder* self = current;
    if (self == nullptr)
        return 0;
    ProgressCall call{code, argument, {}};
    bool textArgument = code == kProgressCopyBegin || code == kProgressDeleteBegin || code == kProgressSourceMissing;
    if (textArgument && argument != 0)
        call.text = reinterpret_cast<const char*>(argument);
    self->calls_.push_back(call);
    auto action = self->actions_.find(code);
    if (action != self->actions_.end())
        action->second.first(action->second.second);
    std::deque<uint32_t>& answers = self->answers_[code];
    if (answers.empty())
        return 0;
    uint32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace test
