#pragma once
// Loading setup scripts and uninstall records into the script tree.

#include <cstddef>
#include <string_view>

#include "base/text.h"

namespace quorvex {

class CheckedRecords;
class ScriptFile;
class ScriptNode;
class ScriptText;
class ScriptTextSource;
class SetupScript;

// Install (`install` true): `name` is the path of the expanded script file.
// Uninstall: `name` is the uninstall key of the uninstall index
// (script/uninstall_index.h), whose INFNAME sub-keys name the record files;
// the caller checks the records first (script/record_digest.h). Returns the number of script files
// loaded; 0 means nothing usable.
// With `checked`, a record slot is read only when the check lets it be.
size_t LoadSetupScript(SetupScript& root, const Text& name, bool install, const CheckedRecords* checked = nullptr);

// Loads the tables and items of one file into `file`; with a record key
// (uninstall mode) the file's group name and installation directory come
// from its sub-keys and only items registered there are kept. Returns the
// number of items under the node.
size_t LoadScriptFile(ScriptFile& file, const Text& path, const Text* recordKey);

// Reads one section of `text` into nodes or entries of `kind`: 3 items, 4
// disks, 5 source directories, 6 destination directories of `file`.
void ReadScriptSection(ScriptFile& file, const ScriptText& text, std::string_view name, int kind,
                       ScriptTextSource* files);
// The same for the ".all" form and then the language form or the plain one.
void ReadLocalizedSection(ScriptFile& file, const ScriptText& text, std::string_view name, int kind,
                          ScriptTextSource* files);

// Reads the application section of `text` into the root.
void ReadAppSection(SetupScript& root, const ScriptText& text, ScriptTextSource* files);

}  // namespace quorvex
