quorvex_portable(directory_entry.cpp)
