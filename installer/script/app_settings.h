#pragma once
// AppSettings: the values of the application section and the run options
// that share their place (silent, no-detection flag, tablet kind).
// Portable.

#include <cstdint>

#include "base/fields.h"
#include "base/tablet_kind.h"
#include "base/text.h"

namespace quorvex {

struct AppSettings {
    Text applicationType;                         // AppType
    Text applicationName;                         // AppName field 1
    int32_t nameFontDivisor = 10;
    Colour nameColour = MakeColour(255, 255, 255);
    Colour nameShadowColour = MakeColour(0, 0, 0);
    bool nameBox = false;
    int32_t nameShadowX = 4;
    int32_t nameShadowY = 4;
    Text caption;                                 // Caption
    Text defaultDirectory;                        // DefDir, folder macros expanded
    // The group name itself is the root node's group name (DefPMGroup field 1).
    int32_t commonGroupWanted = 1;                // DefPMGroup field 2
    Text productName;                             // ProduceName, else the group name
    Text logoText;                                // LogoName field 1
    int32_t logoFontDivisor = 18;
    Colour logoColour = MakeColour(255, 255, 255);
    Colour logoShadowColour = MakeColour(0, 0, 0);
    int32_t logoBox = 0;
    int32_t logoShadowX = 2;
    int32_t logoShadowY = 1;
    Text logoPictureFile;                         // LogoBmpName
    Text logoMaskFile;                            // LogoBmpMaskName
    Text uninstallTitle;                          // UnInstall; start-up sets string 42
    bool keepNoUninstallInfo = false;             // DontKeepUninstallInfo
    bool directoryDeletion = false;               // DirDelete
    bool silent = false;                          // SilentInstall or the command line
    Text backgroundPictureFile;                   // BkBmpName field 1
    int32_t backgroundPictureMode = 0;            // BkBmpName field 2
    Text uninstallBackgroundPictureFile;          // BkUBmpName
    int32_t showLogoPicture = 1;                  // BkStatus 1-4
    int32_t showLogoText = 1;
    int32_t showApplicationName = 1;
    int32_t showModeWord = 1;
    Colour gradientTop = MakeColour(128, 128, 255);  // BkColor
    Colour gradientBottom = MakeColour(0, 0, 55);
    int32_t gradientSteps = 128;
    bool windowFrame = false;
    Text nameFontFace;                            // FontAppName (empty: Times New Roman)
    Text logoFontFace;                            // FontLogoName
    bool wizardDialogs = false;                   // EnableNewUI
    bool noShortcuts = false;                     // NoPMInfo
    bool noDetection = false;                     // command line only
    TabletKind tabletKind = kTabletNone;          // command line only (TabletKind)
    // Command line only: the installed installer that a removal started from
    // the installation folder ran from before it handed over to the
    // temporary copy; it goes once nothing of the product remains.
    Text handingOverProgram;
    uint16_t nativeArchitecture = 0;              // start-up: the system's processor (0 x86, 6 Itanium, 9 x64)
};

}  // namespace quorvex
