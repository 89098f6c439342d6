#include "script/system_language.h"

#include <windows.h>

#include "script/language_table.h"

Text SystemLanguageSuffix()
{
    return Text(LanguageSuffixFor(GetSystemDefaultLangID()));
}
