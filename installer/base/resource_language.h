#pragma once
// The order in which a resource is looked for in a language. Portable: the
// caller supplies the language identifier and the platform lookup.

#include <cstddef>
#include <cstdint>

namespace quorvex {

// The languages to try for a resource wanted in `language`, best first:
// the language itself, its neutral form (the primary language with the
// neutral sublanguage), the neutral language, English (United States).
// Each appears once.
struct ResourceLanguageOrder {
    uint16_t languages[4] = {};
    size_t count = 0;

    const uint16_t* begin() const { return languages; }
    const uint16_t* end() const { return languages + count; }
};

ResourceLanguageOrder ResourceLanguagesFor(uint16_t language);

}  // namespace quorvex
