// Loading cost of large setup scripts: the text is indexed once, then the
// item list and every item's own sections are read from the index, as the
// loader does. The time per item must not grow with the number of items.
#include <benchmark/benchmark.h>

#include <string>

#include "ops/file_entry.h"
#include "script/item_declaration.h"
#include "script/script_text.h"
#include "script/section_reader.h"

using namespace quorvex;

namespace {

// A script of `items` items, each with an item section, a file section of
// ten lines and a shortcut section, the item sections interleaved with the
// tables as real scripts have them; the file sections also include a shared
// section.
std::string GenerateScript(int items)
{
    std::string text = "[App]\r\nAppName=Pen,10\r\nDefPMGroup=Pen\r\n[Disks]\r\n1=Disk 1\r\n"
                       "[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n0=.\r\n1=#\\System\r\n[Shared]\r\nshared.dll,1-1:shared.dl_,1:shared.dll,N,Y,0\r\n"
                       "[SetupApps]\r\n";
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        text += "Item " + n + "=" + n + ",Item" + n + ",Files" + n + ",Links" + n + "\r\n";
    }
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        text += "[Item" + n + "]\r\nDefInstall=Y\r\nSpaceNeeded=120\r\n; comment\r\n";
        text += "[Files" + n + "]\r\n";
        for (int f = 0; f < 10; ++f) {
            std::string name = "file" + n + "_" + std::to_string(f);
            text += name + ".dll," + "1-1:" + name + ".dl_,0:" + name + ".dll,N,Y,0\r\n";
        }
        text += "*include=Shared\r\n";
        text += "[Links" + n + "]\r\nItem " + n + ",file" + n + "_0.dll\r\n";
    }
    text += "[End]\r\n";
    return text;
}

void LoadGeneratedScript(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    const std::string script = GenerateScript(items);
    size_t fileEntries = 0;
    for (auto _ : state) {
        ScriptText text(script);
        SectionReadOptions options;
        options.languageSuffix = ".enu";
        fileEntries = 0;
        size_t keys = 0;
        SectionReader itemReader(options, [&](std::string_view line, const ScriptText&) { ++keys; });
        SectionReader fileReader(options, [&](std::string_view line, const ScriptText&) {
            FileEntry entry = ParseFileLine(line);
            benchmark::DoNotOptimize(entry);
            ++fileEntries;
        });
        SectionReader list(options, [&](std::string_view line, const ScriptText& in) {
            ItemDeclaration declaration = ParseItemDeclaration(line);
            itemReader.ReadSection(in, declaration.itemSection.view());
            fileReader.ReadSection(in, declaration.fileSection.view());
            itemReader.ReadSection(in, declaration.removeOnlyFileSection.view());
            itemReader.ReadSection(in, declaration.shortcutSection.view());
            itemReader.ReadSection(in, declaration.iniSection.view());
            itemReader.ReadSection(in, declaration.reservedFileSection.view());
            itemReader.ReadSection(in, declaration.registrySectionA.view());
            itemReader.ReadSection(in, declaration.registrySectionB.view());
        });
        list.ReadLocalizedSection(text, "SetupApps");
        benchmark::DoNotOptimize(keys);
    }
    if (fileEntries != static_cast<size_t>(items) * 11)
        state.SkipWithError("not every file line was read");
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["script_bytes"] = static_cast<double>(script.size());
}

BENCHMARK(LoadGeneratedScript)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
