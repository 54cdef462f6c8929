// The version dialog: icon, name and version, the maker's notice, the
// licence, and links to the read-me beside the DLL and to the folder that
// holds them.
#pragma once

#include "Afx.h"
#include "DialogIcon.h"
#include "LinkStatic.h"

// Where the About dialog's links lead, on the user's own machine: given by
// the program, which knows where its files lie. An empty path shows no link.
struct AboutLinks {
    AfxWString readMe;  // the read-me's full path
    AfxWString folder;  // the folder that holds the DLL and the read-me
};

class CAboutDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CAboutDialog(AboutLinks links = AboutLinks(), CWnd* parent = nullptr);
    ~CAboutDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    AboutLinks _links;
    CLinkStatic _readMeLink;
    CLinkStatic _folderLink;
    CDialogIcon _icon;
};
