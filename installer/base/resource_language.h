#pragma once
// The languages of the installer's resources: the one its thread takes from
// the system, and the order in which a resource is looked for in a
// language. Portable: the caller supplies the language identifiers and the
// platform lookup.

#include <cstddef>
#include <cstdint>

namespace quorvex {

// A language's default form: the primary language with the default
// sublanguage, except that the Chinese of the PRC and Singapore take Chinese
// (PRC), whose simplified characters their users read, rather than Chinese
// (Taiwan). Start-up makes it the language of the installer's thread (its
// locale) on a system whose default language is `systemLanguage`.
uint16_t ThreadLanguageFor(uint16_t systemLanguage);

// The languages to try for a resource wanted in `language`, best first:
// the language itself; its default form (ThreadLanguageFor), unless it is
// the neutral language; its neutral form (the primary language with the
// neutral sublanguage); the neutral language; English (United States).
// Each appears once.
//
// The default form is there for the Windows 95 family, where start-up
// cannot set the thread locale and the lookup sees the system's own
// sublanguage: Swiss and Austrian German, Belgian French and
// Latin-American Spanish systems find their language's resources that way,
// as the NT family finds them through the thread locale.
struct ResourceLanguageOrder {
    uint16_t languages[5] = {};
    size_t count = 0;

    const uint16_t* begin() const { return languages; }
    const uint16_t* end() const { return languages + count; }
};

ResourceLanguageOrder ResourceLanguagesFor(uint16_t language);

}  // namespace quorvex
