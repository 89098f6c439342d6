quorvex_portable(command_line.cpp)
