// Resources found by language: the order of the languages tried, the
// string tables of every language the installer ships, and long East Asian
// strings converted to their 8-bit code pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "base/resources.h"
#include "ui/resource_ids.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

HMODULE Self()
{
    return GetModuleHandleA(nullptr);
}

std::string FixtureData(const ResourceBytes& bytes)
{
    return bytes ? std::string(static_cast<const char*>(bytes.data)) : std::string("<none>");
}

TEST(ResourceByLanguage, ExactThenDefaultFormThenNeutralFormThenNeutralThenEnglish)
{
    struct Case {
        int id;
        LANGID wanted;
        const char* content;
        LANGID found;
    };
    const Case cases[] = {
        {900, 0x0407, "de-DE", 0x0407},
        // Spanish of Spain takes the neutral Spanish form.
        {900, 0x040A, "es", 0x000A},
        {900, 0x0C0A, "es", 0x000A},
        // German of Austria and Switzerland: German (Germany).
        {900, 0x0C07, "de-DE", 0x0407},
        {900, 0x0807, "de-DE", 0x0407},
        {900, 0x0411, "neutral", 0x0000},
        // Where the thread keeps the system's sublanguage (the Windows 95
        // family), each language finds its default form.
        {905, 0x0807, "de-DE", 0x0407},
        {905, 0x0C07, "de-DE", 0x0407},
        {905, 0x080C, "fr-FR", 0x040C},
        {905, 0x0C0C, "fr-FR", 0x040C},
        {905, 0x080A, "es-ES", 0x040A},
        {905, 0x2C0A, "es-ES", 0x040A},
        {905, 0x0C0A, "es-ES", 0x040A},
        {905, 0x1004, "zh-CN", 0x0804},
        {905, 0x0C04, "zh-TW", 0x0404},
        {905, 0x1404, "zh-TW", 0x0404},
        {905, 0x0809, "en-US", 0x0409},
        {905, 0x0413, "en-US", 0x0409},
        {905, 0x0000, "en-US", 0x0409},
        // The default form before the neutral form.
        {906, 0x0807, "de-DE", 0x0407},
        {906, 0x0007, "de", 0x0007},
        {906, 0x040C, "en-US", 0x0409},
        {901, 0x0411, "ja-JP", 0x0411},
        {901, 0x0407, "en-US", 0x0409},
        {901, 0x0804, "en-US", 0x0409},
        // Nothing but French: French rather than nothing.
        {902, 0x040C, "fr-FR", 0x040C},
        {902, 0x0407, "fr-FR", 0x040C},
        {902, 0x0409, "fr-FR", 0x040C},
        {904, 0x0409, "<none>", 0},
    };
    for (const Case& c : cases) {
        ResourceBytes bytes = FindResourceByLanguage(Self(), RT_RCDATA, MAKEINTRESOURCEA(c.id), c.wanted);
        EXPECT_EQ(FixtureData(bytes), c.content) << c.id << " in " << std::hex << c.wanted;
        EXPECT_EQ(bytes.language, c.found) << c.id << " in " << std::hex << c.wanted;
    }
}

TEST(ResourceByLanguage, ARefusedResourceGivesWayToTheNextLanguage)
{
    std::vector<LANGID> offered;
    ResourceBytes bytes = FindResourceByLanguage(Self(), RT_RCDATA, MAKEINTRESOURCEA(900), 0x0407,
                                                 [&offered](const ResourceBytes& found) {
                                                     offered.push_back(found.language);
                                                     return found.language != 0x0407;
                                                 });
    EXPECT_EQ(FixtureData(bytes), "neutral");
    EXPECT_EQ(offered, std::vector<LANGID>({0x0407, 0x0000}));
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

TEST(ResourceByLanguage, DialogCreatedFromTheTemplateFound)
{
    struct Case {
        LANGID wanted;
        const wchar_t* caption;
    };
    const Case cases[] = {{0x040A, L"Plantilla en espa\u00f1ol"}, {0x0407, L"English template"}};
    for (const Case& c : cases) {
        ResourceBytes bytes = FindResourceByLanguage(Self(), RT_DIALOG, MAKEINTRESOURCEA(903), c.wanted);
        ASSERT_TRUE(bytes);
        HWND dialog =
            CreateDialogIndirectParamA(Self(), static_cast<LPCDLGTEMPLATEA>(bytes.data), nullptr, QuietDialog, 0);
        ASSERT_NE(dialog, nullptr);
        wchar_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        EXPECT_EQ(std::wstring(caption), c.caption) << std::hex << c.wanted;
        DestroyWindow(dialog);
    }
}

TEST(ResourceText, AStringMissingFromItsLanguageBlockComesInEnglish)
{
    EXPECT_EQ(LoadResourceText(Self(), 913, 0x0407, 1252).str(), "Deutsch 913");
    EXPECT_EQ(LoadResourceText(Self(), 912, 0x0407, 1252).str(), "only in English");
    EXPECT_EQ(LoadResourceText(Self(), 913, 0x0411, 1252).str(), "English 913");
    EXPECT_TRUE(LoadResourceText(Self(), 914, 0x0407, 1252).IsEmpty());
}

std::wstring Repeated(const wchar_t* unit, size_t length)
{
    std::wstring text;
    while (text.size() < length)
        text += unit;
    return text.substr(0, length);
}

std::wstring Widened(const Text& text, UINT codePage)
{
    int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.c_str(), static_cast<int>(text.Length()),
                                     nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, 0, text.c_str(), static_cast<int>(text.Length()), &wide[0], length);
    return wide;
}

TEST(ResourceText, LongEastAsianStringsKeepEveryCharacterInTheirCodePage)
{
    struct Case {
        UINT id;
        LANGID language;
        UINT codePage;
        std::wstring expected;
    };
    const std::wstring japanese = Repeated(L"\u65e5\u672c\u8a9e\u306e\u9577\u3044\u6587\u5b57\u5217", 300);
    const std::wstring chinese = Repeated(L"\u7b80\u4f53\u4e2d\u6587\u7684\u957f\u5b57\u7b26\u4e32", 255);
    const Case cases[] = {
        {920, 0x0411, 932, japanese.substr(0, 255)},
        // Longer than a string may be: cut at 255 characters, not bytes.
        {921, 0x0411, 932, japanese.substr(0, 255)},
        {920, 0x0804, 936, chinese},
    };
    for (const Case& c : cases) {
        Text text = LoadResourceText(Self(), c.id, c.language, c.codePage);
        EXPECT_EQ(text.Length(), 510u) << c.id << " in " << c.codePage;
        EXPECT_TRUE(Widened(text, c.codePage) == c.expected) << c.id << " in " << c.codePage;
    }
}

// The conversions of a printf format ("%s", "%ldK", ...), in order.
std::vector<std::wstring> Conversions(const std::wstring& format)
{
    std::vector<std::wstring> found;
    for (size_t at = format.find(L'%'); at != std::wstring::npos; at = format.find(L'%', at + 1)) {
        size_t end = at + 1;
        while (end < format.size() && wcschr(L"-+ #0123456789.lh", format[end]) != nullptr)
            ++end;
        found.push_back(format.substr(at, end + 1 - at));
        at = end;
    }
    return found;
}

// The text of string `id` in exactly `language` (no other language in its
// place), or "" when that language lacks it.
std::wstring StringIn(UINT id, LANGID language)
{
    HRSRC block = FindResourceExA(Self(), RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language);
    if (block == nullptr)
        return std::wstring();
    auto entry = static_cast<const WCHAR*>(LockResource(LoadResource(Self(), block)));
    for (UINT skip = id % 16; skip > 0; --skip)
        entry += 1 + *entry;
    return std::wstring(entry + 1, *entry);
}

TEST(StringTables, EveryLanguageHoldsEveryStringWithTheEnglishConversions)
{
    const LANGID languages[] = {0x0401, 0x0404, 0x0407, 0x040A, 0x040C, 0x0411, 0x0412,
                                0x0413, 0x0415, 0x0416, 0x0419, 0x0804};
    // Strings 44 on are English where no translation is sure yet.
    const UINT lastTranslated = 43;
    for (UINT id = 1; id <= IDS_RECORD_NOT_OURS; ++id) {
        const std::wstring english = StringIn(id, 0x0409);
        ASSERT_FALSE(english.empty()) << "string " << id;
        EXPECT_LE(english.size(), 255u) << "string " << id;
        for (LANGID language : languages) {
            const std::wstring text = StringIn(id, language);
            EXPECT_FALSE(text.empty()) << "string " << id << " in " << std::hex << language;
            EXPECT_LE(text.size(), 255u) << "string " << id << " in " << std::hex << language;
            EXPECT_EQ(Conversions(text), Conversions(english)) << "string " << id << " in " << std::hex << language;
            if (id <= lastTranslated) {
                EXPECT_NE(text, english) << "string " << id << " in " << std::hex << language << " is not translated";
            }
        }
    }
}

TEST(StringTables, EachLanguageConvertsToItsOwnCodePageWithoutLoss)
{
    struct Case {
        LANGID language;
        UINT codePage;
    };
    const Case cases[] = {{0x0401, 1256}, {0x0404, 950}, {0x0407, 1252}, {0x040A, 1252}, {0x040C, 1252},
                          {0x0411, 932},  {0x0412, 949}, {0x0413, 1252}, {0x0415, 1250}, {0x0416, 1252},
                          {0x0419, 1251}, {0x0804, 936}, {0x0409, 1252}};
    for (const Case& c : cases) {
        for (UINT id = 1; id <= IDS_RECORD_NOT_OURS; ++id) {
            Text text = LoadResourceText(Self(), id, c.language, c.codePage);
            EXPECT_TRUE(Widened(text, c.codePage) == StringIn(id, c.language))
                << "string " << id << " in " << std::hex << c.language;
        }
    }
}

// The messages and dialogs of the installer where the thread's locale is
// the system's own (the Windows 95 family, where start-up cannot set it):
// each sublanguage gets what its language's default sublanguage has. A
// thread set to that locale stands for such a system; the texts are looked
// up for the thread's language as every message of the installer is (in
// the system's code page, which the test sets).
TEST(ResourceText, ASublanguageWithoutTextsOfItsOwnTakesItsLanguagesDefault)
{
    struct Case {
        LANGID thread;
        LANGID strings;  // the language of the installer's string tables used
        LANGID dialogs;  // the language of the classic dialogs used
        UINT codePage;   // the system's
    };
    const Case cases[] = {
        {0x0807, 0x0407, 0x0407, 1252}, {0x0C07, 0x0407, 0x0407, 1252}, {0x1407, 0x0407, 0x0407, 1252},
        {0x080C, 0x040C, 0x040C, 1252}, {0x0C0C, 0x040C, 0x040C, 1252}, {0x100C, 0x040C, 0x040C, 1252},
        // Latin-American Spanish: Spanish messages, the neutral Spanish
        // dialogs.
        {0x080A, 0x040A, 0x000A, 1252}, {0x2C0A, 0x040A, 0x000A, 1252}, {0x240A, 0x040A, 0x000A, 1252},
        {0x0816, 0x0416, 0x0409, 1252}, {0x1004, 0x0804, 0x0804, 936},  {0x0C04, 0x0404, 0x0404, 950},
        {0x0809, 0x0409, 0x0409, 1252}, {0x0C01, 0x0401, 0x0409, 1256}, {0x040E, 0x0409, 0x0409, 1250},
    };
    const UINT ids[] = {IDS_NOT_ENOUGH_SPACE, IDS_FOLDER_NOT_CREATED, IDS_TITLE_SETUP};
    for (const Case& c : cases) {
        test::ThreadLocaleScope scope(c.thread);
        for (UINT id : ids) {
            const std::wstring expected = StringIn(id, c.strings);
            ASSERT_FALSE(expected.empty()) << "string " << id << " in " << std::hex << c.strings;
            Text text = LoadResourceText(Self(), id, ThreadResourceLanguage(), c.codePage);
            EXPECT_TRUE(Widened(text, c.codePage) == expected)
                << "string " << id << " for thread language " << std::hex << c.thread;
        }
        ResourceBytes dialog = FindResourceByLanguage(Self(), RT_DIALOG, MAKEINTRESOURCEA(IDD_DESTINATION),
                                                      ThreadResourceLanguage());
        EXPECT_EQ(dialog.language, c.dialogs) << "dialog 2 for thread language " << std::hex << c.thread;
    }
}

}  // namespace
