// Benchmark of the copy engine under Wine (not run by the tests; see
// scripts/bench-copy, which makes the medium):
//   copy_benchmark <medium folder> <work folder> [rounds]
// Installs every file of the medium into an empty folder with the engine
// and a silent callback, and copies the same files with a plain CopyFileA
// loop (LZCopy for the compressed ones, whose names end in "_"), in
// alternating order, and prints both times and their ratio.
#include <windows.h>
#include <lzexpand.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ops/copy_decisions.h"
#include "ops/copy_engine.h"
#include "base/directory_entry.h"

using namespace quorvex;

namespace {

// The answers of a silent installation, which nobody watches.
class SilentAnswers final : public UnwatchedRun {
public:
    CopyAnswer AskAboutConflict(uint32_t, const FileCopyRecord&) override
    {
        return decisions_.VersionConflictUnasked();
    }
    CopyAnswer AskAboutCopyError(uint32_t, const FileCopyRecord&) override { return decisions_.CopyErrorUnasked(); }

private:
    // Both answers come from this one decisions object, built with true. The engine gets the
    // unasked answer for a version conflict or a copy error, so no prompt ever waits.
    CopyDecisions decisions_{true};
};

// Lists only the plain files of the folder, skipping subfolders and the "." and ".." entries. The
// names are sorted, so every round and both copy methods go through them in the same order. An
// unreadable or missing folder gives an empty list.
std::vector<std::string> FilesOf(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Deletes the folder's files, then removes and recreates the folder, so each timed run starts from
// an empty target. If the folder holds a subfolder, the remove fails and the folder stays, less
// its files.
void EmptyFolder(const std::string& folder)
{
    for (const std::string& name : FilesOf(folder))
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
    CreateDirectoryA(folder.c_str(), nullptr);
}

// A trailing '_' marks a file stored compressed. An empty name counts as plain.
bool Compressed(const std::string& name)
{
    return !name.empty() && name.back() == '_';
}

// Swaps the trailing '_' for 'x', so "SETUP.EX_" becomes "SETUP.EXx". Both methods use this, so
// they write identical names.
std::string ExpandedName(const std::string& name)
{
    return Compressed(name) ? name.substr(0, name.size() - 1) + "x" : name;
}

// Counter ticks over ticks per second: 5,000,000 ticks at 10,000,000 per second is 0.5 s.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Emptying the target is left out of the timing. The timed span covers building the run objects
// and installing each file.
double RunEngine(const std::string& medium, const std::string& target, const std::vector<std::string>& names)
{
    EmptyFolder(target);
    // Every FileEntry points at these two entries, so they must outlive the loop.
    DirectoryEntry source{1, Text(), Text(medium)};
    DirectoryEntry destination{2, Text(), Text(target)};
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    int failed = 0;
    SilentAnswers silent;
    ChangeJournal noJournal;
    PhaseRun run(silent, noJournal);
    for (const std::string& name : names) {
        FileEntry entry;
        entry.displayText = name;
        entry.sourceName = name;
        entry.destinationName = ExpandedName(name);
        entry.source = &source;
        entry.destination = &destination;
        // A failure is only counted. The loop goes on, and the time still covers every attempt.
        failed += InstallFileEntry(entry, run) ? 0 : 1;
    }
    QueryPerformanceCounter(&end);
    if (failed)
        std::printf("engine: %d files failed\n", failed);
    return Seconds(start, end);
}

double RunBaseline(const std::string& medium, const std::string& target, const std::vector<std::string>& names)
{
    EmptyFolder(target);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    int failed = 0;
    for (const std::string& name : names) {
        std::string from = medium + "\\" + name;
        std::string to = target + "\\" + ExpandedName(name);
        if (!Compressed(name)) {
            // FALSE lets an existing file be overwritten.
            failed += CopyFileA(from.c_str(), to.c_str(), FALSE) ? 0 : 1;
            continue;
        }
        OFSTRUCT inInfo{}, outInfo{};
        INT in = LZOpenFileA(&from[0], &inInfo, OF_READ);
        INT out = LZOpenFileA(&to[0], &outInfo, OF_CREATE | OF_WRITE);
        // LZCopy returns a negative error code or the size written. Zero also counts as a failure
        // here.
        failed += (in >= 0 && out >= 0 && LZCopy(in, out) > 0) ? 0 : 1;
        if (in >= 0)
            LZClose(in);
        if (out >= 0)
            LZClose(out);
    }
    QueryPerformanceCounter(&end);
    if (failed)
        std::printf("baseline: %d files failed\n", failed);
    return Seconds(start, end);
}

}  // namespace

int main(int argc, char** argv)
{
    // Without both folders the program exits with 2 and prints nothing.
    if (argc < 3)
        return 2;
    std::string medium = argv[1];
    std::string work = argv[2];
    // The default is three rounds. A non-number or a count below 1 gives one round, since atoi
    // returns 0 for text that is not a number.
    int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    std::vector<std::string> names = FilesOf(medium);
    CreateDirectoryA(work.c_str(), nullptr);
    std::string engineTarget = work + "\\engine";
    std::string baselineTarget = work + "\\baseline";
    // 1e9 seconds ensures the first round sets both bests.
    double engineBest = 1e9, baselineBest = 1e9, engineSum = 0, baselineSum = 0;
    for (int round = 0; round < rounds; ++round) {
        // Alternating order, so that neither side always meets a warm cache.
        double engine, baseline;
        // Even rounds run the engine first, odd rounds the baseline.
        if (round % 2 == 0) {
            engine = RunEngine(medium, engineTarget, names);
            baseline = RunBaseline(medium, baselineTarget, names);
        } else {
            baseline = RunBaseline(medium, baselineTarget, names);
            engine = RunEngine(medium, engineTarget, names);
        }
        std::printf("round %d: engine %.3f s, baseline %.3f s\n", round + 1, engine, baseline);
        engineBest = std::min(engineBest, engine);
        baselineBest = std::min(baselineBest, baseline);
        engineSum += engine;
        baselineSum += baseline;
    }
    // Above 1 means the engine was slower. The mean ratio is total over total: engine 2.0 and 4.0
    // s against baseline 1.0 and 1.0 s gives best ratio 2.0 but mean ratio 3.0.
    std::printf("%zu files; best engine %.3f s, best baseline %.3f s, ratio %.3f; mean ratio %.3f\n", names.size(),
                engineBest, baselineBest, engineBest / baselineBest, engineSum / baselineSum);
    // EmptyFolder recreates the folders, so these removes delete the now empty ones; the work
    // folder itself stays.
    EmptyFolder(engineTarget);
    EmptyFolder(baselineTarget);
    RemoveDirectoryA(engineTarget.c_str());
    RemoveDirectoryA(baselineTarget.c_str());
    return 0;
}
