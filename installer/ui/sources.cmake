quorvex_portable(bitmap_header.cpp background_rules.cpp version_words.cpp component_choice.cpp progress_rules.cpp wizard_rules.cpp
                 outcome_texts.cpp wizard_state.cpp)
