#include "base/resource_language.h"

namespace quorvex {

namespace {

constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr uint16_t kDefaultSublanguage = 0x400;
constexpr uint16_t kNeutral = 0x0000;
constexpr uint16_t kEnglishUnitedStates = 0x0409;

void AddOnce(ResourceLanguageOrder& order, uint16_t language)
{
    for (uint16_t known : order) {
        if (known == language)
            return;
    }
    order.languages[order.count++] = language;
}

}  // namespace

uint16_t ThreadLanguageFor(uint16_t systemLanguage)
{
    constexpr uint16_t kChinese = 0x04;
    constexpr uint16_t kChinesePrc = 0x0804;
    constexpr uint16_t kSublanguagePrc = 2;
    constexpr uint16_t kSublanguageSingapore = 4;
    const uint16_t primary = static_cast<uint16_t>(systemLanguage & kPrimaryLanguageMask);
    const uint16_t sublanguage = static_cast<uint16_t>(systemLanguage >> 10);
    if (primary == kChinese && (sublanguage == kSublanguagePrc || sublanguage == kSublanguageSingapore))
        return kChinesePrc;
    return static_cast<uint16_t>(primary | kDefaultSublanguage);
}

ResourceLanguageOrder ResourceLanguagesFor(uint16_t language)
{
    const uint16_t primary = static_cast<uint16_t>(language & kPrimaryLanguageMask);
    ResourceLanguageOrder order;
    AddOnce(order, language);
    // 0x0400 is not a language of its own but the platform's "user default".
    if (primary != kNeutral)
        AddOnce(order, ThreadLanguageFor(language));
    AddOnce(order, primary);
    AddOnce(order, kNeutral);
    // The installer's resources are complete in English: the last resort,
    // whatever the platform's user-interface language is.
    AddOnce(order, kEnglishUnitedStates);
    return order;
}

}  // namespace quorvex
