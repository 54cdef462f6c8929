// A static text control that works as a hyperlink: link, visited and hover
// colours (for a dark background when the dialogs' theme is dark), a
// pointing-hand cursor, a tooltip with the URL, and a click that
// opens the URL through the shell, or through the program that opens ".htm"
// files when the shell cannot.
#pragma once

#include "Afx.h"

class CLinkStatic : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    CLinkStatic();
    ~CLinkStatic() override;

    // Given before subclassing, the URL also becomes the text of a static
    // that has none; given after, the text stays as it is.
    virtual void SetLinkUrl(AfxWString url);
    virtual void MarkVisited(BOOL visited);
    // Rebuilds the font; the window keeps its size.
    virtual void EnableUnderline(BOOL underline);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Above 32 on success, else the shell's error code or 0 (see LinkOpening.h).
    virtual HINSTANCE OpenLink(const wchar_t* url, int showCommand);
    // The warning box for a failed open.
    virtual void ShowOpenError(int code);
    // The default value of `subKey` into `out` (at least MAX_PATH characters);
    // a Win32 error code, with `out` untouched on failure.
    virtual LONG ReadDefaultRegValue(HKEY root, const wchar_t* subKey, wchar_t* out);
    // Shrinks or grows the window to its text, by its alignment style.
    virtual void FitToText();
    // The pointing hand of the Windows help program, when there is none yet.
    virtual void LoadHandCursor();

    void OnLinkClicked();
    HBRUSH CtlColor(CDC* dc, UINT controlType);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, POINT point);
    void OnCaptureChanged(HWND newCapture);

    COLORREF _linkColor;
    COLORREF _visitedColor;
    COLORREF _hoverColor;  // COLOR_HIGHLIGHT as it was when the control was made
    BOOL _hover;
    BOOL _visited;
    BOOL _underline;
    AfxWString _url;
    CFont _font;
    AfxCursor _cursor;
    CToolTipCtrl _toolTip;

private:
    // The control's font (`fromParent`: the parent's) with the underline as set.
    void RebuildFont(bool fromParent = false);
    void LeaveHover(bool releaseCapture);
};
