#include "RecentRunsDialog.h"

#include <algorithm>
#include <utility>

#include "AfxString.h"
#include "resource.h"

namespace {

// Where the event, macro and result columns start, in dialog units from the
// list's left edge; the headings of the template stand over them.
constexpr int kTabStops[] = {40, 136, 204};
constexpr int kTabCount = static_cast<int>(sizeof kTabStops / sizeof kTabStops[0]);

}  // namespace

BEGIN_MESSAGE_MAP(CRecentRunsDialog, CDialog)
END_MESSAGE_MAP()

CRecentRunsDialog::CRecentRunsDialog(std::vector<RecentRunRow> rows, CWnd* parent)
    : CDialog(IDD_RECENT_RUNS, parent), _rows(std::move(rows)) {}

CRecentRunsDialog::~CRecentRunsDialog() = default;

void CRecentRunsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RECENT_LIST, _list);
}

BOOL CRecentRunsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    _list.SendMessage(LB_SETTABSTOPS, kTabCount, reinterpret_cast<LPARAM>(kTabStops));
    if (_rows.empty()) _list.AddString(AfxLoadString(IDS_RECENT_NONE).c_str());
    // The list scrolls sideways as far as its longest line reaches, its tabs
    // expanded at the stops in pixels.
    RECT stops = {kTabStops[0], kTabStops[1], kTabStops[2], 0};
    ::MapDialogRect(GetSafeHwnd(), &stops);
    int pixelStops[kTabCount] = {static_cast<int>(stops.left), static_cast<int>(stops.top),
                                 static_cast<int>(stops.right)};
    const HDC dc = ::GetDC(_list.GetSafeHwnd());
    const HGDIOBJ font = dc ? ::SelectObject(dc, _list.GetFont()) : nullptr;
    LONG widest = 0;
    for (const RecentRunRow& row : _rows) {
        const AfxWString line = row.time + L'\t' + row.event + L'\t' + row.macro + L'\t' + row.result;
        _list.AddString(line.c_str());
        if (dc) {
            const DWORD extent = ::GetTabbedTextExtentW(dc, line.c_str(), static_cast<int>(line.size()), kTabCount,
                                                        pixelStops);
            widest = std::max<LONG>(widest, LOWORD(extent));
        }
    }
    if (dc) {
        ::SelectObject(dc, font);
        ::ReleaseDC(_list.GetSafeHwnd(), dc);
    }
    _list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8));
    return TRUE;
}
