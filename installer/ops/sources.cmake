quorvex_portable(folder_macro_text.cpp action_commands.cpp)
quorvex_portable(file_line.cpp directory_path.cpp rename_list.cpp)
quorvex_portable(registry_line.cpp)
quorvex_portable(ini_line.cpp ini_rewrite.cpp)
