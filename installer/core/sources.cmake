quorvex_portable(command_line.cpp uninstall_names.cpp)
