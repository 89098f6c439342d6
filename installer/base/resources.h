#pragma once
// Resources of a module found by language explicitly, in the order exact
// language, its default form, its neutral form, neutral, English
// (base/resource_language.h), then any other language the module holds the
// resource in.
// FindResource and LoadString follow the platform's user-interface language
// on newer systems and the thread locale on older ones; looking each
// language up by itself gives the same choice everywhere.

#include <windows.h>

#include <functional>

namespace quorvex {

// The bytes of one resource as the module holds them (read-only, valid as
// long as the module stays loaded; nothing to free) and the language they
// were found in.
struct ResourceBytes {
    const void* data = nullptr;
    DWORD size = 0;
    LANGID language = 0;

    explicit operator bool() const { return data != nullptr; }
};

// Finds resource `name` of `type` for `language`. `usable` (when given) may
// refuse a found resource, and the next language is tried: a string block
// that lacks one string, for instance. Nothing found: empty bytes.
//
// Dialog templates: CreateDialogIndirectParamA(instance,
// static_cast<LPCDLGTEMPLATE>(bytes.data), ...); bitmaps (RT_BITMAP): the
// bytes begin with the BITMAPINFOHEADER of a packed device-independent
// bitmap.
[[nodiscard]] ResourceBytes FindResourceByLanguage(HMODULE module, LPCSTR type, LPCSTR name, LANGID language,
                                                   const std::function<bool(const ResourceBytes&)>& usable = {});

// The language the installer's resources are taken in: the thread locale's,
// which start-up sets from the system language.
LANGID ThreadResourceLanguage();

}  // namespace quorvex
