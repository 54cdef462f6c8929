// The resources as the module carries them: the Shift-JIS texts that the ANSI
// calls read back, the dialog templates control by control, the bitmaps, the
// icon and the version block.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ControlName.h"
#include "Cp932.h"
#include "Maker.h"
#include "resource.h"

using testing_support::Cp932;

namespace {

const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// A null name gives the running program, so the resources are read from the test executable.
HMODULE Module() { return GetModuleHandleA(nullptr); }

const WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Copies the raw bytes of one resource in one language. A resource that is not found gives an
// empty vector, which callers must check before they read a header. The locked memory belongs to
// the module and needs no release.
std::vector<BYTE> ResourceBytes(LPCSTR type, LPCSTR name, WORD language = kJapanese) {
    HRSRC info = FindResourceExA(Module(), type, name, language);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(Module(), info);
    const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
    return std::vector<BYTE>(data, data + SizeofResource(Module(), info));
}

// Converts in two passes, the first for the size alone. The length is passed explicitly, so no
// closing zero is counted or stored. Empty text returns early, because the function treats a
// length of zero as an error.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), &out[0], size, nullptr, nullptr);
    return out;
}

TEST(StringTable, LoadStringAGivesTheShiftJisTexts) {
    struct Case {
        UINT id;
        const char* utf8;
    } cases[] = {
        {IDS_MENU_TEXT, "プラグインイベントをマクロと関連付けます。"},
        {IDS_STATUS_MESSAGE,
         "プラグインイベントをマクロと関連付けます。\nプラグインイベントをマクロと関連付けます。"},
        {IDS_UNINSTALL_QUERY, "アンインストールしてもよろしいですか？"},
        {IDS_PLUGIN_NAME, "Bramblehook"},
        {IDS_VERSION_TEXT, "Ver 1.00 by kestu"},
        {IDS_LOG_PATH, "ログの書き込み先：%s"},
        {IDS_LOG_NOWHERE, "Windows が DLL の完全なパスを返さないため、ログは書き込まれません。"},
        {IDS_FREQUENT_EVENT_QUESTION, "このイベントは頻繁に発生します。本当にマクロと関連付けてもいいですか？"},
        {IDS_MARK_NOT_IN_MY_MACROS, "* "},
        {IDS_MARK_FOLDER, "異常"},
        {IDS_MARK_UNUSABLE, "  （使えません）"},
        {IDS_LINK_CANNOT_OPEN, "ハイパーリンクを開けません:\n\n"},
        {IDS_LINK_UNKNOWN_ERROR, "不明なエラー (%d) が発生しました。"},
        {IDS_LINK_ERROR + 2, "指定されたファイルが見つかりません。"},
        {IDS_LINK_ERROR + 26, "共有違反が発生しました。"},
        {IDS_LINK_ERROR + IDS_LINK_ERROR_LAST, "指定されたダイナミック リンク ライブラリが見つかりません。"},
        {IDS_CANNOT_RUN_HERE, "ウィンドウなしで来るため、この EmEditor ではマクロを実行できません"},
        {IDS_REFUSED_FILES + 1, "ファイルパターンの %d 番目「%s」は何も除外しません。'!' の後にはパターンが必要です。"},
        {IDS_UNTITLED, "（無題）"},
        {IDS_CHECK_CONFIG_UNCHECKED, "文書の設定をエディタから得られない"},
        {IDS_OUTCOME, "実行"},
        {IDS_OUTCOME + IDS_OUTCOME_LAST, "実行せず：適用先を確かめられない"},
    };
    // LoadStringA converts to the process's code page, so the byte comparisons below hold only
    // when that is 932.
    ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // 260 characters for the text, with one guard byte on each side at index 0 and index 261.
        char buffer[260 + 2];
        std::memset(buffer, 0xbd, sizeof buffer);
        const int length = LoadStringA(Module(), c.id, buffer + 1, 260);
        const std::string expected = Cp932(c.utf8);
        // The length counts bytes, two for each Japanese character. It is asserted before it is
        // used as an index into the buffer.
        ASSERT_EQ(length, static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(buffer + 1, static_cast<std::size_t>(length)), expected);
        EXPECT_EQ(buffer[1 + length], '\0');
        EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0xbd);
        // The last byte lies just past the 260 offered to the call and must be untouched.
        EXPECT_EQ(static_cast<unsigned char>(buffer[261]), 0xbd);
    }
    // After the last text of its own, a shell result without a message of
    // its own, and beyond the last.
    for (UINT none : {IDS_CHECK_CONFIG_UNCHECKED + 1, IDS_LINK_ERROR + 1, IDS_LINK_ERROR + IDS_LINK_ERROR_LAST + 1,
                      IDS_OUTCOME + IDS_OUTCOME_LAST + 1}) {
        SCOPED_TRACE(none);
        char sentinel[8] = "unset";
        // LoadString returns zero for an id that the table does not hold.
        EXPECT_EQ(LoadStringA(Module(), none, sentinel, sizeof sentinel), 0);
    }
}

// A reader of dialog templates, classic and extended.
struct Reader {
    const BYTE* p;
    const BYTE* end;
    // Copied with memcpy because a field need not lie on an aligned address. Each read moves p on,
    // so fields must be read in the order in which the template stores them.
    WORD Word() {
        WORD w;
        std::memcpy(&w, p, 2);
        p += 2;
        return w;
    }
    DWORD Dword() {
        DWORD d;
        std::memcpy(&d, p, 4);
        p += 4;
        return d;
    }
    short Short() { return static_cast<short>(Word()); }
    // Reads up to the closing zero and past it, which leaves p at the next field. An empty string
    // takes just that one word.
    std::wstring Sz() {
        std::wstring s;
        while (WORD c = Word()) s += static_cast<wchar_t>(c);
        return s;
    }
    // A name or an ordinal: "#123" for an ordinal.
    std::string NameOrOrdinal() {
        // The first word decides the form. Zero means nothing is there, 0xFFFF means an ordinal
        // follows, and anything else is already the first character, so p steps back two bytes for
        // Sz to read it again.
        WORD first = Word();
        if (first == 0) return std::string();
        if (first == 0xFFFF) return "#" + std::to_string(Word());
        p -= 2;
        return Narrow(Sz());
    }
    // The boundary is counted from the start of the template, not from the address in memory. From
    // offset 50, for example, p moves on to 52.
    void AlignDword(const BYTE* base) {
        while ((p - base) % 4) ++p;
    }
};

struct Control {
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    // -1 stands for a control without an id of its own, whichever width the template stores it in.
    int id;
    std::string className;  // "#0x0080" style ordinals are normalised to names
    std::string text;
};

// The defaults are what a missing resource gives back. Weight, italic and charset are filled for
// extended templates only, as the classic form does not store them.
struct Template {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, windowClass, caption;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::string face;
    std::vector<Control> controls;
};

// Class names are matched without regard to case, and the predefined classes
// may be stored as ordinals.
std::string ClassName(const std::string& raw) {
    // NameOrOrdinal writes ordinals in decimal, so 0x0080 arrives here as #128. An ordinal not
    // listed keeps its number, and the comparison then shows it.
    if (raw == "#128") return "BUTTON";
    if (raw == "#130") return "STATIC";
    if (raw == "#131") return "LISTBOX";
    if (raw == "#133") return "COMBOBOX";
    std::string upper = raw;
    // toupper is undefined for negative values, so a char is made unsigned before the call.
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Walks the template once from start to end. Classic and extended forms hold much the same facts
// in another order and width, so each branch must read its own fields completely or everything
// after them is misread.
Template ReadTemplate(UINT id, WORD language = kJapanese) {
    Template t;
    std::vector<BYTE> bytes = ResourceBytes(MAKEINTRESOURCEA(5) /* RT_DIALOG */, MAKEINTRESOURCEA(id), language);
    if (bytes.empty()) return t;
    Reader r{bytes.data(), bytes.data() + bytes.size()};
    const BYTE* base = bytes.data();
    // An extended template starts with version 1 and the signature 0xFFFF. The second word is read
    // only if the first one matches, so p may have moved by two bytes or four and is set back to
    // the start afterwards.
    t.extended = r.Word() == 1 && r.Word() == 0xFFFF;
    r.p = base;
    WORD count = 0;
    if (t.extended) {
        // The version and signature are read again to step over them.
        r.Word(), r.Word();
        r.Dword();  // help id
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        // The classic form stores the style before the extended style, the reverse of the extended
        // form.
        t.style = r.Dword();
        t.exStyle = r.Dword();
    }
    count = r.Word();
    t.x = r.Short(), t.y = r.Short(), t.cx = r.Short(), t.cy = r.Short();
    t.menu = r.NameOrOrdinal();
    t.windowClass = r.NameOrOrdinal();
    t.caption = Narrow(r.Sz());
    // The font fields are present only with this style. Reading them without it would swallow the
    // start of the first control.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        if (t.extended) {
            t.weight = r.Word();
            // Italic and charset are single bytes and together fill one word, so the face name
            // after them starts on a word boundary again.
            t.italic = *r.p++;
            t.charset = *r.p++;
        }
        t.face = Narrow(r.Sz());
    }
    for (WORD i = 0; i < count; ++i) {
        // Each control starts on a DWORD boundary, but the strings before it can end between two.
        r.AlignDword(base);
        Control c;
        if (t.extended) {
            r.Dword();  // help id
            c.exStyle = r.Dword();
            c.style = r.Dword();
        } else {
            c.style = r.Dword();
            c.exStyle = r.Dword();
        }
        c.x = r.Short(), c.y = r.Short(), c.cx = r.Short(), c.cy = r.Short();
        // The id takes four bytes in the extended form and two in the classic one.
        c.id = t.extended ? static_cast<int>(r.Dword()) : static_cast<int>(r.Word());
        // An id of -1 comes out of a classic template's 16 bits as 0xFFFF, so both forms are
        // brought to -1.
        if (c.id == 0xFFFF || c.id == -1) c.id = -1;
        c.className = ClassName(r.NameOrOrdinal());
        c.text = r.NameOrOrdinal();
        const WORD extra = r.Word();
        // Any creation data of the control is skipped, so that the next control is found.
        r.p += extra;
        t.controls.push_back(c);
    }
    return t;
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero, so it adds no bit and is written only to show the alignment. WS_GROUP must be
// in the templates' labels too, since styles are compared whole.
constexpr DWORD kText = kChild | WS_GROUP | SS_LEFT;
constexpr DWORD kPush = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;

void ExpectControls(const Template& t, const std::vector<Control>& expected) {
    // The loop uses one index for both lists, so a difference in number ends the comparison before
    // any control is read.
    ASSERT_EQ(t.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Control& e = expected[i];
        const Control& a = t.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " of the template, " + ui_tests::ControlName(e.id));
        EXPECT_EQ(a.id, e.id);
        EXPECT_EQ(a.className, e.className);
        EXPECT_EQ(a.style, e.style) << std::hex << a.style << " vs " << e.style;
        EXPECT_EQ(a.exStyle, e.exStyle);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.cx, e.cx);
        EXPECT_EQ(a.cy, e.cy);
        EXPECT_EQ(a.text, e.text);
    }
}

// The order of the list is checked as well as its content, because the order in the template is
// the tab order and decides which control a label's access key reaches.
TEST(DialogTemplates, ConfigurationDialogIsAnExtendedTemplateWithEveryControl) {
    const Template t = ReadTemplate(IDD_CONFIG);
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.cx, 227);
    EXPECT_EQ(t.cy, 236);
    EXPECT_EQ(t.caption, "Bramblehook");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, 1);
    EXPECT_EQ(t.face, Cp932("ＭＳ Ｐゴシック"));
    ExpectControls(t, {
        {0, kChild | SS_ICON, 6, 9, 20, 20, -1, "STATIC", "#105"},
        {0, kText, 30, 15, 106, 8, -1, "STATIC", Cp932("各種イベントとマクロを関連付けます")},
        {0, kText, 6, 42, 32, 8, -1, "STATIC", Cp932("イベント(&E)")},
        {0, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 48, 39, 105, 96, IDC_EVENT, "COMBOBOX", ""},
        {0, kText, 12, 57, 18, 8, -1, "STATIC", Cp932("説明：")},
        {WS_EX_STATICEDGE, kText, 33, 57, 120, 18, IDC_DESCRIPTION, "STATIC",
         Cp932("未指定AAAAAAAA AAAAAAAAAA AAAAAAAA AAAAA AAAAAAAAAAAAAAAAAA")},
        {0, kCheck, 9, 78, 122, 12, IDC_ENABLED, "BUTTON", Cp932("このイベントにマクロを関連付ける(&A)")},
        {0, kText, 9, 93, 74, 8, -1, "STATIC", Cp932("関連付けられるマクロ(&M)")},
        {0, kChild | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
         9, 105, 144, 69, IDC_MACROS, "LISTBOX", ""},
        {0, kPush, 98, 91, 55, 12, IDC_WHERE, "BUTTON", Cp932("条件(&H)...")},
        {WS_EX_STATICEDGE, kText, 9, 180, 210, 27, -1, "STATIC",
         Cp932("関連付けられたマクロは、先頭から順に実行されます。\n名前の前に '*' "
               "の付いているマクロは、マイマクロから削除されているため実行されません。")},
        {0, kCheck, 9, 210, 114, 10, IDC_LOGGING, "BUTTON", Cp932("マクロの実行状況をログに残す(&L)")},
        {0, kCheck, 9, 222, 126, 10, IDC_DISABLE, "BUTTON", Cp932("このプラグインの機能を無効にする(&Y)")},
        {0, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 159, 9, 64, 14, IDOK, "BUTTON", "OK"},
        {0, kPush, 159, 27, 64, 14, IDCANCEL, "BUTTON", Cp932("キャンセル")},
        {0, kPush, 159, 45, 64, 14, IDC_REFRESH, "BUTTON", Cp932("情報を更新(&R)")},
        {0, kPush, 159, 81, 64, 14, IDC_RECENT_RUNS, "BUTTON", Cp932("実行履歴(&S)...")},
        {0, kPush, 159, 105, 64, 14, IDC_ADD, "BUTTON", Cp932("新規に追加(&N)...")},
        {0, kPush, 159, 123, 64, 14, IDC_DELETE, "BUTTON", Cp932("削除(&D)")},
        {0, kPush, 159, 141, 64, 14, IDC_UP, "BUTTON", Cp932("上へ(&U)")},
        {0, kPush, 159, 159, 64, 14, IDC_DOWN, "BUTTON", Cp932("下へ(&X)")},
        {0, kPush, 159, 216, 64, 14, IDC_VERSION, "BUTTON", Cp932("バージョン情報(&V)...")},
    });
}

TEST(DialogTemplates, AboutDialogIsAClassicTemplateWithoutSystemMenu) {
    const Template t = ReadTemplate(IDD_ABOUT);
    EXPECT_FALSE(t.extended);
    // WS_SYSMENU is not part of this value, unlike in the configuration dialog's style.
    EXPECT_EQ(t.style, 0x80C000C0u);
    EXPECT_EQ(t.cx, 203);
    EXPECT_EQ(t.cy, 76);
    EXPECT_EQ(t.caption, "Bramblehook");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.face, Cp932("ＭＳ Ｐゴシック"));
    // The links' texts and targets come from the program (the files it knows).
    ExpectControls(t, {
        {0, kChild | SS_ICON, 9, 9, 20, 20, -1, "STATIC", "#105"},
        {0, kText, 36, 9, 94, 8, -1, "STATIC", "Bramblehook Ver 1.00"},
        {0, kText, 36, 21, 75, 8, -1, "STATIC", BRAMBLEHOOK_MAKER_NOTICE},
        {0, kText, 36, 33, 75, 8, -1, "STATIC", Cp932("MIT ライセンス")},
        {0, kText, 39, 48, 44, 8, -1, "STATIC", Cp932("説明書")},
        {0, kText | SS_NOPREFIX, 87, 48, 80, 8, IDC_README_LINK, "STATIC", ""},
        {0, kText, 39, 60, 44, 8, -1, "STATIC", Cp932("フォルダー")},
        {0, kText | SS_NOPREFIX, 87, 60, 80, 8, IDC_FOLDER_LINK, "STATIC", ""},
        {0, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 147, 9, 50, 14, IDOK, "BUTTON", "OK"},
    });
}

// LBS_MULTIPLESEL is what allows several macros to be added in one go. The list also has its own
// id, apart from that of the configuration dialog's list.
TEST(DialogTemplates, MacroPickerIsAClassicTemplateWithAMultipleSelectionList) {
    const Template t = ReadTemplate(IDD_MACRO_PICKER);
    EXPECT_FALSE(t.extended);
    EXPECT_EQ(t.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.cx, 195);
    EXPECT_EQ(t.cy, 122);
    EXPECT_EQ(t.caption, Cp932("マイマクロの選択"));
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.face, Cp932("ＭＳ Ｐゴシック"));
    ExpectControls(t, {
        {0, kText, 6, 6, 98, 8, -1, "STATIC", Cp932("追加するマクロを選択してください")},
        {0, kChild | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
         6, 18, 129, 96, IDC_PICKER_MACROS, "LISTBOX", ""},
        {0, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 141, 9, 50, 14, IDOK, "BUTTON", "OK"},
        {0, kPush, 141, 26, 50, 14, IDCANCEL, "BUTTON", Cp932("キャンセル")},
    });
}

// The access key of a control's text ('&' and the letter after it, "&&"
// standing for itself), upper-cased; 0 for none.
char AccessKey(const std::string& text) {
    // Going byte by byte is sound in Shift-JIS, as no trail byte has the value of '&'. The bound
    // leaves a lone '&' at the end out, and an empty text gives no key. \"OK\" gives 0 and
    // \"(&E)\" gives 'E'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            // Steps over the second '&' too, so that it is not taken for the start of a key.
            ++i;
            continue;
        }
        return static_cast<char>(toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// In every dialog of both faces each access key reaches one control: no two
// texts share one, and a label's key reaches the control after it (what
// the dialog manager gives the focus to), which must take the focus.
TEST(DialogTemplates, AccessKeysDoNotClashInEitherFace) {
    const struct Dialog {
        const char* name;
        UINT id;
        // For the configuration dialog the 13 are E, A, M, H, L, Y, R, S, N, D, U, X and V, as its
        // Japanese template has them. The count shows when a text loses its key in either
        // language.
        std::size_t keys;  // how many texts have one
    } dialogs[] = {
        {"configuration", IDD_CONFIG, 13},
        {"about", IDD_ABOUT, 0},
        {"picker", IDD_MACRO_PICKER, 0},
        {"where", IDD_WHERE, 2},
        {"recent runs", IDD_RECENT_RUNS, 0},
    };
    const struct Face {
        const char* name;
        WORD language;
    } faces[] = {{"Japanese", kJapanese}, {"English", kEnglish}};
    for (const Face& face : faces)
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(std::string(face.name) + " " + dialog.name);
        const Template t = ReadTemplate(dialog.id, face.language);
        // A template missing in one language would have no controls and so no clashes, and must
        // not pass for that reason.
        ASSERT_FALSE(t.controls.empty());
        std::vector<std::pair<char, std::string>> seen;
        for (std::size_t i = 0; i < t.controls.size(); ++i) {
            const Control& control = t.controls[i];
            const char key = AccessKey(control.text);
            if (!key) continue;
            SCOPED_TRACE(control.text);
            // Compared with each key found earlier in the same dialog. The keys are upper-cased,
            // so &e and &E would clash.
            for (const auto& [other, text] : seen) EXPECT_NE(other, key) << "the key of \"" << text << "\" too";
            seen.emplace_back(key, control.text);
            // A button's key works the button itself. Only a label passes its key on, so the
            // checks below are for labels alone.
            if (control.className != "STATIC") continue;
            ASSERT_LT(i + 1, t.controls.size()) << "a label's key reaches nothing";
            // In the configuration dialog the label with &E is followed by the event combo box,
            // and the one with &M by the macro list. A control inserted between the two would take
            // the key away.
            const Control& reached = t.controls[i + 1];
            EXPECT_NE(reached.className, "STATIC") << "a label's key reaches another label";
            EXPECT_TRUE(reached.style & WS_TABSTOP) << ui_tests::ControlName(reached.id) << " takes no focus";
        }
        EXPECT_EQ(seen.size(), dialog.keys);
    }
    // The conditions' labels reach their fields.
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        const Template t = ReadTemplate(IDD_WHERE, face.language);
        std::vector<int> reached;
        for (std::size_t i = 0; i + 1 < t.controls.size(); ++i) {
            if (t.controls[i].className == "STATIC" && AccessKey(t.controls[i].text)) reached.push_back(t.controls[i + 1].id);
        }
        // The comparison holds the order too: the label for the files comes first, then the one
        // for the configurations.
        EXPECT_EQ(reached, (std::vector<int>{IDC_WHERE_FILES, IDC_WHERE_CONFIGS}));
    }
}

TEST(Images, BitmapsAreFourBitsPerPixelAtTheirSizes) {
    struct Case {
        UINT id;
        LONG size;
    } cases[] = {{IDB_COMMAND16, 16}, {IDB_COMMAND24, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<BYTE> bytes = ResourceBytes(MAKEINTRESOURCEA(2) /* RT_BITMAP */, MAKEINTRESOURCEA(c.id));
        // A bitmap resource carries no file header, so its bytes start directly with the
        // BITMAPINFOHEADER.
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof header);
        EXPECT_EQ(header.biWidth, c.size);
        EXPECT_EQ(header.biHeight, c.size);
        EXPECT_EQ(header.biBitCount, 4);
        // Loaded as a DIB section, the bitmap keeps the bit depth it is stored with. Otherwise it
        // would be converted to suit the display.
        HBITMAP loaded = static_cast<HBITMAP>(
            LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(loaded, nullptr);
        DIBSECTION dib = {};
        // GetObject fills a whole DIBSECTION only for a DIB section. For another kind of bitmap it
        // returns a smaller size.
        ASSERT_EQ(GetObjectA(loaded, sizeof dib, &dib), static_cast<int>(sizeof dib));
        EXPECT_EQ(dib.dsBmih.biBitCount, 4);
        DeleteObject(loaded);
    }
}

TEST(Images, IconGroupHoldsImagesOf256ColoursForEachDpi) {
    // The group is only a directory: a header of three words, then one entry of 14 bytes for each
    // image. The pixels are in separate icon resources that the entries name by id.
    std::vector<BYTE> group = ResourceBytes(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEA(IDI_PLUGIN));
    ASSERT_GE(group.size(), 6u);
    WORD header[3];
    std::memcpy(header, group.data(), sizeof header);
    EXPECT_EQ(header[1], 1) << "an icon, not a cursor";
    ASSERT_EQ(header[2], 4);
    // With four images that makes 6 + 4 * 14 = 62 bytes.
    ASSERT_EQ(group.size(), 6u + 4 * 14u);
    std::vector<int> sizes;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Entry 1, for example, starts at 6 + 14 = 20. Its first two bytes are width and height,
        // the bit count is at offset 6 and the icon's id at offset 12.
        const BYTE* entry = group.data() + 6 + 14 * i;
        WORD bitCount, iconId;
        std::memcpy(&bitCount, entry + 6, 2);
        std::memcpy(&iconId, entry + 12, 2);
        sizes.push_back(entry[0]);
        EXPECT_EQ(entry[0], entry[1]);
        EXPECT_EQ(entry[2], 0) << "0 stands for 256 colours";
        EXPECT_EQ(bitCount, 8);
        // The id leads to the image itself, whose own header must agree with what the directory
        // says of it.
        std::vector<BYTE> image = ResourceBytes(MAKEINTRESOURCEA(3) /* RT_ICON */, MAKEINTRESOURCEA(iconId));
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER bih;
        std::memcpy(&bih, image.data(), sizeof bih);
        EXPECT_EQ(bih.biWidth, entry[0]);
        EXPECT_EQ(bih.biBitCount, 8);
    }
    // 32 at 96 DPI, 48 at 144, 64 at 192 (and 16 for small icons).
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64}));
}

TEST(VersionBlock, JapaneseStringBlockHoldsTheTexts) {
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    // The pointers that VerQueryValueA gives lie inside this block, so it has to live as long as
    // they are used.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one, so 0x00010000 is 1.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        {"FileVersion", "1.00"},
        {"ProductVersion", "1.00"},
        {"FileDescription", "Bramblehook Plugin for EmEditor"},
        {"InternalName", "Bramblehook"},
        {"ProductName", "Bramblehook"},
        {"OriginalFilename", "Bramblehook.dll"},
        {"Comments", Cp932("プラグインイベントをマクロと関連付けます。")},
        {"LegalCopyright", BRAMBLEHOOK_MAKER_NOTICE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char* value = nullptr;
        // The block's name is the language and the code page in hexadecimal: 0411 for Japanese and
        // 04b0, which is 1200, for Unicode. It has to agree with the Translation value checked
        // below.
        const std::string query = std::string("\\StringFileInfo\\041104b0\\") + c.name;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
        EXPECT_EQ(std::string(value), c.value);
    }
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // Four bytes make one pair of language and code page, so the block is announced in a single
    // language.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);
}

}  // namespace
