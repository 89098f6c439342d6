quorvex_portable(text.cpp lead_bytes.cpp fields.cpp lines.cpp directory_entry.cpp resource_language.cpp log_line.cpp path_steps.cpp
                 tablet_kind.cpp sha256.cpp)
