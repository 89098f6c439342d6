#pragma once
// The start-up rename list "WinInit.Ini" of the Windows 95 family: its
// "[Rename]" lines "target=source" are carried out at the next start, and
// "NUL=source" deletes the source. Portable.

#include <string>
#include <string_view>

namespace quorvex {

// The key under which a new rename is first written with the platform's
// profile functions, before the line is turned into its final form.
constexpr const char* kRenameMarkerKey = "DELSETUPEXT";

// Rewrites every line whose key is the marker into the short target path
// (or "NUL" for an empty target) followed by the line's text from its "="
// on. Every other line, of any length, and every line end stay unchanged.
std::string RewriteRenameList(std::string_view list, std::string_view shortTarget);

// The list without the lines whose source (the text after "=", blanks
// around it ignored) is `shortSource`, compared without regard to case:
// what one run registered is taken back, other programs' lines stay.
std::string RemoveRenameListSource(std::string_view list, std::string_view shortSource);

// The NT family's pending renames (a multi-string of pairs: a source as the
// system writes it, "\??\C:\path", then its target, "!\??\..." to replace
// one that is there or empty to delete the source) without the pairs whose
// source is `source` (a plain path), compared without regard to case. An
// odd last string is kept.
std::string RemovePendingRenameSource(std::string_view pairs, std::string_view source);

}  // namespace quorvex
