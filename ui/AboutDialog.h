// The version dialog: icon, name and version, the maker's notice, and links
// for mail and the web page.
#pragma once

#include "Afx.h"
#include "LinkStatic.h"

class CAboutDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CAboutDialog(CWnd* parent = nullptr);
    ~CAboutDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    CLinkStatic _webLink;
    CLinkStatic _mailLink;
};
