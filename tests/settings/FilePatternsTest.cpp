#include "FilePatterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utf16Units.h"

namespace {

bool Admits(const std::string& value, const std::vector<wchar_t>& path) {
    return FilePatterns(value).Check(path.data(), path.size()).admitted;
}

struct Case {
    const char* value;
    const char* path;  // "" for an untitled document
    bool admitted;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\" against \"" + c.path + "\"");
        EXPECT_EQ(c.admitted, Admits(c.value, Utf16Units(c.path)));
    }
}

TEST(FilePatterns, NamesAndWholePathsBothSeparators) {
    ExpectCases({
        // Without a separator: the file's name only.
        {"*.py", "C:\\src\\trim.py", true},
        {"*.py", "C:\\src\\trim.pyw", false},
        {"*.py;*.pyw", "C:\\src\\trim.pyw", true},
        {"Makefile", "D:\\proj\\Makefile", true},
        {"Makefile", "D:\\proj\\Makefile.am", false},
        {"Makefile", "D:\\Makefile\\notes.txt", false},
        {"*.py", "C:\\x.py\\readme", false},
        {"src", "C:\\src\\a.py", false},
        {"*", "C:\\a", true},
        {"*.py", "/home/me/a.py", true},
        {"a.py", "a.py", true},
        // With a separator: the whole path, '\' and '/' alike.
        {"C:\\src\\*.py", "C:\\src\\a.py", true},
        {"C:\\src\\*.py", "C:\\src\\sub\\a.py", false},
        {"C:\\src\\*.py", "D:\\C:\\src\\a.py", false},
        {"src\\*.py", "C:\\src\\a.py", false},
        {"C:/src/*.py", "C:\\src\\a.py", true},
        {"C:\\src\\*.py", "C:/src/a.py", true},
        {"C:\\src/*.py", "C:/src\\a.py", true},
        {"\\\\server\\share\\*", "\\\\server\\share\\a.txt", true},
        {"\\\\server\\share\\*", "\\server\\share\\a.txt", false},
        // '*' stays within a part; '**' crosses parts.
        {"C:\\*\\a.py", "C:\\src\\a.py", true},
        {"C:\\*\\a.py", "C:\\src\\sub\\a.py", false},
        {"C:\\**\\a.py", "C:\\src\\sub\\a.py", true},
        {"C:\\src\\**", "C:\\src\\sub\\deep\\x", true},
        {"C:\\src\\**.py", "C:\\src\\a.py", true},
        {"C:\\src\\**.py", "C:\\src\\sub\\a.py", true},
        // '**' is a run of characters: before a separator it needs a folder.
        {"C:\\src\\**\\*.py", "C:\\src\\a.py", false},
        {"C:\\src\\**\\*.py", "C:\\src\\sub\\a.py", true},
        {"**\\test\\*", "D:\\proj\\test\\x.cpp", true},
        {"**\\test\\*", "D:\\proj\\test\\sub\\x.cpp", false},
        {"**/test/**", "D:\\proj\\test\\sub\\x.cpp", true},
        {"C:\\***\\a", "C:\\x\\y\\a", true},
        {"C:\\x*\\a", "C:\\x\\y\\a", false},
        {"*\\*", "C:\\a", true},
        {"*\\*", "C:\\a\\b", false},
        {"*a*a*a*a*b", "C:\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*a*a*a*a*b", "C:\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
        // '?': one character within a part; a surrogate pair is one.
        {"?.md", "C:\\a.md", true},
        {"?.md", "C:\\ab.md", false},
        {"?.md", "C:\\.md", false},
        {"C:\\src?a.py", "C:\\src\\a.py", false},
        {"C:\\src?a.py", "C:\\srcXa.py", true},
        {"?.txt", "C:\\😀.txt", true},
        {"??.txt", "C:\\😀.txt", false},
        {"😀*", "C:\\😀😀.txt", true},
        // No other character is special.
        {"[ab].py", "C:\\a.py", false},
        {"[ab].py", "C:\\[ab].py", true},
        {"{a,b}.py", "C:\\{a,b}.py", true},
        {"a+b(1)^$.py", "C:\\a+b(1)^$.py", true},
        {"%TEMP%\\*", "%TEMP%\\x", true},
        {" *.py", "C:\\a.py", false},
    });
}

TEST(FilePatterns, AnExclusionWins) {
    ExpectCases({
        {"*.py;!test_*.py", "C:\\src\\test_trim.py", false},
        {"*.py;!test_*.py", "C:\\src\\trim.py", true},
        {"!test_*.py;*.py", "C:\\src\\test_trim.py", false},
        {"*;!**\\vendor\\**", "C:\\p\\vendor\\x\\a.js", false},
        {"*;!**\\vendor\\**", "C:\\p\\src\\a.js", true},
        // Exclusions alone: every other file.
        {"!*.min.js", "C:\\a.js", true},
        {"!*.min.js", "C:\\a.min.js", false},
        {"!*.min.js;!Makefile", "C:\\Makefile", false},
        {"!!x", "C:\\!x", false},
        {"!!x", "C:\\x", true},
    });
}

// Case as an ordinal comparison of Windows ignores it: one UTF-16 unit
// upper-cased to one by the system's table, no locale. The same cases run
// natively, against the table the sources hold, and under Wine, against the system.
TEST(FilePatterns, CaseIsIgnoredAsWindowsIgnoresIt) {
    ExpectCases({
        {"*.PY", "c:\\A.py", true},
        {"C:\\SRC\\*.py", "c:\\src\\TRIM.Py", true},
        {"É*.txt", "C:\\été.txt", true},
        {"*.ДОК", "C:\\отчёт.док", true},
        {"Σ*", "C:\\σοφία", true},
        {"ÿ", "C:\\Ÿ", true},       // U+00FF and U+0178, far apart
        {"ａｂ", "C:\\ＡＢ", true},  // full-width
        {"αι", "C:\\ΑΙ", true},
        {"ǆ", "C:\\Ǆ", true},
        // An upper case that leads back to another lower case is not taken.
        {"Σ*", "C:\\ς", false},   // final sigma
        {"I", "C:\\ı", false},    // dotless i
        {"S", "C:\\ſ", false},    // long s
        {"Μ", "C:\\µ", false},    // micro sign against capital mu
        {"ǅ", "C:\\Ǆ", false},    // title case
        {"k", "C:\\\xE2\x84\xAA", false},   // the Kelvin sign is its own upper case
        {"i", "C:\\İ", false},    // no Turkish rule
        // One unit to one: no expansion, no other plane.
        {"strasse", "C:\\Straße", false},
        {"*ß*", "C:\\STRASSE", false},
        {"ß", "C:\\ß", true},
        {"𐐀", "C:\\𐐨", false},  // Deseret, outside the 16-bit table
        {"𐐀", "C:\\𐐀", true},
        // Japanese has no case; width counts.
        {"メモ*.txt", "C:\\メモ帳.TXT", true},
        {"ﾒﾓ*", "C:\\メモ", false},
    });
}

TEST(FilePatterns, UntitledMatchesNoPattern) {
    const std::vector<wchar_t> untitled;
    for (const char* value : {"*", "**", "?*", "!x", "!*.py;*", "*;!x"}) {
        SCOPED_TRACE(value);
        const FileVerdict verdict = FilePatterns(value).Check(untitled.data(), 0);
        EXPECT_FALSE(verdict.admitted);
        EXPECT_EQ(kNoEntry, verdict.decidedBy);
    }
    // No pattern is no condition: an untitled document meets it too.
    for (const char* value : {"", ";", "!"}) {
        SCOPED_TRACE(value);
        const FilePatterns patterns(value);
        EXPECT_TRUE(patterns.Everywhere());
        EXPECT_TRUE(patterns.Check(untitled.data(), 0).admitted);
        EXPECT_TRUE(Admits(value, Utf16Units("C:\\a.py")));
    }
}

TEST(FilePatterns, LongPathsAndPatterns) {
    // A path of 32,767 units, the longest Windows has: "C:\" and one long name.
    const std::string name(32767 - 3, 'a');
    const std::vector<wchar_t> path = Utf16Units("C:\\" + name);
    ASSERT_EQ(32767u, path.size());
    EXPECT_TRUE(Admits("C:\\" + name, path));
    EXPECT_TRUE(Admits(name, path));
    EXPECT_TRUE(Admits("*a", path));
    EXPECT_TRUE(Admits("C:\\**a", path));
    EXPECT_TRUE(Admits(std::string(1000, '*'), path));
    EXPECT_FALSE(Admits(name + "b", path));
    EXPECT_FALSE(Admits("*b", path));
    // A pattern longer than any path, and one of as many characters as the
    // path and one more, the first ending where the path does.
    EXPECT_FALSE(Admits(std::string(40000, '?'), path));
    EXPECT_FALSE(Admits(std::string(32768, '?'), path));
    EXPECT_FALSE(Admits("C:\\" + std::string(40000, 'a'), path));
    EXPECT_TRUE(Admits("C:\\" + std::string(32764, '?'), path));
    EXPECT_FALSE(Admits("C:\\" + std::string(32765, '?'), path));
    // Backtracking over the stars would take ages here; the set of states does not.
    std::string stars;
    for (int i = 0; i < 500; ++i) stars += "*a";
    EXPECT_FALSE(Admits(stars + "b", path));
    EXPECT_TRUE(Admits(stars, path));
    // Units beyond the range of one 64-bit word of states.
    std::string questions = "C:\\";
    for (int i = 0; i < 100; ++i) questions += "?*";
    EXPECT_TRUE(Admits(questions, path));
    EXPECT_FALSE(Admits(questions, Utf16Units("C:\\" + std::string(99, 'a'))));
}

TEST(FilePatterns, AThousandPatternsInOneValue) {
    std::string value;
    for (int i = 0; i < 1000; ++i) value += (i ? ";*.e" : "*.e") + std::to_string(i);
    const FilePatterns patterns(value);
    EXPECT_TRUE(patterns.Refusals().empty());
    for (int i : {0, 1, 499, 999}) {
        SCOPED_TRACE(i);
        const std::vector<wchar_t> path = Utf16Units("C:\\x.E" + std::to_string(i));
        const FileVerdict verdict = patterns.Check(path.data(), path.size());
        EXPECT_TRUE(verdict.admitted);
        EXPECT_EQ(static_cast<std::size_t>(i), verdict.decidedBy);
        EXPECT_EQ("*.e" + std::to_string(i), patterns.EntryText(verdict.decidedBy));
    }
    const std::vector<wchar_t> other = Utf16Units("C:\\x.e1000");
    EXPECT_EQ(kNoEntry, patterns.Check(other.data(), other.size()).decidedBy);
    EXPECT_FALSE(patterns.Check(other.data(), other.size()).admitted);
}

TEST(FilePatterns, TheVerdictNamesThePatternThatDecided) {
    struct Decision {
        const char* value;
        const char* path;
        bool admitted;
        std::size_t decidedBy;
    };
    const Decision decisions[] = {
        {"*.md;*.py;!test_*;trim.*", "C:\\trim.py", true, 1},
        {"*.md;*.py;!test_*;!*.py", "C:\\test_a.py", false, 2},
        {"*.md;*.py;!test_*", "C:\\a.txt", false, kNoEntry},
        {"!test_*", "C:\\a.txt", true, kNoEntry},
        {";;*.py", "C:\\a.py", true, 2},  // refused entries keep their places
    };
    for (const Decision& d : decisions) {
        SCOPED_TRACE(std::string(d.value) + " against " + d.path);
        const FilePatterns patterns(d.value);
        const std::vector<wchar_t> path = Utf16Units(d.path);
        const FileVerdict verdict = patterns.Check(path.data(), path.size());
        EXPECT_EQ(d.admitted, verdict.admitted);
        EXPECT_EQ(d.decidedBy, verdict.decidedBy);
    }
}

TEST(FilePatterns, PathsTheFileSystemHoldsButUtf8DoesNot) {
    // A lone surrogate is a character of its own, matched by '?' and by '*'.
    const std::vector<wchar_t> lone = {L'C', L':', L'\\', static_cast<wchar_t>(0xD800), L'.', L't', L'x', L't'};
    EXPECT_TRUE(Admits("?.txt", lone));
    EXPECT_TRUE(Admits("*.TXT", lone));
    EXPECT_FALSE(Admits("??.txt", lone));
    EXPECT_FALSE(Admits("\xEF\xBF\xBD.txt", lone));  // U+FFFD, what a conversion would have made of it
    const std::vector<wchar_t> reversed = {static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0xD800)};
    EXPECT_TRUE(Admits("??", reversed));
    EXPECT_FALSE(Admits("?", reversed));
}

TEST(FilePatterns, PatternsThatCanMatchNothingAreRefusedAndLeftOut) {
    struct Refused {
        const char* value;
        std::vector<ConditionRefusal> refusals;
        const char* stillAdmitted;  // a path the rest of the value admits, or nullptr
        const char* notAdmitted;
    };
    using F = ConditionFault;
    const Refused cases[] = {
        {"*.py;;*.md", {{1, 5, 0, F::kEmpty}}, "C:\\a.md", "C:\\a.txt"},
        {";*.py", {{0, 0, 0, F::kEmpty}}, "C:\\a.py", "C:\\a.md"},
        {"*.py;", {{1, 5, 0, F::kEmpty}}, "C:\\a.py", "C:\\a.md"},
        {";", {{0, 0, 0, F::kEmpty}, {1, 1, 0, F::kEmpty}}, "C:\\a.md", nullptr},
        {"!", {{0, 0, 1, F::kExclusionOfNothing}}, "C:\\a.md", nullptr},
        {"*.py;!;!*.md", {{1, 5, 1, F::kExclusionOfNothing}}, "C:\\a.py", "C:\\a.md"},
        {"C:\\src\\;*.py", {{0, 0, 7, F::kEndsWithSeparator}}, "C:\\src\\a.py", "C:\\src\\a.md"},
        {"*.py;!src/", {{1, 5, 5, F::kEndsWithSeparator}}, "C:\\src\\a.py", "C:\\a.md"},
        {"*.py;\xFF.md", {{1, 5, 4, F::kNotText}}, "C:\\a.py", "C:\\a.md"},
        {"*.py;\xED\xA0\x80", {{1, 5, 3, F::kNotText}}, "C:\\a.py", nullptr},  // a surrogate in UTF-8
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.value);
        const FilePatterns patterns(c.value);
        EXPECT_EQ(c.refusals, patterns.Refusals());
        if (c.stillAdmitted) {
            EXPECT_TRUE(Admits(c.value, Utf16Units(c.stillAdmitted)));
        }
        if (c.notAdmitted) {
            EXPECT_FALSE(Admits(c.value, Utf16Units(c.notAdmitted)));
        }
    }
    // A zero inside the value.
    const FilePatterns zero(std::string("*.py;a\0b", 8));
    EXPECT_EQ((std::vector<ConditionRefusal>{{1, 5, 3, F::kNotText}}), zero.Refusals());
    // What is refused is named by its text.
    EXPECT_EQ("!", FilePatterns("*.py;!;x").EntryText(1));
    EXPECT_EQ("", FilePatterns("*.py;;x").EntryText(1));
}

}  // namespace
