/*
 * Fills a list box with a file's version resource. ShowVersionInformation finds the version
 * functions at run time, copies the whole resource into a locked movable block, and asks it for
 * the fixed data. AddLines then writes the fixed fields, a language line and one line per text
 * field through a LineWriter, which measures each label in the list box's font. The widest label
 * sets the list's single tab stop, converted into dialog units of the parent. Redraw is switched
 * off while the lines go in and switched back on afterwards.
 */
#include "ui/version_viewer.h"

#include <algorithm>
#include <string>

#include "base/handles.h"
#include "base/system_libraries.h"
#include "ui/version_words.h"

namespace quorvex {

namespace {

// The version block, freed on every way out.
class MovableBlock {
public:
    // The block is locked as soon as it is allocated. Data stays null when either step fails, and
    // the caller treats null as failure.
    explicit MovableBlock(DWORD bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)), data_(nullptr)
    {
        if (memory_ != nullptr)
            data_ = GlobalLock(memory_);
    }
    // Unlocks only a block that was locked, and frees only one that was allocated.
    ~MovableBlock()
    {
        if (memory_ != nullptr) {
            if (data_ != nullptr)
                GlobalUnlock(memory_);
            GlobalFree(memory_);
        }
    }
    MovableBlock(const MovableBlock&) = delete;
    MovableBlock& operator=(const MovableBlock&) = delete;
    void* Data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

// Lines are measured in the list's own font for the tab stop.
class LineWriter {
public:
    LineWriter(HWND listBox, HDC dc) : listBox_(listBox), dc_(dc) {}

    void Add(const char* label, const Text& value)
    {
        // Only lines added here are measured. AddPlain lines, such as the language line, never
        // widen the tab stop.
        const Text start = Text::Format("%s:\t", label);
        SIZE size{0, 0};
        // The label and its colon, without the tab.
        if (dc_ != nullptr && GetTextExtentPoint32A(dc_, start.c_str(), static_cast<int>(start.Length()) - 1, &size))
            widest_ = std::max<int>(widest_, size.cx);
        AddPlain(start + value);
    }

    void AddPlain(const Text& line) const
    {
        SendMessageA(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }

    int Widest() const { return widest_; }

private:
    HWND listBox_;
    HDC dc_;
    int widest_ = 0;
};

// The version functions come from the system folder's "version.dll"
// (base/system_libraries.h).
template <typename Function>
Function VersionFunction(const char* name)
{
    return FindLibraryFunction<Function>(kVersionLibrary, name);
}

// VerQueryValueA, false when the library cannot be loaded.
bool QueryValue(const void* block, const char* name, void** value, UINT* length)
{
    // The function is looked up again on every query.
    auto query = VersionFunction<decltype(&VerQueryValueA)>("VerQueryValueA");
    return query != nullptr && query(block, name, value, length);
}

Text ValueOr(const void* block, const Text& name, const char* fallback)
{
    char* value = nullptr;
    UINT length = 0;
    // Falls back when the query fails or the value is null, has zero length or starts with a
    // terminator.
    if (QueryValue(block, name.c_str(), reinterpret_cast<void**>(&value), &length) && value != nullptr &&
        length > 0 && value[0] != '\0')
        return Text(value);
    return Text(fallback);
}

void AddLines(const void* block, const VS_FIXEDFILEINFO& fixed, LineWriter& lines)
{
    lines.Add("File version", VersionNumberText(fixed.dwFileVersionMS, fixed.dwFileVersionLS));
    lines.Add("Product version", VersionNumberText(fixed.dwProductVersionMS, fixed.dwProductVersionLS));
    lines.Add("File flags", FileFlagsWords(fixed.dwFileFlags));
    lines.Add("Operating sys", OperatingSystemWord(fixed.dwFileOS));
    lines.Add("File type", FileTypeValue(FileTypeWordsOf(fixed.dwFileType, fixed.dwFileSubtype)));

    // Without a translation table there is no language and no string block:
    // every text field shows "Unknown".
    WORD* translation = nullptr;
    UINT translationBytes = 0;
    Text prefix;
    if (QueryValue(block, "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                       &translationBytes) &&
        translation != nullptr && translationBytes >= 2 * sizeof(WORD)) {
        // Only the first translation is used. The words 0x1234 and 0x5678 give
        // "\\StringFileInfo\\12345678\\" as the prefix of every text key.
        prefix = Text::Format("\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
        char language[100] = "Language:\t";
        const size_t used = std::char_traits<char>::length(language);
        auto languageName = VersionFunction<decltype(&VerLanguageNameA)>("VerLanguageNameA");
        if (languageName != nullptr)
            languageName(translation[0], language + used, static_cast<DWORD>(sizeof language - used));
        lines.AddPlain(Text(language));
    }
    for (const VersionField& field : kVersionFields) {
        // Each field goes through Add, so every text label counts toward the tab stop, including
        // those shown as "Unknown".
        lines.Add(field.label, prefix.IsEmpty() ? Text("Unknown") : ValueOr(block, prefix + field.key, "Unknown"));
    }
}

}  // namespace

bool ShowVersionInformation(const Text& path, HWND listBox)
{
    // Emptied first, so each early return below leaves the list empty, except the one that adds
    // the "not available" line.
    SendMessageA(listBox, LB_RESETCONTENT, 0, 0);
    auto infoSize = VersionFunction<decltype(&GetFileVersionInfoSizeA)>("GetFileVersionInfoSizeA");
    auto info = VersionFunction<decltype(&GetFileVersionInfoA)>("GetFileVersionInfoA");
    if (infoSize == nullptr || info == nullptr)
        return false;
    DWORD ignored = 0;
    const DWORD bytes = infoSize(path.c_str(), &ignored);
    if (bytes == 0)
        return false;
    MovableBlock block(bytes);
    if (block.Data() == nullptr || !info(path.c_str(), 0, bytes, block.Data()))
        return false;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedBytes = 0;
    if (!QueryValue(block.Data(), "\\", reinterpret_cast<void**>(&fixed), &fixedBytes) || fixed == nullptr ||
        fixedBytes == 0) {
        SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Version information is not available."));
        return false;
    }

    // Redraw goes off only after every early return is behind, so no failure leaves it switched
    // off.
    SendMessageA(listBox, WM_SETREDRAW, FALSE, 0);
    int widest = 0;
    {
        // This scope releases the font selection and the DC before the tab stop is set.
        WindowDc dc(listBox);
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(listBox, WM_GETFONT, 0, 0));
        SelectedObject selected(dc.Get(), font);
        LineWriter lines(listBox, dc.Get());
        AddLines(block.Data(), *fixed, lines);
        widest = lines.Widest();
    }

    // The tab stop is in dialog template units of the parent dialog: the
    // values line up six units after the widest label.
    RECT units{0, 0, 4, 0};
    HWND parent = GetParent(listBox);
    // A missing parent, a failed mapping or a zero width falls back to the system base unit, which
    // is raised to at least 1 so the division below cannot be by zero.
    if (parent == nullptr || !MapDialogRect(parent, &units) || units.right <= 0)
        units.right = std::max<LONG>(1, LOWORD(GetDialogBaseUnits()));
    // The width is converted from pixels into dialog units: a widest label of 80 pixels with 6
    // pixels per 4 units gives 80*4/6 + 6 = 59.
    INT tabStop = widest * 4 / units.right + 6;
    SendMessageA(listBox, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    // Twice the screen width lets long values scroll horizontally.
    SendMessageA(listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(2 * GetSystemMetrics(SM_CXSCREEN)), 0);
    SendMessageA(listBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listBox, nullptr, TRUE);
    return true;
}

}  // namespace quorvex
