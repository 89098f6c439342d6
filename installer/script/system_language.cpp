/*
 * Turns the system's default language ID into a section language suffix.
 */
#include "script/system_language.h"

#include <windows.h>

#include "script/language_table.h"

namespace quorvex {

Text SystemLanguageSuffix()
{
    return Text(LanguageSuffixFor(GetSystemDefaultLangID()));
}

}  // namespace quorvex
