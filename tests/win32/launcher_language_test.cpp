// The launcher under a given system language. These tests need the language
// set through the Wine prefix, so scripts/languages runs them once
// per language with the suffix to expect in QUORVEX_LAUNCHER_SUFFIX; in other
// runs they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "configuration.h"
#include "win32/support/launcher_support.h"

using namespace launcher;

namespace {

// The suffix this run must see ("" for a language without a row), or
// false when the tests do not run under a chosen language.
bool ExpectedSuffix(std::string& suffix)
{
    const char* value = std::getenv("QUORVEX_LAUNCHER_SUFFIX");
    if (value == nullptr || *value == '\0')
        return false;
    suffix = std::string(value) == "none" ? "" : value;
    return true;
}

#define REQUIRE_LANGUAGE(suffix)                                                   \
    std::string suffix;                                                            \
    if (!ExpectedSuffix(suffix))                                                   \
        GTEST_SKIP() << "run by scripts/languages with a system language"

constexpr COLORREF kCommon = RGB(200, 0, 0);
constexpr COLORREF kGrey = RGB(90, 90, 90);

// Every language form names its own background (told apart by the window's
// size) and its own item list (told apart by the colour of its item).
struct LanguageForm {
    const char* suffix;  // "" for the plain sections
    int width;
    int height;
    COLORREF colour;
};

const LanguageForm kForms[] = {
    {".deu", 300, 200, RGB(0, 150, 0)},  {".enu", 320, 210, RGB(0, 0, 200)},
    {".cht", 340, 220, RGB(200, 200, 0)}, {".ptg", 360, 230, RGB(0, 200, 200)},
    {".fra", 380, 240, RGB(200, 0, 200)}, {"", 400, 250, RGB(250, 130, 0)},
};

std::string Config()
{
    std::string text = "[ItemsParameter.all]\nItemType=1\nFixedPosition=1\nTextColor=4242\nBKPicture=all.bmp\n"
                       "[Items.all]\nCommon=shared\n"
                       "[Common]\nPictureUp=common.bmp\nxStart=10\nyStart=10\n";
    for (const LanguageForm& form : kForms) {
        const std::string name = form.suffix[0] ? std::string(form.suffix + 1) : "plain";
        // The language layouts leave TextColor to the common section.
        text += std::string("[ItemsParameter") + form.suffix + "]\nBKPicture=" + name + ".bmp\n";
        text += std::string("[Items") + form.suffix + "]\n" + name + "=" + name + "\n";
        text += "[" + name + "]\nPictureUp=" + name + "-item.bmp\nxStart=10\nyStart=60\n";
    }
    return text;
}

const LanguageForm& FormFor(const std::string& suffix)
{
    for (const LanguageForm& form : kForms) {
        if (suffix == form.suffix)
            return form;
    }
    ADD_FAILURE() << "no form for " << suffix;
    return kForms[0];
}

TEST(LauncherLanguage, SuffixOfTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    EXPECT_EQ(LanguageSuffix(), expected) << "language id " << std::hex << GetSystemDefaultLangID();
}

TEST(LauncherLanguage, ConfigurationLayersTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    test::ScratchFolder folder("language");
    test::WriteFileBytes(folder / "setup.inf", Config());
    LauncherLayout layout;
    LoadLayout(folder / "setup.inf", LanguageSuffix(), layout);
    EXPECT_EQ(layout.textColor, 4242u);
    EXPECT_EQ(layout.bkPicture, (expected.empty() ? std::string("plain") : expected.substr(1)) + ".bmp");
    ItemList list = ReadItemList(folder / "setup.inf", LanguageSuffix());
    ASSERT_EQ(list.names.size(), 2u);
    EXPECT_EQ(list.names[0], "Common");
    EXPECT_EQ(list.names[1], expected.empty() ? std::string("plain") : expected.substr(1));
}

TEST(LauncherLanguage, RunningLauncherShowsTheLanguageForm)
{
    REQUIRE_LANGUAGE(expected);
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "all.bmp", 150, 150, kGrey);
    test::WriteSolidBmp(medium / "common.bmp", 30, 30, kCommon);
    for (const LanguageForm& form : kForms) {
        const std::string name = form.suffix[0] ? std::string(form.suffix + 1) : "plain";
        test::WriteSolidBmp(medium / (name + ".bmp"), form.width, form.height, kGrey);
        test::WriteSolidBmp(medium / (name + "-item.bmp"), 30, 30, form.colour);
    }
    medium.WriteConfig(Config());
    test::RunningLauncher launcher(medium);
    HWND window = launcher.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const LanguageForm& form = FormFor(expected);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, form.width);
    EXPECT_EQ(outer.bottom - outer.top, form.height);
    // The common item first, then the language's own.
    EXPECT_TRUE(launcher.WaitForClientPixel(20, 20, kCommon));
    EXPECT_TRUE(launcher.WaitForClientPixel(20, 70, form.colour));
}

}  // namespace
