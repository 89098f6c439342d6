#pragma once
// Resource numbers of the installer wizard: its pages, their controls, its
// pictures. Included by the resource script: macros only.

// Install wizard pages.
#define IDD_WIZARD_WELCOME 13100
#define IDD_WIZARD_COMPONENTS 13200
#define IDD_WIZARD_PROGRAM_FOLDER 13300
#define IDD_WIZARD_START 13400
#define IDD_WIZARD_FINISH 13500
// Remove wizard pages (the start page is 13400 too).
#define IDD_REMOVE_WELCOME 32274
#define IDD_REMOVE_ITEMS 14000
#define IDD_REMOVE_FINISH 32273

// Controls.
#define IDC_WIZARD_FOLDER 101
#define IDC_WIZARD_BROWSE 196
#define IDC_WIZARD_GROUP 301
#define IDC_WIZARD_SUMMARY 301
#define IDC_WIZARD_GROUP_LIST 401
#define IDC_WIZARD_RESTART_NOW 502
#define IDC_WIZARD_RESTART_LATER 503
#define IDC_WIZARD_HEADER 710
#define IDC_WIZARD_TEXT 711
#define IDC_WIZARD_PRESS_NEXT 712
#define IDC_WIZARD_SPACE_REQUIRED 716
#define IDC_WIZARD_SPACE_AVAILABLE 717
#define IDC_WIZARD_EXIT_PROGRAMS 723
#define IDC_WIZARD_ITEMS 1012

// Pictures.
#define IDB_WIZARD_SIDE 120
#define IDB_CHECK_UNCHECKED 132
#define IDB_CHECK_CHECKED 133
#define IDB_CHECK_LOCKED 134
#define IDI_WIZARD 10000
