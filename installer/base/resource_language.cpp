#include "base/resource_language.h"

namespace quorvex {

namespace {

constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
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

ResourceLanguageOrder ResourceLanguagesFor(uint16_t language)
{
    ResourceLanguageOrder order;
    AddOnce(order, language);
    AddOnce(order, static_cast<uint16_t>(language & kPrimaryLanguageMask));
    AddOnce(order, kNeutral);
    // The installer's resources are complete in English: the last resort,
    // whatever the platform's user-interface language is.
    AddOnce(order, kEnglishUnitedStates);
    return order;
}

}  // namespace quorvex
