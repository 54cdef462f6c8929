/*
 * Shows the version dialog, whose two link controls get their targets once the dialog exists. The
 * base OnInitDialog has to run first: it runs DoDataExchange, which attaches both members to their
 * controls, and the later calls rebuild fonts on those windows.
 */
#include "AboutDialog.h"

#include "Maker.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(IDD_ABOUT, parent) {}

CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WEB_LINK, _webLink);
    DDX_Control(dx, IDC_MAIL_LINK, _mailLink);
}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The statics keep showing the bare address and URL of the template.
    _mailLink.SetLinkUrl(L"mailto:" BRAMBLEHOOK_MAKER_EMAIL);
    _mailLink.MarkVisited(FALSE);
    _mailLink.EnableUnderline(FALSE);
    _webLink.SetLinkUrl(L"" BRAMBLEHOOK_MAKER_WEB);
    _webLink.MarkVisited(FALSE);
    _webLink.EnableUnderline(FALSE);
    return TRUE;
}
