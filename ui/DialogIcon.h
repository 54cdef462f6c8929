// A dialog's icon control at the size for the dialog's DPI. The system's
// icon control loads its icon at the size for 96 DPI whatever the display's,
// so above 96 DPI the icon is loaded again at its scaled size (32 pixels at
// 96 DPI), and again when the dialog moves to a monitor of another DPI
// (AFX_WM_DPICHANGED_AFTERPARENT). At 96 DPI the control stays as the system
// made it.
#pragma once

#include "Afx.h"

class CDialogIcon : public CStatic {
public:
    // Binds the first icon control of `dialog`, which shows icon `iconId` of
    // the resource module; nothing when the dialog has none.
    void Bind(CWnd& dialog, UINT iconId);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Loads the icon at the size for the control's DPI; `always` also at 96.
    void Fit(bool always);

    UINT _iconId = 0;
    AfxIcon _icon;
};
