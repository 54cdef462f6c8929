// Identifiers shared by the resource script and the code that uses it.
#pragma once

// Strings
#define IDS_MENU_TEXT       1
#define IDS_STATUS_MESSAGE  2
#define IDS_UNINSTALL_QUERY 3
#define IDS_PLUGIN_NAME     4
#define IDS_VERSION_TEXT    5
#define IDS_LOG_PATH        6
#define IDS_LOG_NOWHERE     7
#define IDS_FREQUENT_EVENT_QUESTION 8
// The marks of the dialogs' lists: before a macro My Macros no longer has,
// for a bound path that is a folder, after an entry of My Macros that cannot be bound.
#define IDS_MARK_NOT_IN_MY_MACROS 9
#define IDS_MARK_FOLDER           10
#define IDS_MARK_UNUSABLE         11
// The hyperlink's message box: its first line, and the message for a shell
// result without a message of its own (%d: the result).
#define IDS_LINK_CANNOT_OPEN      12
#define IDS_LINK_UNKNOWN_ERROR    13
// The description of an event that comes without a window in this editor.
#define IDS_CANNOT_RUN_HERE       14
// IDS_LINK_ERROR + a shell result from 0 to IDS_LINK_ERROR_LAST: the
// message for that result, where it has one.
#define IDS_LINK_ERROR            32
#define IDS_LINK_ERROR_LAST       32

// Bitmaps of the plug-in's command
#define IDB_COMMAND16 101
#define IDB_COMMAND24 102

// Dialogs
#define IDD_CONFIG       103
#define IDD_ABOUT        104
#define IDD_MACRO_PICKER 107

#define IDI_PLUGIN 105

// Controls of the configuration dialog
#define IDC_VERSION       1000
#define IDC_EVENT         1003
#define IDC_MACROS        1004
#define IDC_ADD           1005
#define IDC_DELETE        1006
#define IDC_UP            1007
#define IDC_DOWN          1008
#define IDC_LOGGING       1010
#define IDC_ENABLED       1011
#define IDC_DESCRIPTION   1012
#define IDC_DISABLE       1013
#define IDC_REFRESH       1014

// Controls of the About dialog: links to the read-me beside the DLL and to
// the folder that holds them
#define IDC_README_LINK 1001
#define IDC_FOLDER_LINK 1002

// Control of the macro picker
#define IDC_PICKER_MACROS 1015
