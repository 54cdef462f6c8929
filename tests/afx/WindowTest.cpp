// The window base and message maps on real windows: subclassing, the map
// chain to the base class, Default() to the original procedure, reflection
// of control notifications, and the exception boundary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Afx.h"

namespace {

// A hidden top-level window with a static child, made on the test's thread.
struct Host {
    // Declared before `child`, which needs it: members are initialised in the order of their
    // declaration.
    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    // The 42 in the menu argument is the control id, which the ON_CONTROL entry of Parent expects.
    // SS_NOTIFY lets the static report clicks.
    HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 100, 20, parent,
                                 reinterpret_cast<HMENU>(42), nullptr, nullptr);
    // Destroying the parent takes the child along; a test may already have done so. In the tests
    // the window objects are declared after the Host, so they are destructed first, while these
    // windows still exist.
    ~Host() {
        if (IsWindow(parent)) DestroyWindow(parent);
    }
};

// Keeps handler calls as text, so one comparison covers which handler ran, in what order and with
// which decoded arguments.
class BaseWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::vector<std::string> calls;
    void OnMouseMove(UINT flags, POINT point) {
        calls.push_back("base move " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
    }
    // Should stay unreached through a DerivedWnd, whose map has its own entry; a "base cursor"
    // line in `calls` would give away a wrong lookup order.
    BOOL OnSetCursor(HWND, UINT hitTest, UINT) {
        calls.push_back("base cursor " + std::to_string(hitTest));
        return FALSE;
    }
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
    DECLARE_MESSAGE_MAP()

public:
    // Both flags start with the opposite of what the test expects, so a hook that is never called
    // fails it too.
    bool procWasOursInPreSubclass = true;
    bool boundInPreSubclass = false;
    AfxWString textSeenAfterDefault;

    // Catches the moment between binding and subclassing: the object is already found by its
    // handle, but the window still has its old procedure.
    void PreSubclassWindow() override {
        procWasOursInPreSubclass =
            GetWindowLongPtrW(_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc);
        boundInPreSubclass = FromHandlePermanent(_hWnd) == this;
    }
    BOOL OnSetCursor(HWND, UINT hitTest, UINT message) {
        calls.push_back("derived cursor " + std::to_string(hitTest) + " " + std::to_string(message));
        return TRUE;
    }
    void OnCaptureChanged(HWND) {
        // Default() hands the message being handled to the static's own procedure.
        Default();
        // Read after Default() to show that the object still works then, and stored before the
        // throw, which would skip it.
        textSeenAfterDefault = GetWindowText();
        throw std::runtime_error("must not leave the window procedure");
    }
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

TEST(WindowBase, SubclassingRoutesMessagesThroughTheMapChain) {
    Host host;
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(host.child));
    EXPECT_FALSE(wnd.procWasOursInPreSubclass);
    EXPECT_TRUE(wnd.boundInPreSubclass);
    EXPECT_EQ(GetWindowLongPtrW(host.child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
    EXPECT_TRUE(IsWindowUnicode(host.child)) << "the object sees its messages wide";
    EXPECT_EQ(CWnd::FromHandlePermanent(host.child), &wnd);

    // The derived entry wins; the base entry is reached for what the derived map lacks.
    EXPECT_EQ(SendMessageA(host.child, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    // Coordinates are signed 16-bit halves of lParam: 65535 is 0xFFFF and arrives as -1, as it
    // does for a pointer left of or above the window. MK_LBUTTON is 1, hence "base move 1 7,-1".
    SendMessageA(host.child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, 65535));
    // HTCLIENT is 1 and WM_MOUSEMOVE 512. The vector also proves that the cursor message did not
    // go on to the base handler.
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived cursor 1 512", "base move 1 7,-1"}));

    // What no map lists goes to the original procedure.
    EXPECT_TRUE(SetWindowTextA(host.child, "changed"));
    EXPECT_EQ(wnd.GetWindowText(), L"changed");

    // A second object cannot take a bound window.
    CWnd other;
    EXPECT_FALSE(other.SubclassWindow(host.child));
    EXPECT_FALSE(other.SubclassWindow(nullptr));
}

TEST(WindowBase, DefaultPassesTheCurrentMessageAndExceptionsStayInside) {
    Host host;
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(host.child));
    SetWindowTextA(host.child, "before");
    // A start value that differs from the expected 0, so the check shows that the send really
    // delivered a result.
    LRESULT result = 12345;
    EXPECT_NO_THROW(result = SendMessageA(host.child, WM_CAPTURECHANGED, 0, 0));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(wnd.textSeenAfterDefault, L"before");
    EXPECT_TRUE(IsWindow(host.child)) << "the window survives the handler's exception";
}

TEST(WindowBase, DestroyedWindowUnbindsAndUnsubclassRestoresTheProcedure) {
    Host host;
    // Read and compared through the same ANSI call: the A and W forms may give different values
    // for one procedure.
    const LONG_PTR original = GetWindowLongPtrA(host.child, GWLP_WNDPROC);
    {
        // The scope ends an object that has already let go of its window, before a second one
        // takes the same child.
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(host.child));
        EXPECT_EQ(wnd.UnsubclassWindow(), host.child);
        EXPECT_EQ(GetWindowLongPtrA(host.child, GWLP_WNDPROC), original);
        EXPECT_EQ(CWnd::FromHandlePermanent(host.child), nullptr);
        EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    }
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(host.child));
    // The child is destroyed through its parent, without a call on `wnd`, so the object has to
    // learn of it from the window's own messages.
    DestroyWindow(host.parent);
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(host.child), nullptr);
}

// Reflection: the parent offers a control's own notifications to it first.
class ReflectingChild : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    int clicks = 0;
    void OnClicked() { ++clicks; }
    // Sets the text colour on the sender's device context and returns a stock brush, which nobody
    // has to delete.
    HBRUSH CtlColor(CDC* dc, UINT controlType) {
        dc->SetTextColor(RGB(1, 2, 3));
        lastType = controlType;
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    // 99 is no CTLCOLOR_ value, so it stays recognisable if the handler is not called.
    UINT lastType = 99;
};

BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class Parent : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    int parentClicks = 0;
    void OnChildClicked() { ++parentClicks; }
};

// Both the code and the id must fit, which is why the double click in the test below leaves the
// count alone.
BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_CONTROL(STN_CLICKED, 42, OnChildClicked)
END_MESSAGE_MAP()

TEST(MessageReflection, ControlHandlesItsOwnNotificationBeforeTheParent) {
    // The two cases send the same messages and differ in the object bound to the child: a
    // reflecting one takes the click (1, 0), a plain one leaves it to the parent (0, 1).
    struct Case {
        bool reflecting;
        int childClicks;
        int parentClicks;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reflecting ? "reflecting child" : "plain child");
        Host host;
        Parent parent;
        ReflectingChild reflecting;
        CWnd plain;
        ASSERT_TRUE(parent.SubclassWindow(host.parent));
        // One of the two objects stays unbound. In the plain case that is `reflecting`, so its
        // count must remain 0.
        ASSERT_TRUE(c.reflecting ? reflecting.SubclassWindow(host.child) : plain.SubclassWindow(host.child));
        SendMessageA(host.parent, WM_COMMAND, MAKEWPARAM(42, STN_CLICKED), reinterpret_cast<LPARAM>(host.child));
        EXPECT_EQ(reflecting.clicks, c.childClicks);
        EXPECT_EQ(parent.parentClicks, c.parentClicks);
        // Another notification code is no click.
        SendMessageA(host.parent, WM_COMMAND, MAKEWPARAM(42, STN_DBLCLK), reinterpret_cast<LPARAM>(host.child));
        EXPECT_EQ(reflecting.clicks, c.childClicks);
        EXPECT_EQ(parent.parentClicks, c.parentClicks);
    }
}

TEST(MessageReflection, CtlColorReturnsTheControlsBrushAndColours) {
    Host host;
    Parent parent;
    ReflectingChild child;
    ASSERT_TRUE(parent.SubclassWindow(host.parent));
    ASSERT_TRUE(child.SubclassWindow(host.child));
    HDC dc = CreateCompatibleDC(nullptr);
    // A colour other than the handler's, so that RGB(1, 2, 3) afterwards can only come from the
    // call.
    SetTextColor(dc, RGB(200, 200, 200));
    // Sent to the parent, as a static does before it paints; the parent has no entry for it, and
    // brush and colour must come back from the child.
    const LRESULT brush = SendMessageA(host.parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(host.child));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(child.lastType, static_cast<UINT>(CTLCOLOR_STATIC));
    DeleteDC(dc);
}

TEST(GdiOwners, FontAndCursorAreDeletedByTheirLastOwner) {
    LOGFONTW logFont = {};
    logFont.lfHeight = -12;
    HFONT handle = nullptr;
    {
        CFont first;
        ASSERT_TRUE(first.CreateFontIndirect(&logFont));
        // The raw handle is kept to ask about the font after its owner is gone.
        handle = first.GetSafeHandle();
        // The move must empty `first`: both objects end at the same brace, and a handle left in
        // both would be deleted twice.
        CFont second(std::move(first));
        EXPECT_EQ(first.GetSafeHandle(), nullptr);
        EXPECT_EQ(second.GetSafeHandle(), handle);
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_FONT));
    }
    // GetObjectType gives 0 for a handle that is no longer valid.
    EXPECT_EQ(GetObjectType(handle), 0u) << "deleted with its owner";

    // A system cursor is shared and must not be destroyed, so the owner gets a private copy.
    HCURSOR copy = static_cast<HCURSOR>(CopyIcon(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))));
    ASSERT_NE(copy, nullptr);
    {
        AfxCursor owner(copy);
        AfxCursor moved = std::move(owner);
        EXPECT_EQ(owner.Get(), nullptr);
        EXPECT_EQ(moved.Get(), copy);
    }
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(copy, &info)) << "destroyed with its owner";
}

TEST(ControlWrappers, ListAndComboReturnTheRawResults) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    // Without LBS_SORT entries keep the order in which they are added, which the indices below
    // rely on.
    HWND single = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    HWND multiple = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_MULTIPLESEL, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    CListBox list, multi;
    CComboBox box;
    ASSERT_TRUE(list.SubclassWindow(single));
    ASSERT_TRUE(multi.SubclassWindow(multiple));
    ASSERT_TRUE(box.SubclassWindow(combo));

    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(0), LB_ERR) << "no entry 0 in an empty list";
    EXPECT_EQ(list.AddString(L"a"), 0);
    EXPECT_EQ(list.AddString(L"b"), 1);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.SetCurSel(5), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), 1) << "a rejected index keeps the selection";
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetSelItems(4, nullptr), LB_ERR) << "a single-selection list has no selected items";

    for (int i = 0; i < 6; ++i) multi.AddString(std::to_wstring(i).c_str());
    // Selected as 5, 1, 3 but reported in index order, so a maximum of 2 yields 1 and 3 and leaves
    // out 5.
    for (int i : {5, 1, 3}) SendMessageA(multiple, LB_SETSEL, TRUE, i);
    int items[4];
    // A filler that no index here can equal shows which slots were written.
    std::fill(std::begin(items), std::end(items), 0xbdbd);
    EXPECT_EQ(multi.GetSelItems(2, items), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(items[2], 0xbdbd) << "nothing written past the maximum";

    EXPECT_EQ(box.GetCurSel(), CB_ERR);
    EXPECT_EQ(box.InsertString(0, L"second"), 0);
    // Inserted at 0 again, it moves "second" to index 1, where the next read finds it.
    EXPECT_EQ(box.InsertString(0, L"first"), 0);
    AfxWString text = L"sentinel";
    EXPECT_EQ(box.GetLBText(1, text), 6);
    EXPECT_EQ(text, L"second");
    // Two entries have the indices 0 and 1, so 2 fails, and the text of the read before must be
    // emptied, not kept.
    EXPECT_EQ(box.GetLBText(2, text), CB_ERR);
    EXPECT_EQ(text, L"");
    EXPECT_EQ(box.SetCurSel(1), 1);
    EXPECT_EQ(box.GetCurSel(), 1);
    // Takes the three controls along while their wrapper objects still exist.
    DestroyWindow(parent);
}

}  // namespace
