quorvex_portable(script_text.cpp section_reader.cpp language_table.cpp app_section.cpp
                 item_declaration.cpp table_section.cpp item_settings.cpp record_files.cpp
                 space_rule.cpp)
