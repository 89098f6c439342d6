#pragma once
// The menu's items. The three kinds (caption only, picture only, picture and
// caption) differ in what they measure, load, draw and how they sit in their
// area; everything else is shared.

#include <windows.h>

#include <memory>
#include <string>

#include "configuration.h"
#include "winapi/gdi_owners.h"
#include "interaction.h"
#include "menu_geometry.h"

namespace launcher {

using winapi::BitmapOwner;
using winapi::FontOwner;
using winapi::MemoryDc;
using winapi::SelectedObject;
using winapi::WindowDc;

// What every item of a menu reads: where the configuration is, its
// language, and the menu's layout.
struct ItemContext {
    std::string configPath;
    std::string suffix;
    std::string launcherFolder;
    LauncherLayout layout;
};

class MenuItem {
public:
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    bool HitTest(int x, int y) const;
    virtual void Draw(HDC dc, const ItemLook& look) const = 0;
    void RunAction(HWND owner) const;
    virtual SIZE Size() const = 0;
    void PlaceAtOwnPosition();
    // An empty area leaves the item where it is.
    void PlaceInArea(const Box& area);
    COLORREF CaptionColour(const ItemLook& look) const;
    // Reads the item's section and prepares it (measure, load) once.
    virtual void ReadSection(const std::string& name);

    const ItemSettings& Settings() const { return settings_; }
    const Box& CaptionBox() const { return captionBox_; }
    const Box& PictureBox() const { return pictureBox_; }

protected:
    MenuItem(std::string caption, const ItemContext& context);
    virtual void Prepare() = 0;
    virtual void PlaceIn(const Box& area) = 0;
    void MeasureCaption();
    void DrawCaption(HDC dc, const ItemLook& look, UINT alignment) const;

    ItemSettings settings_;
    const ItemContext& context_;
    Box captionBox_;
    Box pictureBox_;
    bool prepared_ = false;
};

// Makes the item of the kind `ItemType` names; null for an unknown kind.
std::unique_ptr<MenuItem> MakeMenuItem(int itemType, std::string caption, const ItemContext& context);

// The caption font all text items share; made from the layout on first use,
// deleted at program end.
HFONT CaptionFont();

}  // namespace launcher
