// The view of dispatch's last runs, newest first, as plain rows of text: the
// dialog layer knows nothing of dispatch or its verdicts.
#pragma once

#include <vector>

#include "Afx.h"
#include "AfxWString.h"

// One line of the view, in the face shown.
struct RecentRunRow {
    AfxWString time;    // "12:34:56"
    AfxWString event;   // the event's name
    AfxWString macro;   // the macro's file name; empty for a line of the call itself
    AfxWString result;  // ran, or why not, and what its conditions decided
};

class CRecentRunsDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // Shows `rows` in their order; a line that says nothing has run when there are none.
    explicit CRecentRunsDialog(std::vector<RecentRunRow> rows, CWnd* parent = nullptr);
    ~CRecentRunsDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    CListBox _list;
    std::vector<RecentRunRow> _rows;
};
