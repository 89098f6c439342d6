// Fuzzes the change journal's reader with cut and mutated journals: what it
// reads is written back as the same lines, and a journal cut anywhere reads
// as a beginning of the whole one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ops/change_journal_line.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Half the inputs get the header, so that the mutations reach the lines.
    std::string content = size > 0 && (data[0] & 1) ? std::string(JournalHeader()) + std::string(input.substr(1))
                                                     : std::string(input);
    JournalReading reading = ParseJournal(content);

    // Every record read is written back as a line that reads as it.
    std::string written(JournalHeader());
    for (const JournalRecord& record : reading.records)
        written += FormatJournalLine(record);
    JournalReading again = ParseJournal(written);
    if (!again.complete || again.records.size() != reading.records.size())
        __builtin_trap();
    for (size_t i = 0; i < reading.records.size(); ++i) {
        if (!(again.records[i] == reading.records[i]))
            __builtin_trap();
    }

    // A cut journal (a run that died while writing) reads as a beginning of
    // what the whole one read: never a record the whole one lacks.
    const size_t cut = size == 0 ? 0 : data[size - 1] % (content.size() + 1);
    JournalReading part = ParseJournal(std::string_view(content).substr(0, cut));
    if (part.records.size() > reading.records.size())
        __builtin_trap();
    for (size_t i = 0; i < part.records.size(); ++i) {
        if (!(part.records[i] == reading.records[i]))
            __builtin_trap();
    }

    JournalFileName(input);
    return 0;
}
