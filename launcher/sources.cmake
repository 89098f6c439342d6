# Text-only parts of the launcher (no Windows headers): built in both trees.
quorvex_portable(language_table.cpp item_list.cpp item_action.cpp menu_geometry.cpp interaction.cpp
                 picture_header.cpp)
