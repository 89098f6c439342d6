#pragma once
// The installer's dialogs, wizard pages and bitmaps in the language of its
// resources (the thread's, see base/resources.h): each is looked up by
// language and created from the bytes found, so that the platform's own
// choice of language never decides.

#include <windows.h>

namespace quorvex {

// The module that holds the installer's resources.
HINSTANCE InstallerResources();

// The template of dialog or wizard page `id`; null when the module holds no
// such dialog in any language.
LPCDLGTEMPLATEA DialogTemplate(int id);

// Shows modal dialog `id`: the dialog's end code, or -1 when it could not be
// created (no template, or the platform refused it).
INT_PTR ShowDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter);

// Creates modeless dialog `id` (not yet shown unless its template says so);
// null when it could not be created.
HWND CreateModelessDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter);

// Bitmap `id` of `module` as a bitmap compatible with the screen (a
// two-colour one as a monochrome bitmap); the caller owns it (BitmapOwner).
// Null when the module holds no such bitmap.
HBITMAP LoadBitmapInLanguage(HINSTANCE module, int id);

}  // namespace quorvex
