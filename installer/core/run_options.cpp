/*
 * Folds the parsed command-line switches into the settings read from the script; a switch only
 * sets a value, never clears one.
 */
#include "core/run_options.h"

#include "script/app_settings.h"

namespace quorvex {

void MergeCommandLineSwitches(const RunOptions& options, AppSettings& settings)
{
    if (options.silent)
        settings.silent = true;
    if (options.noDetection)
        settings.noDetection = true;
    if (options.tabletKindGiven)
        settings.tabletKind = options.tabletKind;
    // Copied unconditionally, unlike the switches above, so an empty path here replaces whatever
    // the settings held.
    settings.handingOverProgram = options.handingOverProgram;
}

}  // namespace quorvex
