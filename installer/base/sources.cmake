quorvex_portable(text.cpp fields.cpp lines.cpp directory_entry.cpp log_line.cpp)
