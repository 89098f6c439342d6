/*
 * Reads the launcher's settings from an INI file through the Windows private-profile calls: the
 * item layout, the list of items and each item's settings. Every section goes through ReadLayered,
 * so a language or plain section overrides its ".all" section. A key missing from a section leaves
 * the value that the caller or an earlier layer set. The language suffix comes from the system
 * default language, and the launcher folder from the running module's path.
 */
#include "configuration.h"

#include <windows.h>

#include <vector>

#include "language_table.h"

namespace launcher {

namespace {

constexpr DWORD kTextBuffer = 1024;
constexpr DWORD kPictureNameBuffer = 260;
constexpr DWORD kSectionBuffer = 32766;

// A section with at least one key copies more than 0 characters even into the small probe. A
// missing or empty section copies none, so an empty section counts as absent.
bool SectionPresent(const std::string& section, const std::string& configPath)
{
    char probe[8];
    return GetPrivateProfileSectionA(section.c_str(), probe, sizeof(probe), configPath.c_str()) > 0;
}

// The current value is passed as the default, so a missing key leaves it unchanged. The UINT
// result is cast back to int, which restores negative numbers.
void ReadInt(const std::string& section, const char* key, int& value, const std::string& configPath)
{
    value = static_cast<int>(GetPrivateProfileIntA(section.c_str(), key, value, configPath.c_str()));
}

void ReadColour(const std::string& section, const char* key, unsigned& value, const std::string& configPath)
{
    value = GetPrivateProfileIntA(section.c_str(), key, static_cast<INT>(value), configPath.c_str());
}

// A text key replaces the value only when it reads as non-empty.
void ReadText(const std::string& section, const char* key, std::string& value, const std::string& configPath,
              DWORD bufferSize = kTextBuffer)
{
    // The returned length excludes the terminating null. The clamp keeps the copy inside the
    // buffer when a value was cut short.
    std::vector<char> buffer(bufferSize, '\0');
    DWORD length = GetPrivateProfileStringA(section.c_str(), key, "", buffer.data(), bufferSize, configPath.c_str());
    if (length > 0 && buffer[0] != '\0')
        value.assign(buffer.data(), length < bufferSize ? length : bufferSize - 1);
}

void ReadLayoutSection(const std::string& section, const std::string& configPath, LauncherLayout& layout)
{
    ReadInt(section, "ItemType", layout.itemType, configPath);
    ReadInt(section, "ItemFormat", layout.itemFormat, configPath);
    ReadColour(section, "TextColor", layout.textColor, configPath);
    ReadColour(section, "TextColorSel", layout.textColorSel, configPath);
    ReadColour(section, "TextColorDown", layout.textColorDown, configPath);
    ReadInt(section, "FixedPosition", layout.fixedPosition, configPath);
    ReadInt(section, "xStart", layout.xStart, configPath);
    ReadInt(section, "yStart", layout.yStart, configPath);
    ReadInt(section, "xEnd", layout.xEnd, configPath);
    ReadInt(section, "yEnd", layout.yEnd, configPath);
    ReadText(section, "BKPicture", layout.bkPicture, configPath);
    ReadText(section, "FontFace", layout.fontFace, configPath);
    ReadInt(section, "FontSize", layout.fontSize, configPath);
    ReadInt(section, "FontBold", layout.fontBold, configPath);
    ReadInt(section, "FontItalic", layout.fontItalic, configPath);
    ReadInt(section, "FontUnderline", layout.fontUnderline, configPath);
    ReadColour(section, "TransparentColor", layout.transparentColor, configPath);
    ReadInt(section, "TransparentPicture", layout.transparentPicture, configPath);
}

void ReadItemSection(const std::string& section, const std::string& configPath, const std::string& launcherFolder,
                     bool withPictures, ItemSettings& item)
{
    // Type is read into a fresh local on every layer, and ActionFromTypeWord turns it into
    // item.action. The keys below then follow the action as it stands after this layer.
    std::string type;
    ReadText(section, "Type", type, configPath);
    ActionFromTypeWord(type, item.action);
    if (item.action == ItemAction::ExecuteFile) {
        ReadText(section, "path", item.path, configPath);
        ReadText(section, "exe", item.exe, configPath);
        ReadText(section, "ExeParameter", item.parameters, configPath);
    }
    if (item.action == ItemAction::OpenTarget) {
        // Set afresh on every read: a language section without "path"
        // brings the target back to the launcher folder.
        std::string path;
        ReadText(section, "path", path, configPath);
        // For example, a folder of "C:\L\" and a path of "doc\a.pdf" give "C:\L\doc\a.pdf". With
        // no path key, the target is "C:\L\" itself.
        item.target = launcherFolder + path;
    }
    ReadInt(section, "xStart", item.xStart, configPath);
    ReadInt(section, "yStart", item.yStart, configPath);
    ReadInt(section, "xEnd", item.xEnd, configPath);
    ReadInt(section, "yEnd", item.yEnd, configPath);
    // Picture names are read only when the caller asks for them, into buffers of 260 characters.
    if (withPictures) {
        ReadText(section, "PictureUp", item.pictureUp, configPath, kPictureNameBuffer);
        ReadText(section, "PictureDown", item.pictureDown, configPath, kPictureNameBuffer);
        ReadText(section, "PictureSel", item.pictureSel, configPath, kPictureNameBuffer);
    }
}

void AppendSection(const std::string& section, const std::string& configPath, ItemList& list)
{
    std::vector<char> buffer(kSectionBuffer, '\0');
    // The buffer receives the section's "key=value" strings, each ended by a null, with one more
    // null at the end. Every layer is passed on to AppendSectionEntries for the same list, so list
    // entries from ".all" and from the later layer both reach it rather than replacing each other.
    DWORD length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSectionBuffer, configPath.c_str());
    AppendSectionEntries(buffer.data(), length < kSectionBuffer ? length : kSectionBuffer, list);
}

// The layering of every section the launcher reads, named N: "N.all" when
// present, then the language form N + suffix when present, else the plain
// N when present. Later reads replace what earlier ones set.
template <typename ReadSection>
void ReadLayered(const std::string& name, const std::string& configPath, const std::string& suffix,
                 ReadSection read)
{
    // For example, with "Items.all" and "Items" present and no language form, both are read, the
    // plain one second. If the language form is present, the plain section is skipped.
    if (SectionPresent(name + ".all", configPath))
        read(name + ".all");
    if (SectionPresent(name + suffix, configPath))
        read(name + suffix);
    else if (SectionPresent(name, configPath))
        read(name);
}

}  // namespace

std::string LanguageSuffix()
{
    // The suffix follows the system's default language, not the current user's.
    return LanguageSuffixFor(GetSystemDefaultLangID());
}

std::string LauncherFolder()
{
    // With a null module handle, this is the path of the running executable. The folder keeps its
    // trailing backslash so that names can be appended directly. A path with no backslash gives an
    // empty string.
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

void LoadLayout(const std::string& configPath, const std::string& suffix, LauncherLayout& layout)
{
    ReadLayered("ItemsParameter", configPath, suffix,
                [&](const std::string& section) { ReadLayoutSection(section, configPath, layout); });
}

ItemList ReadItemList(const std::string& configPath, const std::string& suffix)
{
    ItemList list;
    ReadLayered("Items", configPath, suffix,
                [&](const std::string& section) { AppendSection(section, configPath, list); });
    return list;
}

void ReadItemSettings(ItemSettings& item, const std::string& name, const std::string& configPath,
                      const std::string& suffix, const std::string& launcherFolder, bool withPictures)
{
    // The same `item` passes through every layer, so each layer changes only the keys it contains.
    ReadLayered(name, configPath, suffix, [&](const std::string& section) {
        ReadItemSection(section, configPath, launcherFolder, withPictures, item);
    });
}

}  // namespace launcher
