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
// Why a bound macro's condition is refused in the dialog: IDS_REFUSED_FILES +
// a ConditionFault, for a file pattern; for a configuration name, the two
// faults a name can have. Each format takes the entry's place (%d, from 1)
// and then its text (%s).
#define IDS_REFUSED_FILES         15
#define IDS_REFUSED_CONFIG_EMPTY  19
#define IDS_REFUSED_CONFIG_NOT_TEXT 20
// The recent runs' view: the line shown while nothing has run, the name of
// an untitled document, and what a macro's conditions decided (%s: the
// document's path or configuration, then the entry of the value that decided).
#define IDS_RECENT_NONE           21
#define IDS_UNTITLED              22
#define IDS_CHECK_FILE_MET        23
#define IDS_CHECK_FILE_EXCLUDED   24
#define IDS_CHECK_FILE_NONE       25
#define IDS_CHECK_FILE_NOT_EXCLUDED 26
#define IDS_CHECK_FILE_UNCHECKED  27
#define IDS_CHECK_CONFIG_MET      28
#define IDS_CHECK_CONFIG_NONE     29
#define IDS_CHECK_CONFIG_UNCHECKED 30
// IDS_LINK_ERROR + a shell result from 0 to IDS_LINK_ERROR_LAST: the
// message for that result, where it has one.
#define IDS_LINK_ERROR            32
#define IDS_LINK_ERROR_LAST       32
// IDS_OUTCOME + an Outcome of dispatch: what became of a macro, or of a call,
// as the recent runs' view says it; IDS_OUTCOME_LAST: the last that has a text.
#define IDS_OUTCOME               80
#define IDS_OUTCOME_LAST          13

// Bitmaps of the plug-in's command
#define IDB_COMMAND16 101
#define IDB_COMMAND24 102

// Dialogs
#define IDD_CONFIG       103
#define IDD_ABOUT        104
#define IDD_MACRO_PICKER 107
#define IDD_WHERE        108
#define IDD_RECENT_RUNS  109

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
#define IDC_WHERE         1016
#define IDC_RECENT_RUNS   1017

// Controls of the About dialog: links to the read-me beside the DLL and to
// the folder that holds them
#define IDC_README_LINK 1001
#define IDC_FOLDER_LINK 1002

// Control of the macro picker
#define IDC_PICKER_MACROS 1015

// Controls of the dialog of a macro's conditions
#define IDC_WHERE_MACRO   1018
#define IDC_WHERE_FILES   1019
#define IDC_WHERE_CONFIGS 1020

// Control of the recent runs' view
#define IDC_RECENT_LIST   1021
