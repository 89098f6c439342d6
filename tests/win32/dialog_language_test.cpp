// The dialogs and wizard pages the installer creates are the templates of
// its thread's language, with the fallbacks a user of each language expects:
// every classic dialog in the ten dialog languages, the install wizard's
// pages in Chinese and English, the rest of the wizard in English.
#include <gtest/gtest.h>

#include "ui/language_resources.h"
#include "ui/resource_ids.h"
#include "ui/wizard_resources.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// The template of `id` held in exactly `language`, or null.
LPCDLGTEMPLATEA TemplateHeldIn(int id, LANGID language)
{
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceExA(self, RT_DIALOG, MAKEINTRESOURCEA(id), language);
    HGLOBAL loaded = found != nullptr ? LoadResource(self, found) : nullptr;
    return loaded != nullptr ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
}

const int kClassicDialogs[] = {IDD_DESTINATION, IDD_DISK_PROMPT, IDD_PROGRESS, IDD_VERSION_CONFLICT,
                               IDD_REMOVE_CHOICE};
const int kTranslatedPages[] = {IDD_WIZARD_WELCOME, IDD_WIZARD_COMPONENTS, IDD_WIZARD_PROGRAM_FOLDER,
                                IDD_WIZARD_START, IDD_WIZARD_FINISH};
const int kEnglishPages[] = {IDD_REMOVE_WELCOME, IDD_REMOVE_ITEMS, IDD_REMOVE_FINISH};

struct LanguageCase {
    LANGID thread;
    LANGID dialogs;      // the language the classic dialogs come in
    LANGID wizardPages;  // the language of the translated wizard pages
};

const LanguageCase kCases[] = {
    {0x0409, 0x0409, 0x0409},
    {0x0407, 0x0407, 0x0409},
    {0x040C, 0x040C, 0x0409},
    {0x0413, 0x0413, 0x0409},
    {0x0415, 0x0415, 0x0409},
    {0x0411, 0x0411, 0x0409},
    {0x0412, 0x0412, 0x0409},
    {0x0404, 0x0404, 0x0404},
    {0x0804, 0x0804, 0x0804},
    // Every Spanish takes the language-neutral Spanish dialogs.
    {0x040A, 0x000A, 0x0409},
    {0x080A, 0x000A, 0x0409},
    {0x0C0A, 0x000A, 0x0409},
    // A sublanguage without dialogs of its own, where the thread keeps the
    // system's sublanguage (the Windows 95 family): its language's default.
    {0x0807, 0x0407, 0x0409},
    {0x0C07, 0x0407, 0x0409},
    {0x080C, 0x040C, 0x0409},
    {0x0813, 0x0413, 0x0409},
    {0x0C04, 0x0404, 0x0404},
    {0x1404, 0x0404, 0x0404},
    {0x1004, 0x0804, 0x0804},
    // Languages with messages but no dialogs of their own, and one with
    // neither: English.
    {0x0401, 0x0409, 0x0409},
    {0x0416, 0x0409, 0x0409},
    {0x0419, 0x0409, 0x0409},
    {0x040E, 0x0409, 0x0409},
};

TEST(DialogLanguage, EachDialogComesInTheThreadsLanguageOrItsFallback)
{
    for (const LanguageCase& c : kCases) {
        test::ThreadLocaleScope scope(c.thread);
        for (int id : kClassicDialogs) {
            ASSERT_NE(TemplateHeldIn(id, c.dialogs), nullptr) << "dialog " << id << " missing in " << std::hex
                                                              << c.dialogs;
            EXPECT_EQ(DialogTemplate(id), TemplateHeldIn(id, c.dialogs))
                << "dialog " << id << " for thread language " << std::hex << c.thread;
        }
        for (int id : kTranslatedPages) {
            ASSERT_NE(TemplateHeldIn(id, c.wizardPages), nullptr) << "page " << id << " missing in " << std::hex
                                                                  << c.wizardPages;
            EXPECT_EQ(DialogTemplate(id), TemplateHeldIn(id, c.wizardPages))
                << "page " << id << " for thread language " << std::hex << c.thread;
        }
        for (int id : kEnglishPages)
            EXPECT_EQ(DialogTemplate(id), TemplateHeldIn(id, 0x0409)) << "page " << id;
    }
}

TEST(DialogLanguage, AMissingDialogIsNotCreated)
{
    EXPECT_EQ(DialogTemplate(9999), nullptr);
    EXPECT_EQ(ShowDialog(9999, nullptr, nullptr, 0), -1);
    EXPECT_EQ(CreateModelessDialog(9999, nullptr, nullptr, 0), nullptr);
}

}  // namespace
