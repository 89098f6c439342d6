/*
 * Checks the script-reading layer. ReadScriptLine splits text at carriage returns and
 * ParseSectionHeader recognises headers. SectionReader walks a section's lines, follows "*include"
 * lines into other sections or files, and hands each line to a callback together with the
 * ScriptText it came from. Included files come through a ScriptTextSource, here the in-memory
 * MemoryFiles. SectionExists, the ScriptText section index and the reader are compared with
 * FreshScan, a scan from the start of the text. kMaxIncludeDepth and the kMaxIncludedLines budget
 * bound include chains, and LanguageSuffixFor maps language ids to suffixes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/language_table.h"
#include "native/fresh_scan.h"
#include "script/script_text.h"
#include "script/section_reader.h"

using namespace quorvex;

namespace {

// Reads lines until the cursor is none; the 100-line cap stops a failing test from looping forever
// if the cursor never ends.
std::vector<std::string> RawLines(std::string_view text)
{
    std::vector<std::string> lines;
    ScriptCursor cursor(text);
    while (!cursor.IsNone() && lines.size() < 100)
        lines.emplace_back(ReadScriptLine(cursor));
    return lines;
}

struct LineCase {
    std::string text;
    std::vector<std::string> lines;
};

class ReadScriptLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(ReadScriptLineTable, SplitsAtCarriageReturns)
{
    EXPECT_EQ(RawLines(GetParam().text), GetParam().lines);
}

// Only "\r" ends a line, and a single "\n" right after it belongs to that line end. Text that ends
// in a line end yields one more empty line, and empty text yields one empty line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadScriptLineTable,
    testing::Values(LineCase{"a\r\nb", {"a", "b"}},
                    LineCase{"a\rb", {"a", "b"}},
                    LineCase{"a\n\nb", {"a\n\nb"}},          // line feeds alone end nothing
                    LineCase{"a\r\n\nb", {"a", "\nb"}},      // only one line feed belongs to the end
                    LineCase{"a\r\r\nb", {"a", "", "b"}},
                    LineCase{"a\r\n", {"a", ""}},
                    LineCase{"", {""}},
                    LineCase{"\r\n\r\n", {"", "", ""}}));

// Once the last line is read the cursor is none, and further reads return empty text; a
// default-constructed cursor is none from the start.
TEST(ReadScriptLine, CursorBecomesNoneAfterTheLastLine)
{
    ScriptCursor cursor(std::string_view("x\r\ny"));
    EXPECT_EQ(ReadScriptLine(cursor), "x");
    EXPECT_FALSE(cursor.IsNone());
    EXPECT_EQ(ReadScriptLine(cursor), "y");
    EXPECT_TRUE(cursor.IsNone());
    EXPECT_EQ(ReadScriptLine(cursor), "");
    EXPECT_TRUE(ScriptCursor().IsNone());
}

// A line, whether it is a header, and the name expected when it is.
struct HeaderCase {
    const char* line;  // already trimmed, as the reader hands it over
    bool header;
    const char* name;
};

class HeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTable, RecognisesHeaders)
{
    std::string_view name;
    bool header = ParseSectionHeader(GetParam().line, name);
    EXPECT_EQ(header, GetParam().header);
    if (header)
        EXPECT_EQ(name, GetParam().name);
}

// A ';' and everything after it are cut off first. What remains must start with '[' and end with
// ']', and the text between them, trimmed, is the name. That is why "[a;b]" fails and
// "[SetupApps];comment]" passes, while "[]" is a header with an empty name.
INSTANTIATE_TEST_SUITE_P(Headers, HeaderTable,
                         testing::Values(HeaderCase{"[SETUPAPPS]", true, "SETUPAPPS"},
                                         HeaderCase{"[ SetupApps ]", true, "SetupApps"},
                                         HeaderCase{"[SetupApps] ; comment", true, "SetupApps"},
                                         HeaderCase{"[SetupApps];comment]", true, "SetupApps"},
                                         HeaderCase{"[a;b]", false, ""},  // the comment cuts the bracket off
                                         HeaderCase{"[]", true, ""},
                                         HeaderCase{"x[a]", false, ""},
                                         HeaderCase{"[a", false, ""},
                                         HeaderCase{"]", false, ""},
                                         HeaderCase{"[", false, ""},
                                         HeaderCase{"1=[a]", false, ""}));

// Files of the script folder, in memory.
class MemoryFiles : public ScriptTextSource {
public:
    void Add(const std::string& path, std::string content) { contents_[path] = std::move(content); }
    // Hands back the same ScriptText for a path already opened and null for an unknown path, and
    // counts every call, including the cached ones.
    const ScriptText* Open(const Text& path) override
    {
        ++opens;
        auto known = texts_.find(path.str());
        if (known != texts_.end())
            return known->second.get();
        auto content = contents_.find(path.str());
        if (content == contents_.end())
            return nullptr;
        // The ScriptText is owned by texts_ through a unique_ptr, so the pointer stays valid for
        // as long as MemoryFiles lives.
        return (texts_[path.str()] = std::make_unique<ScriptText>(content->second)).get();
    }
    int opens = 0;

private:
    std::map<std::string, std::string> contents_;
    std::map<std::string, std::unique_ptr<ScriptText>> texts_;
};

// Collects what the handler receives. The script folder is C:\media and the suffix defaults to
// .enu. itemSection turns off localized forms for file includes, and localized chooses
// ReadLocalizedSection over ReadSection.
std::vector<std::string> ReadLines(const std::string& text, const char* section, bool localized,
                                   MemoryFiles* files = nullptr, const char* suffix = ".enu",
                                   bool itemSection = false)
{
    SectionReadOptions options;
    options.scriptFolder = "C:\\media";
    options.languageSuffix = suffix;
    options.files = files;
    options.localizedFileIncludes = !itemSection;
    std::vector<std::string> lines;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) { lines.emplace_back(line); });
    ScriptText script(text);
    if (localized)
        reader.ReadLocalizedSection(script, section);
    else
        reader.ReadSection(script, section);
    return lines;
}

// A description, the script text, the section to read, whether it is read localized, and the lines
// expected.
struct SectionCase {
    const char* about;
    std::string text;
    const char* section;
    bool localized;
    std::vector<std::string> lines;
};

class SectionTable : public testing::TestWithParam<SectionCase> {};

TEST_P(SectionTable, ReadsTheLinesOfTheSection)
{
    const SectionCase& c = GetParam();
    EXPECT_EQ(ReadLines(c.text, c.section, c.localized), c.lines) << c.about;
}

// Lines are trimmed, and comments and blank lines are skipped. Names match without regard to case,
// and every occurrence is read in file order, but nothing after an [End] header. "\n" alone ends
// no line, and a NUL ends the text. An include of a section in the same text reads all its
// occurrences. A section already being read is skipped, while a repeated include is read again. A
// localized read gives the .all form first, then the suffix form if there is one, otherwise the
// plain form.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTable,
    testing::Values(
        SectionCase{"trimmed, comments and empty lines skipped",
                    "[A]\r\n  one = 1 \r\n; note\r\n\r\n\ttwo\r\n[B]\r\nthree", "A", false, {"one = 1", "two"}},
        SectionCase{"names without regard to case", "[a]\r\nx\r\n", "A", false, {"x"}},
        SectionCase{"repeated sections in file order", "[A]\r\n1\r\n[B]\r\n2\r\n[a]\r\n3", "A", false, {"1", "3"}},
        SectionCase{"nothing after [End]", "[A]\r\n1\r\n[end]\r\n2\r\n[A]\r\n3", "A", false, {"1"}},
        SectionCase{"[End] with blanks and a comment", "[A]\r\n1\r\n[ End ] ; stop\r\n2", "A", false, {"1"}},
        SectionCase{"line feeds alone make one line", "[A]\n1\n2", "A", false, {}},
        SectionCase{"last line without line end", "[A]\r\nlast", "A", false, {"last"}},
        SectionCase{"a header with nothing after it", "[A]", "A", false, {}},
        SectionCase{"NUL ends the text", std::string("[A]\r\n1\r\n\0002\r\n", 10), "A", false, {"1"}},
        SectionCase{"include of the same text",
                    "[A]\r\n1\r\n*include=C\r\n2\r\n[C]\r\nc1\r\nc2", "A", false, {"1", "c1", "c2", "2"}},
        SectionCase{"include key without regard to case, blanks around it",
                    "[A]\r\n*INCLUDE = C\r\n[C]\r\nc", "A", false, {"c"}},
        SectionCase{"include reads every occurrence", "[C]\r\nc1\r\n[A]\r\n*include=C\r\n[C]\r\nc2", "A", false,
                    {"c1", "c2"}},
        SectionCase{"include of a section after [End] reads nothing",
                    "[A]\r\n1\r\n*include=C\r\n[End]\r\n[C]\r\nc", "A", false, {"1"}},
        SectionCase{"a section including itself is read once",
                    "[A]\r\n1\r\n*include=A\r\n2", "A", false, {"1", "2"}},
        SectionCase{"sections including each other", "[A]\r\na\r\n*include=B\r\n[B]\r\nb\r\n*include=A", "A",
                    false, {"a", "b"}},
        SectionCase{"the same section included twice is read twice",
                    "[A]\r\n*include=C\r\n*include=C\r\n[C]\r\nc", "A", false, {"c", "c"}},
        SectionCase{"localized: .all first, then the suffix form replaces the plain one",
                    "[Disks]\r\nplain\r\n[Disks.enu]\r\nenglish\r\n[Disks.all]\r\nall", "Disks", true,
                    {"all", "english"}},
        SectionCase{"localized: without a suffix form the plain section",
                    "[Disks]\r\nplain\r\n[Disks.deu]\r\ngerman\r\n[Disks.all]\r\nall", "Disks", true,
                    {"all", "plain"}},
        SectionCase{"localized: a suffix form after [End] does not count",
                    "[Disks]\r\nplain\r\n[End]\r\n[Disks.enu]\r\nenglish", "Disks", true, {"plain"}},
        SectionCase{"unbalanced quotes and brackets are ordinary lines",
                    "[A]\r\n\"x=\r\n[y\r\nz]\r\n[A\r\n", "A", false, {"\"x=", "[y", "z]", "[A"}}));

// "*include=Section,file" opens the file under scriptFolder and reads the section localized: the
// .all form, then the .enu form for the .enu suffix, or the plain form for .deu, which has no form
// of its own. A blank after the comma is trimmed.
TEST(SectionReader, IncludeOfAnotherFileReadsItsLocalizedForms)
{
    MemoryFiles files;
    files.Add("C:\\media\\extra.inf", "[Common.all]\r\nall\r\n[Common]\r\nplain\r\n[Common.enu]\r\nenglish");
    EXPECT_EQ(ReadLines("[A]\r\n1\r\n*include=Common,extra.inf\r\n2", "A", false, &files),
              (std::vector<std::string>{"1", "all", "english", "2"}));
    EXPECT_EQ(ReadLines("[A]\r\n*include=Common, extra.inf\r\n", "A", false, &files, ".deu"),
              (std::vector<std::string>{"all", "plain"}));
}

// With itemSection, localizedFileIncludes is false, so only the plain Common section is read from
// the file.
TEST(SectionReader, ItemSectionIncludesReadOnlyThePlainForm)
{
    MemoryFiles files;
    files.Add("C:\\media\\extra.inf", "[Common.all]\r\nall\r\n[Common]\r\nplain\r\n[Common.enu]\r\nenglish");
    EXPECT_EQ(ReadLines("[A]\r\n*include=Common,extra.inf", "A", false, &files, ".enu", true),
              (std::vector<std::string>{"plain"}));
}

// The [End] in x.inf stops only that file's reading; c2 is lost, but the including section goes on
// with "2".
TEST(SectionReader, EndInAnIncludedFileEndsOnlyThatReading)
{
    MemoryFiles files;
    files.Add("C:\\media\\x.inf", "[C]\r\nc1\r\n[End]\r\n[C]\r\nc2");
    EXPECT_EQ(ReadLines("[A]\r\n1\r\n*include=C,x.inf\r\n2", "A", false, &files),
              (std::vector<std::string>{"1", "c1", "2"}));
}

// An unknown file, or no source at all, makes the include add nothing, and the include line itself
// is not handed to the handler.
TEST(SectionReader, MissingFileAddsNothing)
{
    MemoryFiles files;
    EXPECT_EQ(ReadLines("[A]\r\n1\r\n*include=C,absent.inf\r\n2", "A", false, &files),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ReadLines("[A]\r\n1\r\n*include=C,x.inf\r\n2", "A", false, nullptr),
              (std::vector<std::string>{"1", "2"}));
}

// a.inf includes b.inf, which includes a.inf again. That second visit to section C of a.inf is
// seen as already being read, so each file adds one line and reading goes on with "end".
TEST(SectionReader, FilesIncludingThemselvesStop)
{
    MemoryFiles files;
    files.Add("C:\\media\\a.inf", "[C]\r\na\r\n*include=C,b.inf");
    files.Add("C:\\media\\b.inf", "[C]\r\nb\r\n*include=C,a.inf");
    std::vector<std::string> lines = ReadLines("[A]\r\n*include=C,a.inf\r\nend", "A", false, &files);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "end"}));
}

TEST(SectionReader, IncludeChainsStopAtTheDepthLimit)
{
    // S0 includes S1 includes S2 ...; each adds its own number first. Names
    // differ, so only the depth limit stops the chain.
    std::string text;
    // Builds kMaxIncludeDepth + 5 chained sections. Only the start section and kMaxIncludeDepth
    // nested levels are read, kMaxIncludeDepth + 1 lines in all, and the include at the limit is
    // dropped.
    const int sections = kMaxIncludeDepth + 5;
    for (int i = 0; i < sections; ++i)
        text += "[S" + std::to_string(i) + "]\r\n" + std::to_string(i) + "\r\n*include=S" + std::to_string(i + 1) +
                "\r\n";
    std::vector<std::string> expected;
    for (int i = 0; i <= kMaxIncludeDepth; ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(ReadLines(text, "S0", false), expected);
}

TEST(SectionReader, IncludedFileIsOpenedThroughTheSourceEachTime)
{
    MemoryFiles files;
    files.Add("C:\\media\\x.inf", "[C]\r\nc");
    // Two include lines lead to two Open calls, and MemoryFiles returns the same ScriptText the
    // second time.
    ReadLines("[A]\r\n*include=C,x.inf\r\n*include=C,x.inf", "A", false, &files);
    EXPECT_EQ(files.opens, 2);  // the source caches; the reader asks every time
}

TEST(SectionReader, IncludeLinesGoToTheHandlerWhenNotFollowed)
{
    SectionReadOptions options;
    // With followIncludes off, "*include" lines reach the handler as ordinary lines and the [More]
    // section is never read; the other options keep their defaults.
    options.followIncludes = false;
    std::vector<std::string> lines;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) { lines.emplace_back(line); });
    ScriptText script("[App]\r\n*include=more.inf\r\nCaption=x\r\n[More]\r\ny");
    reader.ReadSection(script, "App");
    EXPECT_EQ(lines, (std::vector<std::string>{"*include=more.inf", "Caption=x"}));
}

TEST(SectionReader, HandlerSeesTheTextTheLineStandsIn)
{
    MemoryFiles files;
    files.Add("C:\\media\\x.inf", "[C]\r\nc\r\n[Z]\r\nz");
    SectionReadOptions options;
    options.scriptFolder = "C:\\media";
    options.files = &files;
    std::vector<bool> hasZ;
    // The second handler argument is the text that holds the line: "a" comes from the main script,
    // which has no [Z], and "c" from x.inf, which does.
    SectionReader reader(options, [&](std::string_view, const ScriptText& text) { hasZ.push_back(text.HasSection("Z")); });
    ScriptText script("[A]\r\na\r\n*include=C,x.inf");
    reader.ReadSection(script, "A");
    EXPECT_EQ(hasZ, (std::vector<bool>{false, true}));
}

struct ExistsCase {
    const char* text;
    const char* name;
    bool exists;
};

class SectionExistsTable : public testing::TestWithParam<ExistsCase> {};

// SectionExists works on raw text and HasSection on ScriptText's index, and both must give the
// row's answer.
TEST_P(SectionExistsTable, AnswersLikeAScanFromTheBeginning)
{
    const ExistsCase& c = GetParam();
    EXPECT_EQ(SectionExists(c.text, c.name), c.exists) << c.text;
    EXPECT_EQ(ScriptText(c.text).HasSection(c.name), c.exists) << c.text;
}

// Names match without regard to case, and blanks and a comment may surround the header. A header
// after [End], a commented-out header, and [End] itself do not count. "a\n[Disks]" is a single
// line, because "\n" alone ends nothing.
INSTANTIATE_TEST_SUITE_P(Exists, SectionExistsTable,
                         testing::Values(ExistsCase{"[Disks.enu]\r\n", "disks.ENU", true},
                                         ExistsCase{"x\r\n [ Disks ] ;c\r\n", "Disks", true},
                                         ExistsCase{"[End]\r\n[Disks]", "Disks", false},
                                         ExistsCase{"; [Disks]\r\n", "Disks", false},
                                         ExistsCase{"[Disks]\n", "Disks", true},
                                         ExistsCase{"a\n[Disks]", "Disks", false},  // one line "a\n[Disks]"
                                         ExistsCase{"", "Disks", false},
                                         ExistsCase{"[End]", "End", false}));

// For each text and name, the bodies from Occurrences (null when there are none) are split with
// ForEachSectionLine and must equal FreshScan. The texts mix lone CR and LF, unclosed and repeated
// headers, and [End] in other cases and with blanks.
TEST(ScriptText, IndexReadsLikeAFreshScan)
{
    const char* texts[] = {
        "[A]\r\n1\r\n[B]\r\n2\r\n[a]\r\n3\r\n[End]\r\n[A]\r\n4",
        "  [A] ;x\r\n\r\n 1 \r\n;c\r\n[ b ]\n2\r\n[A]",
        "junk\r\n[A]\r[B]\r\n\r\n[A]\n\r\nx\r\n[A",
        "[A]\r\n[A]\r\n[A]\r\na\r\n",
        "\r\n\r\n",
        "[End]",
        "[A]\r\nx\r\n[ENd ]",
    };
    for (const char* text : texts) {
        ScriptText script(text);
        for (const char* name : {"A", "B", "End", "C"}) {
            std::vector<std::string> indexed;
            if (const auto* bodies = script.Occurrences(name)) {
                for (std::string_view body : *bodies)
                    ForEachSectionLine(body, [&](std::string_view line) { indexed.emplace_back(line); });
            }
            EXPECT_EQ(indexed, FreshScan(text, name)) << text << " / " << name;
        }
    }
}

TEST(ScriptText, SurvivesJunk)
{
    std::string junk;
    // 5000 bytes from a multiplicative sequence, giving arbitrary byte values including NUL and
    // brackets.
    for (int i = 0; i < 5000; ++i)
        junk.push_back(static_cast<char>((i * 7919) % 256));
    std::string huge(1 << 20, 'x');  // one line of a megabyte
    huge = "[A]\r\n" + huge;
    for (const std::string& text : {junk, huge, std::string("[[[[]]]]\r\n\"\"\"=,,,\r\n[A]\r\nx=\"y")})
        EXPECT_EQ(ReadLines(text, "A", false), FreshScan(text, "A"));
    // The megabyte of 'x' after [A] must come through as one line, uncut.
    EXPECT_EQ(ReadLines(huge, "A", false).size(), 1u);
}

struct LanguageCase {
    uint16_t id;
    const char* suffix;
};

class LanguageTable : public testing::TestWithParam<LanguageCase> {};

// Ids without a matching row, such as 0x7C04, 0x040D, 0x0000 and 0xFFFF, give an empty suffix.
// Several ids share a suffix, as 0x0C04, 0x0404 and 0x1404 do with .cht.
TEST_P(LanguageTable, GivesTheSuffixOfTheFirstMatchingRow)
{
    EXPECT_EQ(LanguageSuffixFor(GetParam().id), GetParam().suffix) << std::hex << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTable,
                         testing::Values(LanguageCase{0x0409, ".enu"}, LanguageCase{0x0809, ".enu"},
                                         LanguageCase{0x0416, ".bra"}, LanguageCase{0x0816, ".ptg"},
                                         LanguageCase{0x0C04, ".cht"}, LanguageCase{0x0404, ".cht"},
                                         LanguageCase{0x1404, ".cht"}, LanguageCase{0x0804, ".chs"},
                                         LanguageCase{0x1004, ".chs"}, LanguageCase{0x7C04, ""},
                                         LanguageCase{0x0004, ""}, LanguageCase{0x041A, ".srb"},
                                         LanguageCase{0x0C1A, ".srb"}, LanguageCase{0x040D, ""},
                                         LanguageCase{0x0407, ".deu"}, LanguageCase{0x0C0A, ".esp"},
                                         LanguageCase{0x0401, ".ara"}, LanguageCase{0x0422, ".urk"},
                                         LanguageCase{0x043F, ".kzk"}, LanguageCase{0x0000, ""},
                                         LanguageCase{0xFFFF, ""}));

}  // namespace

namespace {

// The chain is deep enough that the depth limit never stops it, so only kMaxIncludedLines bounds
// the reading. The budget counts include lines as well as plain ones, so with one plain line per
// ten include lines, about a budget divided by eleven lines reach the handler.
TEST(SectionReader, MultiplyingIncludesStopAtTheLineBudget)
{
    // Each level includes the next one ten times: 10^16 lines if followed.
    std::string text;
    for (int i = 0; i < kMaxIncludeDepth; ++i) {
        text += "[S" + std::to_string(i) + "]\r\nline\r\n";
        for (int k = 0; k < 10; ++k)
            text += "*include=S" + std::to_string(i + 1) + "\r\n";
    }
    size_t lines = 0;
    SectionReadOptions options;
    SectionReader reader(options, [&](std::string_view, const ScriptText&) { ++lines; });
    ScriptText script(text);
    reader.ReadSection(script, "S0");
    // Every included section has one plain line per ten include lines.
    EXPECT_GE(lines, kMaxIncludedLines / 11 - 100);
    EXPECT_LE(lines, kMaxIncludedLines / 11 + 100);
    // A new reading has its own budget.
    lines = 0;
    // The expected 111 lines need S15 to exist and S16 not to. This is far under the budget, so
    // the second reading starts with a fresh count.
    reader.ReadSection(script, "S13");
    EXPECT_EQ(lines, 1u + 10u + 10u * 10u);  // S13, ten S14, a hundred S15 lines
}

}  // namespace

namespace {

// What the reader tells about each "*include" line, and that telling
// changes nothing of what it reads.
TEST(SectionReader, TellsWhatBecameOfEachInclude)
{
    MemoryFiles files;
    // [Common] has one line; [Loop] includes itself from the same file.
    files.Add("C:\\media\\extra.inf", "[Common]\r\nc\r\n[Loop]\r\n*include=Loop,extra.inf");
    const std::string text =
        "[A]\r\n"
        "*include=B\r\n"             // read
        "*include=Nowhere\r\n"       // no such section in this text
        "*include=A\r\n"             // the section being read
        "*include=Common,extra.inf\r\n"  // read from the file
        "*include=Common,none.inf\r\n"   // no such file
        "*include=Other,extra.inf\r\n"   // the file lacks the section
        "*include=Loop,extra.inf\r\n"    // read; inside it, itself again
        "[B]\r\nb\r\n";
    struct Told {
        std::string line;
        IncludeOutcome outcome;
        bool withFile;
    };
    std::vector<Told> told;
    SectionReadOptions options;
    options.scriptFolder = "C:\\media";
    options.files = &files;
    options.localizedFileIncludes = false;
    // Besides the outcome, the callback gets the text holding the line and the ScriptText of the
    // included file. That file is null for includes within the same text and when the file is
    // missing.
    options.onInclude = [&](const ScriptText&, std::string_view line, IncludeOutcome outcome, const ScriptText* file) {
        told.push_back(Told{std::string(line), outcome, file != nullptr});
    };
    std::vector<std::string> lines;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) { lines.emplace_back(line); });
    ScriptText script(text);
    reader.ReadSection(script, "A");

    // Only B and Common contribute lines; A, the missing sections and the missing file add none,
    // and Loop has no lines of its own.
    EXPECT_EQ(lines, (std::vector<std::string>{"b", "c"}));
    // An outcome is told once its include has been handled, so the inner Loop line, found to be
    // recursive while the outer one is still being read, comes before the outer line's kRead.
    const std::vector<std::pair<std::string, IncludeOutcome>> expected = {
        {"*include=B", IncludeOutcome::kRead},
        {"*include=Nowhere", IncludeOutcome::kSectionMissing},
        {"*include=A", IncludeOutcome::kRecursive},
        {"*include=Common,extra.inf", IncludeOutcome::kRead},
        {"*include=Common,none.inf", IncludeOutcome::kFileMissing},
        {"*include=Other,extra.inf", IncludeOutcome::kSectionMissing},
        {"*include=Loop,extra.inf", IncludeOutcome::kRecursive},  // the inner line, told first
        {"*include=Loop,extra.inf", IncludeOutcome::kRead},
    };
    ASSERT_EQ(told.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(told[i].line, expected[i].first) << i;
        EXPECT_EQ(told[i].outcome, expected[i].second) << told[i].line;
    }
    // The file argument is set for the include read from extra.inf, and null for the missing file.
    EXPECT_TRUE(told[3].withFile);
    EXPECT_FALSE(told[4].withFile);
    EXPECT_FALSE(told[0].withFile);  // the same text
}

}  // namespace
