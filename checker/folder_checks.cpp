/*
 * Checks "%name%" folder texts against the folders the installer knows, and decides whether a
 * SrcDirs text leads to a folder on the medium. Both use the folder-macro splitting and
 * classifying of the ops layer. SourceFolderInMedium builds a path in terms of kMediumFolder and
 * lets MediumTexts::RelativeToMedium tell whether that path stays inside the medium.
 */
#include "checker/folder_checks.h"

#include "checker/name_suggestion.h"
#include "checker/script_texts.h"
#include "ops/directory_path.h"
#include "ops/folder_macro_text.h"

namespace qvcheck {

using quorvex::Text;

void CheckFolderMacro(const Text& text, const Place& place, const char* what, Report& report)
{
    // Texts that do not begin with "%" are no folder macro and pass unchecked.
    if (!text.StartsWith("%"))
        return;
    quorvex::FolderMacro macro;
    if (!quorvex::SplitFolderMacro(text.view(), macro)) {
        report.Add(Severity::kWarning, place, "bad-folder-macro",
                   std::string(what) + " \"" + text.str() + "\" has no closing \"%\": it is no folder name and " +
                       "the installer uses its fallback folder");
        return;
    }
    if (quorvex::ClassifyFolderMacro(macro) == quorvex::FolderMacroKind::kUnknown) {
        report.Add(Severity::kWarning, place, "unknown-folder-macro",
                   std::string(what) + " names the folder \"%" + macro.name.str() +
                       (macro.hasArgument ? ":" + macro.argument.str() : std::string()) +
                       "%\", which the installer does not know" +
                       DidYouMean(macro.name.view(), quorvex::FolderMacroNames(), "%") +
                       "; it falls back to another folder");
    }
}

bool SourceFolderInMedium(const Text& text, SourceFolderForm form, std::string& relative)
{
    Text path;
    if (form == SourceFolderForm::kResolved) {
        // Placeholders that no medium path starts with: a system folder
        // resolves outside the medium.
        quorvex::PlatformFolders folders;
        // Every system folder is given a "?:\\" prefix, which no path under kMediumFolder shares,
        // so a text resolved through any of them ends outside the medium.
        folders.bootDriveRoot = "?:\\";
        folders.windowsFolder = "?:\\windows";
        folders.systemFolder = "?:\\windows\\system";
        folders.scriptFolder = kMediumFolder;
        path = quorvex::ResolveDirectoryText(
            text, Text(kMediumFolder), folders, [](const Text& macroText, Text& expanded) {
                quorvex::FolderMacro macro;
                if (!quorvex::SplitFolderMacro(macroText.view(), macro) ||
                    quorvex::ClassifyFolderMacro(macro) == quorvex::FolderMacroKind::kUnknown)
                    return false;
                expanded = Text("?:\\system folder") + macro.rest;
                return true;
            });
    } else {
        // As written, the text is joined straight to the medium folder and no macro is resolved.
        path = quorvex::JoinPath(Text(kMediumFolder), text.view());
    }
    return MediumTexts::RelativeToMedium(path.view(), relative);
}

}  // namespace qvcheck
