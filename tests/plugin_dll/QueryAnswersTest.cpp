// The editor's queries: status, the three resource ids and the PlugInProc
// requests that answer without a window.
#include <windows.h>

#include <string>
#include <vector>

#include "Cp932.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TestHive;

// Any value but 0 would do for the terminator scan: a buffer nobody wrote to then holds no NUL, in
// either character width, and counts as not terminated.
constexpr unsigned char kGuard = 0xBD;
constexpr std::size_t kGuardSize = 32;

// A buffer of `size` characters for the plug-in to fill, with guard bytes on
// both sides.
template <typename Char>
class GuardedText {
public:
    // `_bytes` is sized from `_size`, so `_size` has to stay declared before it. A size of 0 is
    // allowed: the two guards then lie side by side.
    explicit GuardedText(std::size_t size)
        : _size(size * sizeof(Char)), _bytes(kGuardSize + _size + kGuardSize, kGuard) {}
    // Points just past the leading guard, so it is a real address even for size 0, where it is the
    // first byte of the trailing guard and a lone terminator written there shows up.
    Char* Data() { return reinterpret_cast<Char*>(_bytes.data() + kGuardSize); }
    // Tells only whether the writes stayed inside the buffer; one pass compares byte i of the
    // leading guard and byte i of the trailing one.
    bool GuardsIntact() const {
        for (std::size_t i = 0; i < kGuardSize; ++i) {
            if (_bytes[i] != kGuard || _bytes[kGuardSize + _size + i] != kGuard) return false;
        }
        return true;
    }
    // Stricter than GuardsIntact(): the text area must still hold the fill as well, so a single
    // terminator written into it counts as a change.
    bool Untouched() const {
        for (unsigned char b : _bytes) {
            if (b != kGuard) return false;
        }
        return true;
    }
    // The characters before the first NUL, or all of them when there is none.
    std::basic_string<Char> Text() const { return std::basic_string<Char>(Chars(), Length()); }
    // A full buffer without a NUL gives a length equal to its capacity, hence the strict
    // comparison. With size 0 this is false, as there is no room for a NUL.
    bool Terminated() const { return Length() < _size / sizeof(Char); }

private:
    const Char* Chars() const { return reinterpret_cast<const Char*>(_bytes.data() + kGuardSize); }
    // The bound is tested before the character is read, so the scan never runs on into the
    // trailing guard.
    std::size_t Length() const {
        std::size_t length = 0;
        while (length < _size / sizeof(Char) && Chars()[length] != 0) ++length;
        return length;
    }

    // Kept in bytes for the guard arithmetic; divide by sizeof(Char) to get characters.
    std::size_t _size;  // in bytes
    std::vector<unsigned char> _bytes;
};
using GuardedBuffer = GuardedText<char>;

// googletest builds a new fixture for each test, so each one calls Load() itself, after writing
// any registry values the DLL is to find.
class QueryAnswersTest : public PluginDllTest {};

TEST_F(QueryAnswersTest, QueryStatusStoresFalseAndReturnsTrueEveryTime) {
    Load();
    // Values that differ from FALSE in one byte, in several or in all four, so that storing less
    // than a whole BOOL would leave a remainder behind.
    const BOOL before[] = {0, 1, 0x7FFF, -1, 0x5A5A5A5A};
    for (int round = 0; round < 2; ++round) {
        for (BOOL sentinel : before) {
            SCOPED_TRACE("round " + std::to_string(round) + ", checked before " +
                         std::to_string(sentinel));
            BOOL checked = sentinel;
            EXPECT_EQ(Host().Plugin().Exports().QueryStatus(Editor(), &checked), TRUE);
            EXPECT_EQ(checked, FALSE);
        }
        // Whatever the plug-in does meanwhile does not change the answer.
        Host().FireEvent(0x400 | 0x40 | 0x8000, 0x1234);
    }
}

TEST_F(QueryAnswersTest, ResourceIdsAreFixedWhateverTheState) {
    // Settings go in before Load(), so the DLL starts with Disable set and a macro bound, a state
    // in which the ids could differ if they depended on it.
    TestHive::SetDword(Key(""), "Disable", 1);
    BindInRegistry("EVENT_SET_FOCUS", true, {"C:\\m\\a.jsee"});
    Load();
    const auto& e = Host().Plugin().Exports();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(e.GetMenuTextID(), 1u);
        EXPECT_EQ(e.GetStatusMessageID(), 2u);
        EXPECT_EQ(e.GetBitmapID(), 101u);
        Host().FireEvent(round == 0 ? 0x2000 : 0x400, 7);
    }
}

TEST_F(QueryAnswersTest, BitmapRequestFollowsBitZeroOfWParam) {
    Load();
    struct Case {
        WPARAM wParam;
        LRESULT bitmap;
    };
    // Only bit 0 decides: 2 and 0xFFFFFFFE are not zero and still give 101, while 3 and 0xFFFFFFFF
    // give 102.
    const Case cases[] = {{0, 101}, {1, 102}, {2, 101}, {3, 102}, {0xFFFFFFFE, 101}, {0xFFFFFFFF, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wParam " + std::to_string(c.wParam));
        GuardedBuffer buffer(16);
        EXPECT_EQ(Host().Request(0x908, c.wParam, reinterpret_cast<LPARAM>(buffer.Data())), c.bitmap);
        EXPECT_TRUE(buffer.Untouched());
    }
}

TEST_F(QueryAnswersTest, UnhandledNumbersReturnZeroAndTouchNothing) {
    Load();
    // 0x90A is a request that the plug-in does know, but it answers 0 here because the wParam sent
    // below is 80 and not the one flag it supports.
    const UINT numbers[] = {0x909, 0x8FF, 0x90A, 0, 0x816, 0xFFFFFFFF};
    for (UINT number : numbers) {
        SCOPED_TRACE("request " + std::to_string(number));
        GuardedBuffer buffer(80);
        EXPECT_EQ(Host().Request(number, 80, reinterpret_cast<LPARAM>(buffer.Data())), 0);
        EXPECT_TRUE(buffer.Untouched());
    }
    // Answering 0 must also have no side effects: no message sent to the editor and no settings
    // key created.
    EXPECT_TRUE(Host().Received().empty());
    EXPECT_FALSE(TestHive::KeyExists(Key("")));
}

TEST_F(QueryAnswersTest, TheEditorsOwnQueriesAreAnsweredWithOne) {
    Load();
    for (UINT number : {0x900u, 0x906u}) {
        SCOPED_TRACE("request " + std::to_string(number));
        // The size and buffer are offered as for a text request, to show that these two ignore
        // them.
        GuardedBuffer buffer(80);
        EXPECT_EQ(Host().Request(number, 80, reinterpret_cast<LPARAM>(buffer.Data())), 1);
        EXPECT_TRUE(buffer.Untouched());
    }
}


TEST_F(QueryAnswersTest, TextAnswersCopyLikeLstrcpynAndReturnTheFullLength) {
    Load();
    struct Case {
        UINT request;
        WPARAM size;   // the buffer's size in characters, told as wParam
        bool buffer;   // false: lParam 0
        const char* expected;  // the buffer's text afterwards; null: untouched
    };
    // A size of n leaves room for n - 1 characters and the NUL: 11 cuts the 11-letter name to
    // "Bramblehoo", 12 holds it whole. Size 0 writes nothing, not even the NUL.
    const Case cases[] = {
        {0x902, 80, false, nullptr},
        {0x902, 0, false, nullptr},
        {0x902, 80, true, "Bramblehook"},
        {0x902, 12, true, "Bramblehook"},
        {0x902, 11, true, "Bramblehoo"},
        {0x902, 2, true, "B"},
        {0x902, 1, true, ""},
        {0x902, 0, true, nullptr},
        {0x904, 5, true, "Ver "},
        {0x904, 18, true, "Ver 1.00 by kestu"},
        {0x904, 17, true, "Ver 1.00 by kest"},
        {0x904, 80, true, "Ver 1.00 by kestu"},
        {0x904, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("request " + std::to_string(c.request) + ", size " + std::to_string(c.size) +
                     (c.buffer ? ", buffer" : ", lParam 0"));
        // The full length counts the NUL, 11 + 1 and 17 + 1, and stays the same however much was
        // copied, even with lParam 0.
        const LRESULT full = c.request == 0x902 ? 12 : 18;
        // Exactly as large as the plug-in is told, so writing one character too many lands in the
        // trailing guard.
        GuardedBuffer buffer(c.size);
        const LPARAM lParam = c.buffer ? reinterpret_cast<LPARAM>(buffer.Data()) : 0;
        EXPECT_EQ(Host().Request(c.request, c.size, lParam), full);
        EXPECT_TRUE(buffer.GuardsIntact());
        if (c.expected) {
            EXPECT_TRUE(buffer.Terminated());
            EXPECT_EQ(buffer.Text(), c.expected);
        } else {
            EXPECT_TRUE(buffer.Untouched());
        }
    }
}

TEST_F(QueryAnswersTest, WideTextAnswersCopyLikeLstrcpynWAndReturnTheFullLength) {
    Load();
    struct Case {
        UINT request;
        WPARAM size;   // the buffer's size in wide characters, told as wParam
        bool buffer;   // false: lParam 0
        const wchar_t* expected;  // the buffer's text afterwards; null: untouched
    };
    const Case cases[] = {
        {0x903, 80, false, nullptr},
        {0x903, 0, false, nullptr},
        {0x903, 80, true, L"Bramblehook"},
        {0x903, 12, true, L"Bramblehook"},
        {0x903, 11, true, L"Bramblehoo"},
        {0x903, 2, true, L"B"},
        {0x903, 1, true, L""},
        {0x903, 0, true, nullptr},
        {0x905, 5, true, L"Ver "},
        {0x905, 18, true, L"Ver 1.00 by kestu"},
        {0x905, 17, true, L"Ver 1.00 by kest"},
        {0x905, 80, true, L"Ver 1.00 by kestu"},
        {0x905, 1, true, L""},
        {0x905, 0, true, nullptr},
        {0x905, 80, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("request " + std::to_string(c.request) + ", size " + std::to_string(c.size) +
                     (c.buffer ? ", buffer" : ", lParam 0"));
        // Counted in characters and not bytes, so these are the same numbers as for the narrow
        // requests.
        const LRESULT full = c.request == 0x903 ? 12 : 18;
        GuardedText<wchar_t> buffer(c.size);
        const LPARAM lParam = c.buffer ? reinterpret_cast<LPARAM>(buffer.Data()) : 0;
        EXPECT_EQ(Host().Request(c.request, c.size, lParam), full);
        EXPECT_TRUE(buffer.GuardsIntact());
        if (c.expected) {
            EXPECT_TRUE(buffer.Terminated());
            EXPECT_EQ(buffer.Text(), std::wstring(c.expected));
        } else {
            EXPECT_TRUE(buffer.Untouched());
        }
    }
}

TEST_F(QueryAnswersTest, TextSizesBeyondAnIntCopyTheWholeText) {
    Load();
    // A size whose low bits say 5: read in fewer bits than wParam has, it
    // would cut the text after four characters.
    const WPARAM huge = (WPARAM{1} << (sizeof(WPARAM) * 8 - 1)) | 5;
    struct Case {
        UINT request;
        const char* expected;
    };
    // `expected` is narrow for all four requests; the wide answers are compared after widening it.
    const Case cases[] = {
        {0x902, "Bramblehook"}, {0x903, "Bramblehook"},
        {0x904, "Ver 1.00 by kestu"}, {0x905, "Ver 1.00 by kestu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("request " + std::to_string(c.request));
        const LRESULT full = static_cast<LRESULT>(std::string(c.expected).size() + 1);
        // Even request numbers fill char buffers, odd ones wchar_t buffers. The real buffer has 80
        // characters, ample for the longest text, 18 with its NUL, although the size told is far
        // larger.
        if (c.request % 2 == 0) {
            GuardedBuffer buffer(80);
            EXPECT_EQ(Host().Request(c.request, huge, reinterpret_cast<LPARAM>(buffer.Data())), full);
            EXPECT_TRUE(buffer.GuardsIntact());
            EXPECT_EQ(buffer.Text(), c.expected);
        } else {
            GuardedText<wchar_t> buffer(80);
            EXPECT_EQ(Host().Request(c.request, huge, reinterpret_cast<LPARAM>(buffer.Data())), full);
            EXPECT_TRUE(buffer.GuardsIntact());
            const std::string text = c.expected;
            // Widening character by character is enough because the texts are plain ASCII.
            EXPECT_EQ(buffer.Text(), std::wstring(text.begin(), text.end()));
        }
    }
}

TEST_F(QueryAnswersTest, InfoRequestSupportsProfessionalOnly) {
    Load();
    // The top bit of wParam set, as only a full-width reading of wParam sees it.
    const WPARAM top = WPARAM{1} << (sizeof(WPARAM) * 8 - 1);
    struct Case {
        WPARAM flag;
        LRESULT answer;
    };
    // The flag is compared as a whole, not tested as a bit: 5, 6, 7 and 0x104 all contain 4 and
    // still get 0.
    const Case cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, TRUE}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
        {0x104, 0}, {0xFFFFFFFF, 0}, {top | 4, 0}, {~WPARAM{0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag));
        GuardedBuffer buffer(16);
        EXPECT_EQ(Host().Request(0x90A, c.flag, reinterpret_cast<LPARAM>(buffer.Data())), c.answer);
        EXPECT_TRUE(buffer.Untouched());
    }
    EXPECT_TRUE(Host().Received().empty());
}

TEST_F(QueryAnswersTest, TheEditorReadsNameVersionAndMenuTexts) {
    Load();
    const editor::PluginInfo& info = Host().Info();
    EXPECT_EQ(info.name, "Bramblehook");
    EXPECT_EQ(info.nameLength, 12);
    EXPECT_EQ(info.version, "Ver 1.00 by kestu");
    EXPECT_EQ(info.versionLength, 18);
    const std::string sentence = testing_support::Cp932("プラグインイベントをマクロと関連付けます。");
    EXPECT_EQ(info.menuText, sentence);
    // The editor's 80-character buffer cuts the doubled sentence.
    EXPECT_EQ(info.statusText, (sentence + "\n" + sentence).substr(0, 79));
    // The same ids that request 0x908 gives for bit 0 clear and set; below, the DLL's own
    // resources must hold them in matching sizes.
    EXPECT_EQ(info.smallBitmap, 101);
    EXPECT_EQ(info.largeBitmap, 102);
    HMODULE module = Host().Plugin().Handle();
    for (UINT id : {101u, 102u}) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(id));
        // Fatal, since there is nothing to measure without a bitmap. The size checks after it are
        // not, so DeleteObject still runs when one of them fails.
        ASSERT_NE(bitmap, nullptr);
        BITMAP shape = {};
        GetObjectA(bitmap, sizeof shape, &shape);
        EXPECT_EQ(shape.bmWidth, id == 101 ? 16 : 24);
        EXPECT_EQ(shape.bmHeight, id == 101 ? 16 : 24);
        DeleteObject(bitmap);
    }
}


}  // namespace
}  // namespace plugin_dll_tests
