quorvex_portable(text.cpp fields.cpp lines.cpp)
