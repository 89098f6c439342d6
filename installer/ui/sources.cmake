quorvex_portable(bitmap_header.cpp background_rules.cpp version_words.cpp wizard_rules.cpp)
