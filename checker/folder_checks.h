#pragma once
// Folder texts of the directory tables and of DefDir: "%name%" folders the
// installer does not know, and where a source folder lies on the medium.

#include <string>

#include "base/text.h"
#include "checker/findings.h"

namespace qvcheck {

// A text that begins with "%" must name a folder the installer knows.
// `what` names the text in the finding ("DefDir", "the folder").
void CheckFolderMacro(const quorvex::Text& text, const Place& place, const char* what, Report& report);

enum class SourceFolderForm {
    kAsWritten,  // joined to the script folder, as CopyFolder lists it
    kResolved,   // resolved as the installer resolves SrcDirs texts
};

// The folder within the medium that a SrcDirs text names; false when it lies
// outside the medium (a system folder, a drive root).
bool SourceFolderInMedium(const quorvex::Text& text, SourceFolderForm form, std::string& relative);

}  // namespace qvcheck
