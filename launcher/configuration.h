#pragma once
// Reading setup.inf through the profile services: the menu's layout, the item
// list and each item's section, every section layered as "<name>.all" first,
// then the language form or the plain section.

#include <string>

#include "item_action.h"
#include "item_list.h"

namespace launcher {

struct LauncherLayout {
    int itemType = 0;  // 0 text, 1 picture, 2 picture and text; others: no items
    int itemFormat = 0;
    unsigned textColor = 0;
    unsigned textColorSel = 0xFF0000;
    unsigned textColorDown = 0xFF;
    int fixedPosition = 0;
    int xStart = 50;
    int yStart = 130;
    int xEnd = 400;
    int yEnd = 310;
    std::string bkPicture;
    std::string fontFace;
    int fontSize = 0;
    int fontBold = 0;
    int fontItalic = 0;
    int fontUnderline = 0;
    unsigned transparentColor = 0xFFFFFF;
    int transparentPicture = 0;

    bool Italic() const { return (fontItalic & 0xFF) != 0; }
    bool Underline() const { return (fontUnderline & 0xFF) != 0; }
};

// The values an item section gives, in the order of the file's keys.
struct ItemSettings {
    std::string caption;
    ItemAction action = ItemAction::None;
    std::string path;
    std::string exe;
    std::string parameters;
    std::string target;  // what an open-target item opens
    int xStart = 0;
    int yStart = 0;
    int xEnd = 0;
    int yEnd = 0;
    std::string pictureUp;
    std::string pictureDown;
    std::string pictureSel;
};

// The suffix of the system's default language (launcher table).
std::string LanguageSuffix();

// The running program's folder with its trailing backslash.
std::string LauncherFolder();

// "ItemsParameter" into `layout`.
void LoadLayout(const std::string& configPath, const std::string& suffix, LauncherLayout& layout);

// "Items.all" entries, then the language form's or the plain list's.
ItemList ReadItemList(const std::string& configPath, const std::string& suffix);

// One item's section. `withPictures` for the item kinds that show pictures.
void ReadItemSettings(ItemSettings& item, const std::string& name, const std::string& configPath,
                      const std::string& suffix, const std::string& launcherFolder, bool withPictures);

}  // namespace launcher
