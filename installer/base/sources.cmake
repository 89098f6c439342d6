quorvex_portable(text.cpp fields.cpp lines.cpp directory_entry.cpp resource_language.cpp log_line.cpp change_journal_line.cpp
                 tablet_kind.cpp sha256.cpp)
