#include "AboutDialog.h"

#include <shlwapi.h>

#include <utility>

#include "resource.h"

namespace {

// Shows the last part of `path` (the file or folder's own name) and opens
// `path`; the tooltip shows all of it. No path: no link.
void ShowLink(CLinkStatic& link, const AfxWString& path) {
    if (path.empty()) {
        link.ShowWindow(SW_HIDE);
        return;
    }
    AfxWString trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == L'\\') trimmed.pop_back();
    link.SetWindowText(::PathFindFileNameW(trimmed.c_str()));
    link.SetLinkUrl(path);
    link.MarkVisited(FALSE);
    link.EnableUnderline(FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(AboutLinks links, CWnd* parent) : CDialog(IDD_ABOUT, parent), _links(std::move(links)) {}

CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_README_LINK, _readMeLink);
    DDX_Control(dx, IDC_FOLDER_LINK, _folderLink);
}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    _icon.Bind(*this, IDI_PLUGIN);
    ShowLink(_readMeLink, _links.readMe);
    ShowLink(_folderLink, _links.folder);
    return TRUE;
}
