#pragma once
// Resource numbers of the installer (strings, dialogs, bitmaps, icons).
// Included by the resource script: macros only.

#define IDS_CANNOT_INITIALIZE 1
#define IDS_NO_MEMORY 2
#define IDS_SCRIPT_NOT_FOUND 3
#define IDS_NOT_ENOUGH_SPACE 4
#define IDS_INSTALL_FAILED 5
#define IDS_INSTALL_DONE 6
#define IDS_INSTALL_DONE_NO_GROUP 7
#define IDS_FOLDER_NOT_CREATED 8
#define IDS_CONFIRM_CANCEL 9
#define IDS_COPY_FAILED 10
#define IDS_SOURCE_MISSING 11
#define IDS_OUT_OF_SPACE 12
#define IDS_DESTINATION_UNWRITABLE 13
#define IDS_FILE_IN_USE 14
#define IDS_CANNOT_CREATE_FILE 15
#define IDS_CANNOT_DELETE_FILE 16
#define IDS_CANNOT_RENAME_TEMP 17
#define IDS_OUT_OF_MEMORY 18
#define IDS_SOURCE_UNREADABLE 19
#define IDS_EXISTING_UNREADABLE 20
#define IDS_EXISTING_WRITE_PROTECTED 21
#define IDS_CONFLICT_MISMATCH 22
#define IDS_CONFLICT_OLDER 23
#define IDS_CONFLICT_LANGUAGE 24
#define IDS_CONFLICT_CODE_PAGE 25
#define IDS_CONFLICT_TYPE 26
#define IDS_INSTALL_DONE_REBOOT 27
#define IDS_RESTART_FAILED 28
#define IDS_TITLE_SETUP 29
#define IDS_TITLE_UNINSTALL 30
#define IDS_COPY_FILES 31
#define IDS_REMOVE_FAILED 32
#define IDS_REMOVED_AFTER_RESTART 33
#define IDS_REMOVED_FOLDERS_KEPT 34
#define IDS_CONFIRM_REMOVE 35
#define IDS_REMOVE_DONE 36
#define IDS_DELETE_FILES 37
#define IDS_REMOVE_DONE_REBOOT 38
#define IDS_CONFIRM_CANCEL_REMOVE 39
#define IDS_LOGO_CAPTION 40
#define IDS_CREATE_FOLDER 41
#define IDS_UNINSTALL_NAME 42
#define IDS_RECORD_NOT_FOUND 43
#define IDS_CHANGES_TAKEN_BACK 44
#define IDS_UNFINISHED_RUN_TAKEN_BACK 45
#define IDS_RECORD_NOT_OURS 46
#define IDS_ANOTHER_RUN 47
#define IDS_JOURNAL_NOT_MADE 48

#define IDI_INSTALLER 10
#define IDB_LOGO 102
#define IDB_LOGO_MASK 135

// Dialogs of the classic interface and of copy time.
#define IDD_DESTINATION 2
#define IDD_DISK_PROMPT 3
#define IDD_PROGRESS 4
#define IDD_VERSION_CONFLICT 7
#define IDD_REMOVE_CHOICE 8

// Controls of the component dialogs (2 and 8).
#define IDC_FOLDER_EDIT 101
#define IDC_ITEM_BOX_FIRST 1000
#define IDC_ITEM_FRAME 1004
#define IDC_ITEM_SCROLL 1005
#define IDC_ITEM_SEPARATOR 1007
#define IDC_KEEP_FILES 1008
// Controls of the progress dialog (4).
#define IDC_PROGRESS_METER 100
#define IDC_PROGRESS_LINE 103
#define IDC_PROGRESS_FILE 104
// Controls of the disk prompt (3).
#define IDC_DISK_LABEL 102
#define IDC_SOURCE_EDIT 105
// Controls of the version conflict (7); the buttons end the dialog with
// their own numbers.
#define IDC_CONFLICT_REASON 100
#define IDC_EXISTING_LIST 101
#define IDC_NEW_LIST 102
#define IDC_INSTALL_NEW 6
#define IDC_KEEP_EXISTING 7
#define IDC_ABORT_SETUP 3
// Fixed texts of the dialogs (numbered so that no two controls share -1).
#define IDC_TEXT_FIRST 1101
#define IDC_TEXT_SECOND 1102
#define IDC_TEXT_THIRD 1103
