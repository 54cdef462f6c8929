// The rows of the "Recent runs..." view in each face's words: the outcome,
// and what a macro's conditions decided (the path or configuration they were
// held against and the entry that decided), from the string table.
#include "RecentRunsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxModuleState.h"
#include "EventCatalogue.h"
#include "FaceScope.h"
#include "RecentRuns.h"

namespace {

using ui_tests::kEnglish;
using ui_tests::kJapanese;

// state and decidedBy together choose the clause a row ends with. Met by "*.py" reads "matches
// *.py", met with an empty entry reads "is excluded by no pattern", notMet with an empty entry
// reads "matches no pattern", and notMet by "!**\src\*" reads "is excluded by" that entry.
ConditionCheck Check(ConditionCheck::State state, const std::string& heldAgainst, const std::string& decidedBy) {
    ConditionCheck check;
    check.state = state;
    check.heldAgainst = heldAgainst;
    check.decidedBy = decidedBy;
    return check;
}

// files and configs left at their default stand for a macro without that condition, and its row
// then has no clause for it: py.jsee gives only a configuration and its row says nothing of the
// path.
MacroVerdict Macro(const std::string& path, Outcome outcome, ConditionCheck files = {}, ConditionCheck configs = {},
                   LRESULT answer = 0) {
    MacroVerdict macro(path, 1, outcome, answer);
    macro.files = std::move(files);
    macro.configs = std::move(configs);
    return macro;
}

// The bars keep an empty column visible, so a call's own row, which has no macro, shows as
// "EVENT_DOC_CLOSE||".
std::wstring Row(const RecentRunRow& row) {
    return std::wstring(row.time.c_str()) + L"|" + row.event.c_str() + L"|" + row.macro.c_str() + L"|" +
           row.result.c_str();
}

TEST(RecentRunsView, RowsSayWhatRanAndWhatTheConditionsDecidedInBothFaces) {
    using State = ConditionCheck::State;
    DispatchVerdict saving;
    saving.flag = EVENT_SAVING;
    saving.outcome = Outcome::ran;
    // The rows of one call keep this order, though the calls themselves come newest first. md.jsee
    // passes its files and fails its configurations, so its row carries both clauses, the path's
    // first. An empty heldAgainst under notMet is told as "(untitled)". The answer of fail.jsee
    // goes through int32_t, so it is negative in a 64-bit LRESULT too, and the row must still show
    // just the eight digits 0x80004005.
    saving.macros = {
        Macro("C:\\M\\trim.jsee", Outcome::ran, Check(State::met, "C:\\src\\app.py", "*.py")),
        Macro("C:\\M\\date.jsee", Outcome::conditionNotMet, Check(State::notMet, "C:\\src\\app.py", "")),
        Macro("C:\\M\\draft.jsee", Outcome::conditionNotMet, Check(State::notMet, "C:\\src\\app.py", "!**\\src\\*")),
        Macro("C:\\M\\any.jsee", Outcome::ran, Check(State::met, "C:\\src\\app.py", "")),
        Macro("C:\\M\\md.jsee", Outcome::conditionNotMet, Check(State::met, "C:\\src\\app.py", "*.*"),
              Check(State::notMet, "Python", "")),
        Macro("C:\\M\\py.jsee", Outcome::ran, {}, Check(State::met, "Python", "python")),
        Macro("C:\\M\\new.jsee", Outcome::conditionNotMet, Check(State::notMet, "", "")),
        Macro("C:\\M\\far.jsee", Outcome::conditionUnchecked, Check(State::unchecked, "", "")),
        Macro("C:\\M\\conf.jsee", Outcome::conditionUnchecked, {}, Check(State::unchecked, "", "")),
        Macro("C:\\M\\fail.jsee", Outcome::refusedByEditor, {}, {}, static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005u))),
    };
    // No macros here: the call gets a single row, whose result tells the call's own outcome.
    DispatchVerdict inactive;
    inactive.flag = EVENT_DOC_CLOSE;
    inactive.outcome = Outcome::notActiveDocument;
    RecentRuns runs;
    TimeOfDay first, second;
    // Single digits on purpose: 9, 5 and 7 must come out padded as 09:05:07.
    first.hour = 9;
    first.minute = 5;
    first.second = 7;
    second.hour = 23;
    second.minute = 59;
    second.second = 59;
    // Added first, so its ten rows come after the row of the call added next.
    runs.Add(first, std::move(saving));
    runs.Add(second, std::move(inactive));

    // Index 0 is Japanese and index 1 English, matching faces below. The blank after \x2014 also
    // ends the escape: a C directly behind it would be read as one more hex digit.
    const std::vector<std::wstring> expected[2] = {
        {
            L"23:59:59|EVENT_DOC_CLOSE||実行せず：アクティブな文書のイベントではない",
            L"09:05:07|EVENT_SAVING|trim.jsee|実行 \x2014 C:\\src\\app.py は *.py に一致",
            L"09:05:07|EVENT_SAVING|date.jsee|スキップ：適用先に当たらない \x2014 C:\\src\\app.py はどのパターンにも一致しない",
            L"09:05:07|EVENT_SAVING|draft.jsee|スキップ：適用先に当たらない \x2014 C:\\src\\app.py は !**\\src\\* で除外",
            L"09:05:07|EVENT_SAVING|any.jsee|実行 \x2014 C:\\src\\app.py はどの除外にも当たらない",
            L"09:05:07|EVENT_SAVING|md.jsee|スキップ：適用先に当たらない \x2014 C:\\src\\app.py は *.* に一致 \x2014 設定 Python はどの名前にも一致しない",
            L"09:05:07|EVENT_SAVING|py.jsee|実行 \x2014 設定 Python は python に一致",
            L"09:05:07|EVENT_SAVING|new.jsee|スキップ：適用先に当たらない \x2014 （無題） はどのパターンにも一致しない",
            L"09:05:07|EVENT_SAVING|far.jsee|実行せず：適用先を確かめられない \x2014 文書のパスをエディタから得られない",
            L"09:05:07|EVENT_SAVING|conf.jsee|実行せず：適用先を確かめられない \x2014 文書の設定をエディタから得られない",
            L"09:05:07|EVENT_SAVING|fail.jsee|実行せず：エディタが実行しなかった (0x80004005)",
        },
        {
            L"23:59:59|EVENT_DOC_CLOSE||not run: not the active document's event",
            L"09:05:07|EVENT_SAVING|trim.jsee|ran \x2014 C:\\src\\app.py matches *.py",
            L"09:05:07|EVENT_SAVING|date.jsee|skipped: not where it runs \x2014 C:\\src\\app.py matches no pattern",
            L"09:05:07|EVENT_SAVING|draft.jsee|skipped: not where it runs \x2014 C:\\src\\app.py is excluded by !**\\src\\*",
            L"09:05:07|EVENT_SAVING|any.jsee|ran \x2014 C:\\src\\app.py is excluded by no pattern",
            L"09:05:07|EVENT_SAVING|md.jsee|skipped: not where it runs \x2014 C:\\src\\app.py matches *.* \x2014 configuration Python matches no name",
            L"09:05:07|EVENT_SAVING|py.jsee|ran \x2014 configuration Python matches python",
            L"09:05:07|EVENT_SAVING|new.jsee|skipped: not where it runs \x2014 (untitled) matches no pattern",
            L"09:05:07|EVENT_SAVING|far.jsee|not run: where it runs cannot be checked \x2014 the editor did not tell the document's path",
            L"09:05:07|EVENT_SAVING|conf.jsee|not run: where it runs cannot be checked \x2014 the editor did not tell the document's configuration",
            L"09:05:07|EVENT_SAVING|fail.jsee|not run: the editor did not run it (0x80004005)",
        },
    };
    const LANGID faces[2] = {kJapanese, kEnglish};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f == 0 ? "Japanese" : "English");
        // Set before the rows are built, since their words come from the string table in the
        // language current at that moment.
        AfxSetResourceLanguage(faces[f]);
        std::vector<std::wstring> rows;
        for (const RecentRunRow& row : RecentRunRows(runs)) rows.push_back(Row(row));
        // Japanese is put back for whatever runs next in this process; the rows are already copied
        // into wstrings.
        AfxSetResourceLanguage(kJapanese);
        EXPECT_EQ(rows, expected[f]);
    }
}

// Every outcome dispatch gives has its words in both faces.
TEST(RecentRunsView, EveryOutcomeHasItsWords) {
    // The bound is the enumerator conditionUnchecked, so an outcome added behind it is covered
    // only once the bound moves along.
    for (unsigned index = 0; index <= static_cast<unsigned>(Outcome::conditionUnchecked); ++index) {
        SCOPED_TRACE(index);
        DispatchVerdict verdict;
        verdict.flag = EVENT_FILE_OPENED;
        verdict.macros = {Macro("C:\\M\\a.jsee", static_cast<Outcome>(index))};
        // A ring of its own for each outcome, so that exactly one row is expected.
        RecentRuns runs;
        runs.Add(TimeOfDay(), std::move(verdict));
        for (const LANGID face : {kJapanese, kEnglish}) {
            AfxSetResourceLanguage(face);
            const std::vector<RecentRunRow> rows = RecentRunRows(runs);
            // Put back ahead of the ASSERT, which leaves the test at once when it fails and would
            // otherwise leave the English face set.
            AfxSetResourceLanguage(kJapanese);
            ASSERT_EQ(rows.size(), 1u);
            // Where a row has a parenthesis, such as the refused run's (0x80004005), words stand
            // before it; a result that opens with one has lost them.
            EXPECT_NE(rows[0].result.front(), L'(') << "no words for the outcome";
        }
    }
}

}  // namespace
