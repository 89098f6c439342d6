#pragma once
// A progress callback for the engine tests: records every code it gets and
// answers from a script (per code, in order; 0 once a code's answers run
// out).

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "base/progress.h"

namespace test {

using namespace quorvex;

struct ProgressCall {
    uint32_t code;
    uintptr_t argument;
    std::string text;  // the argument as text for the codes that pass one
};

class ProgressRecorder {
public:
    ProgressRecorder();
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    void Answer(uint32_t code, std::vector<uint32_t> answers) { answers_[code].assign(answers.begin(), answers.end()); }
    // Called before the answer to a code is given (to change the world).
    void OnCode(uint32_t code, void (*action)(void*), void* data) { actions_[code] = {action, data}; }

    const std::vector<ProgressCall>& Calls() const { return calls_; }
    std::vector<uint32_t> Codes() const;
    int CountOf(uint32_t code) const;

    static ProgressCallback Callback() { return &Receive; }

private:
    static uint32_t Receive(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context);
    std::map<uint32_t, std::deque<uint32_t>> answers_;
    std::map<uint32_t, std::pair<void (*)(void*), void*>> actions_;
    std::vector<ProgressCall> calls_;
};

}  // namespace test
