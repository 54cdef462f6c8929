// The editor as an adversary: the editor link and dispatch (what OnEvents,
// OnCommand before its dialog, QueryStatus and the dialog's OK do) driven by
// a played editor whose views live and die, whose handle values come back,
// whose version answer is any value and changes, and whose My Macros answers
// are any return value and any buffer: no terminator, surrogates, NULs,
// lengths up to MAX_PATH, lists of 1,024 and more, a list that changes in the
// middle of a reading. Checked on every input:
// - nothing is sent to or asked of a handle that is not a live window;
// - in today's editor every macro sent is in the list the editor last
//   answered, under its number there, whole and held exactly by the code page;
// - every number sent is 1..1024, of a macro of the association that ran;
//   from v9.00 every macro runs by its path (EE_RUN_MACRO, synchronously),
//   before by its number; EE_INFO only for an event of one document;
// - 0x802 goes, with the saved EVENT_CREATE parameter, exactly when
//   EVENT_MODIFIED comes with a live window;
// - the version is asked once at most, of the first live window;
// - no log line without its send; every key closed; ASan watches the
//   buffers the editor is handed;
// - a macro with a condition runs only where it holds, the document is asked
//   once per call at most, and from v9.00 each run follows its context.
// PlugInProc is not here: all it does with the link is its window test, and
// the rest of it is dialogs and message boxes.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>


#include "KBXUtf8.h"
#include "EditorLink.h"
#include "EventDispatch.h"
#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "EventMask.h"
#include "ExecutionLog.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "MyMacrosSource.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

using fuzz::Check;
using fuzz::FuzzInput;

// Input layout: a sequence of at most 32 operations, each a byte op (op % 8)
// and its own bytes, one registry clock tick apart. A window byte w names no
// window (w % 6 == 0) or handle value kHandles[w % 6 - 1].
//   0 OnEvents: window, two bytes of event bits, a byte of parameter
//   1 OnEvents with one event: window, byte (bits 0-4 the event, see
//     fuzz::EventPlace; bit 7 the parameter names the active document)
//   2 QueryStatus: window
//   3 OnCommand before its dialog: window, byte (bits 0-4 the event subkey's
//     event, bit 5 Related), a list written to that subkey, then the reload
//   4 the dialog's OK: byte, the association's event; byte (bit 0 enabled,
//     bit 1 LoggingExec, bit 2 Disable, bit 3 save as well), then a list
//   5 a window's life: byte (bit 7 destroyed, else created; low bits the
//     handle value); a value created again is a reused handle
//   6 the editor's answers: byte k; k % 4 == 0: a version (four bytes);
//     1: a new My Macros list; 2: the same, taking the place of the list
//     after the question of id 9216 + byte (in the middle of a reading);
//     3: a list of 1,024 + (byte & 1) entries of the paths in turn
//   7 the old editor's My Macros key: byte count (up to 15), a path index each
// A list (bindings): byte count (up to 6), then a path index and a number
// index per entry. A My Macros list: byte count (up to 11), then per entry a
// byte e: e % 4 == 0 a path, whole; 1 a path with return value byte; 2 raw:
// a return value byte, a Blob of UTF-16 units (little-endian pairs, up to
// MAX_PATH), a byte (bit 0: a NUL after them where there is room); 3 the
// whole buffer filled with a letter, no terminator, return value byte.
// After this many questions in a run the editor refuses every further one,
// as if its list had emptied: a run's readings stay bounded with lists of
// 1,024 entries.
constexpr int kQuestionBudget = 3000;
constexpr int kMaxOperations = 32;
constexpr int kStoreOperations = 4;  // saves and reloads, which are slow
const HWND kHandles[] = {
    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010)),
    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10020)),
    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10030)),
    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10040)),
    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10050)),
};
constexpr std::size_t kHandleCount = sizeof kHandles / sizeof kHandles[0];

// Bindings and answers share these paths; natively the ANSI code page is UTF-8.
const char* const kPaths[] = {
    "C:\\Macros\\a.jsee",
    "C:\\Macros\\b.jsee",
    "C:\\Macros\\c.jsee",
    "C:\\Macros\\caf\xC3\xA9.jsee",
    "C:\\Macros\\\xF0\x9F\x98\x80.jsee",  // a pair of surrogates
    "C:\\Macros\\?.jsee",                 // what a lone surrogate is shown as
    "",
    "x",
};
constexpr std::size_t kPathCount = sizeof kPaths / sizeof kPaths[0];
const LRESULT kReturns[] = {1, 0, -1, 2, MAX_PATH, 0x7FFFFFFF, static_cast<LRESULT>(INTPTR_MIN), 5};

// The UTF-16 form of a path of the table (UTF-8 in it).
std::vector<std::uint16_t> Utf16(const std::string& utf8) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) code = c & (0x3F >> extra);
        for (++i; extra > 0 && i < utf8.size(); --extra, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        }
        if (code >= 0x10000) {
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
    }
    return units;
}

// The UTF-16 form of each path of the table, made once.
const std::vector<std::vector<std::uint16_t>>& PathUnits() {
    static const std::vector<std::vector<std::uint16_t>> units = [] {
        std::vector<std::vector<std::uint16_t>> all;
        for (const char* path : kPaths) all.push_back(Utf16(path));
        return all;
    }();
    return units;
}

// One answer of the played editor to EE_QUERY_STRING: its result, and the
// units it writes from the start of the buffer (at most MAX_PATH). Answers
// and their units live as long as the run, so that a reading is kept as
// pointers to them.
struct Answer {
    LRESULT result = 1;
    const std::vector<std::uint16_t>* units = nullptr;
};
using AnswerList = std::vector<Answer>;

// A macro as sent (0x816 or EE_RUN_MACRO): its association, and the
// numbers and paths it may be logged under, those of the macros bound there
// that it may run (in today's editor only those the editor's last answer
// gives that number).
struct SentMacro {
    std::string name;
    std::set<std::pair<std::int32_t, std::string>> allowed;
};
// The active document, as EE_INFO tells it.
constexpr LPARAM kActiveDocument = 1;

struct Run {
    FuzzInput* in = nullptr;
    EditorLink* link = nullptr;
    PluginSettings settings;
    DispatchState state;
    std::set<HWND> live;
    UINT version = 0;
    // The version the editor answered, when it was asked.
    UINT answeredVersion = 0;
    std::deque<std::vector<std::uint16_t>> units;
    std::deque<AnswerList> lists{AnswerList()};
    const AnswerList* myMacros = &lists.front();
    // A list that takes the place of myMacros after the question of that index.
    const AnswerList* switchTo = nullptr;
    std::size_t switchAfter = 0;
    // What the editor answered in its last reading, from id 9216 on.
    std::vector<const Answer*> answered;
    int versionQuestions = 0;
    int questions = 0;
    int storeOperations = 0;
    // The dispatch in progress: its live window, the association it walks, its events.
    bool dispatching = false;
    HWND dispatchWindow = nullptr;
    std::size_t walked = 0;
    int createParamReplies = 0;
    std::vector<SentMacro> logged;
    fuzz::DocumentFrame document;  // of the dispatch in progress
    fuzz::WrittenContext written;
    unsigned played = 0;
};
Run* g_run = nullptr;

BOOL WINAPI IsLive(HWND window) { return g_run->live.count(window) ? TRUE : FALSE; }

LRESULT WINAPI SendW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Run& run = *g_run;
    Check(run.live.count(window) != 0, "a question to a handle that is no live window");
    if (message == kMsgGetVersion) {
        Check(++run.versionQuestions == 1, "the version asked twice");
        run.answeredVersion = run.version;
        return static_cast<LRESULT>(run.version);
    }
    Check(message == kMsgQueryString, "question " + std::to_string(message));
    Check(wParam >= kFirstMacroCommand && wParam < kFirstMacroCommand + kMacroCount,
          "EE_QUERY_STRING for id " + std::to_string(wParam));
    Check(lParam != 0, "EE_QUERY_STRING without a buffer");
    const std::size_t index = wParam - kFirstMacroCommand;
    if (index == 0) {
        run.answered.clear();
    }
    Check(index == run.answered.size(), "a question out of the list's order");
    // The editor writes as its answer says, never past MAX_PATH units.
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    static const Answer kRefused{0, nullptr};
    const bool refused = ++run.questions > kQuestionBudget || index >= run.myMacros->size();
    const Answer* answer = refused ? &kRefused : &(*run.myMacros)[index];
    if (answer->units) {
        const std::vector<std::uint16_t>& units = *answer->units;
        for (std::size_t i = 0; i < units.size() && i < MAX_PATH; ++i) buffer[i] = units[i];
    }
    run.answered.push_back(answer);
    if (run.switchTo && index == run.switchAfter) {
        run.myMacros = run.switchTo;
        run.switchTo = nullptr;
    }
    return answer->result;
}

// Entry `number` of the last reading as the editor's interface defines an
// answer: a result other than 0 and a non-empty text ended within the buffer.
bool AnsweredAs(const Run& run, std::int32_t number, const std::string& path) {
    if (number < 1 || static_cast<std::size_t>(number) > run.answered.size()) return false;
    for (std::int32_t k = 0; k < number; ++k) {
        const Answer& a = *run.answered[static_cast<std::size_t>(k)];
        if (a.result == 0 || !a.units || a.units->empty() || (*a.units)[0] == 0) return false;
    }
    // The text ends at the first NUL written, or at the zeros the buffer was
    // emptied with; one that fills the buffer has no end in it and is not whole.
    const std::vector<std::uint16_t>& units = *run.answered[static_cast<std::size_t>(number) - 1]->units;
    std::size_t length = 0;
    while (length < units.size() && units[length] != 0) ++length;
    if (length >= MAX_PATH) return false;
    std::vector<wchar_t> wide(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length));
    std::string utf8;
    return kbx::Utf16ToUtf8(wide.data(), wide.size(), utf8) && utf8 == path;
}

// EE_INFO, asked only for an event of one document, as the editor's version allows.
LRESULT AnswerInfo(const Run& run, WPARAM request, LPARAM document) {
    Check(run.walked < run.settings.associations.size(), "EE_INFO while no list is walked");
    return fuzz::AnswerDocumentInfo(run.state.editorVersion, run.settings.associations[run.walked].event->attributes,
                                    request, document, kActiveDocument);
}

LRESULT WINAPI SendA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Run& run = *g_run;
    Check(run.live.count(window) != 0, "a message to a handle that is no live window");
    Check(run.dispatching && window == run.dispatchWindow, "a message outside dispatch or to another window");
    LRESULT answer = 0;
    if (fuzz::AnswerDocumentQuestion(run.state.editorVersion, run.document, run.written, message, wParam, lParam,
                                     answer)) {
        return answer;
    }
    if (message == kMsgInfo) return AnswerInfo(run, wParam, lParam);
    const bool byPath = message == kMsgRunMacro;
    Check(byPath || lParam == 0, "a message with an lParam");
    if (message == kMsgUpdateToolbar) {
        Check(wParam == static_cast<WPARAM>(run.state.savedCreateParam), "0x802 with another parameter");
        ++run.createParamReplies;
        return 0;
    }
    Check(message == kMsgExecCommand || byPath, "message " + std::to_string(message));
    Check(byPath == IsAtLeast(run.state.editorVersion, kVersionRunMacro), "the other way to run a macro");
    Check(run.walked < run.settings.associations.size(), "a macro run while no association runs");
    const EventAssociation& association = run.settings.associations[run.walked];
    Check(association.enabled && !run.settings.Disable, "a macro run of an association that may not run");
    const bool todays = IsAtLeast(run.answeredVersion, kVersionTodaysEditor);
    SentMacro sent{association.event->name, {}};
    bool held = false;
    if (byPath) {
        const std::string path = fuzz::RunMacroFilePath(wParam, lParam);
        for (const MacroRef& m : association.macros) {
            if (m.path != path || m.number < 1 || m.number > kMacroCount) continue;
            held = true;
            if (!todays || AnsweredAs(run, m.number, m.path)) sent.allowed.insert({m.number, m.path});
        }
        Check(held, "EE_RUN_MACRO for " + path + ", which the association holds under no number");
        Check(!sent.allowed.empty(), "EE_RUN_MACRO for " + path + ", which the editor's last answer does not give");
    } else {
        Check(wParam >= kFirstMacroCommand && wParam < kFirstMacroCommand + kMacroCount,
              "0x816 with wParam " + std::to_string(wParam));
        const auto number = static_cast<std::int32_t>(wParam - kFirstMacroCommand) + 1;
        for (const MacroRef& m : association.macros) {
            if (m.number != number) continue;
            held = true;
            if (!todays || AnsweredAs(run, number, m.path)) sent.allowed.insert({number, m.path});
        }
        Check(held, "0x816 for a number that the association does not hold");
        Check(!sent.allowed.empty(),
              "0x816 for " + std::to_string(number) + ", which the editor's last answer gives to no macro bound there");
    }
    std::vector<MacroRef> candidates;
    for (const MacroRef& m : association.macros) {
        if (sent.allowed.count({m.number, m.path})) candidates.push_back(m);
    }
    fuzz::CheckRunAgainstDocument(run.state.editorVersion, association.event->name, run.document, run.written,
                                  candidates);
    if (run.settings.LoggingExec) run.logged.push_back(sent);
    return 0;
}

// The link's one send: the questions of the version and My Macros, and dispatch's messages.
LRESULT WINAPI Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool question = message == kMsgGetVersion || message == kMsgQueryString;
    return question ? SendW(window, message, wParam, lParam) : SendA(window, message, wParam, lParam);
}

HWND Window(FuzzInput& in) {
    const std::uint8_t w = in.Byte() % (kHandleCount + 1);
    return w == 0 ? nullptr : kHandles[w - 1];
}

void OnEvents(Run& run, HWND window, UINT events, LPARAM param) {
    // The export's first test: an event the mask leaves out changes nothing.
    if (!(events & g_eventMask)) return;
    const bool live = run.live.count(window) != 0;
    const std::size_t walked = run.settings.FirstMatch(events);
    run.dispatching = true;
    run.dispatchWindow = live ? window : nullptr;
    run.walked = walked;
    run.document = fuzz::PlayedDocument(run.played++);
    run.createParamReplies = 0;
    HandleEvents(*run.link, run.settings, run.state, window, events, param);
    run.dispatching = false;
    if (events & EVENT_CREATE) Check(run.state.savedCreateParam == param, "EVENT_CREATE's parameter not kept");
    Check(run.createParamReplies == ((events & EVENT_MODIFIED) && live ? 1 : 0),
          "0x802 not sent exactly when EVENT_MODIFIED came with a live window");
}

Answer Entry(Run& run, FuzzInput& in) {
    Answer answer;
    const std::uint8_t e = in.Byte();
    switch (e % 4) {
    case 0:
        answer.units = &PathUnits()[in.Byte() % kPathCount];
        break;
    case 1:
        answer.units = &PathUnits()[in.Byte() % kPathCount];
        answer.result = kReturns[in.Byte() % 8];
        break;
    case 2: {
        answer.result = kReturns[in.Byte() % 8];
        const std::string raw = in.Blob();
        std::vector<std::uint16_t>& units = run.units.emplace_back();
        for (std::size_t i = 0; i + 1 < raw.size() && units.size() < MAX_PATH; i += 2) {
            units.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(raw[i]) |
                                                       (static_cast<unsigned char>(raw[i + 1]) << 8)));
        }
        if ((in.Byte() & 1) && units.size() < MAX_PATH) units.push_back(0);
        answer.units = &units;
        break;
    }
    default:
        answer.result = kReturns[in.Byte() % 8];
        answer.units = &run.units.emplace_back(MAX_PATH, static_cast<std::uint16_t>('A' + e % 26));
    }
    return answer;
}

const AnswerList* MyMacrosList(Run& run, FuzzInput& in) {
    AnswerList& list = run.lists.emplace_back();
    for (int n = in.Byte() % 12; n > 0; --n) list.push_back(Entry(run, in));
    return &list;
}

void Operation(Run& run) {
    FuzzInput& in = *run.in;
    fuzz::AdvanceClock();
    switch (in.Byte() % 8) {
    case 0: {
        const HWND window = Window(in);
        const UINT events = in.Byte() | (UINT{in.Byte()} << 8);
        OnEvents(run, window, events, in.Byte());
        break;
    }
    case 1: {
        const HWND window = Window(in);
        // Now and then the active document, for the events of one document.
        const std::uint8_t which = in.Byte();
        OnEvents(run, window, SettingsOrder[fuzz::EventPlace(which)], (which & 128) ? kActiveDocument : 0);
        break;
    }
    case 2: {
        const EditorCall call(*run.link, Window(in), run.settings, run.state);
        break;
    }
    case 3: {
        const HWND window = Window(in);
        const std::uint8_t how = in.Byte();
        const std::string key =
            std::string(kPluginKeyPath) + "\\" + run.settings.associations[fuzz::EventPlace(how)].event->name;
        const std::vector<MacroRef> macros = fuzz::BindingList(in, kPaths, kPathCount);
        if (++run.storeOperations > kStoreOperations) break;
        fuzz::WriteEventSubkey(key, (how & 32) != 0, macros);
        const EditorCall call(*run.link, window, run.settings, run.state);
        PluginSettings reloaded = run.settings;
        reloaded.Load(kPluginKeyPath);
        AdoptSettings(*run.link, run.settings, std::move(reloaded), run.state);
        break;
    }
    case 4: {
        const std::size_t place = fuzz::EventPlace(in.Byte());
        const std::uint8_t how = in.Byte();
        const PluginSettings working =
            fuzz::EditedCopy(run.settings, place, how, fuzz::BindingList(in, kPaths, kPathCount));
        AdoptSettings(*run.link, run.settings, working, run.state);
        if ((how & 8) && ++run.storeOperations <= kStoreOperations) {
            run.settings.Save(EventsSentBy(run.state.editorVersion));
        }
        break;
    }
    case 5: {
        const std::uint8_t how = in.Byte();
        const HWND window = kHandles[(how & 127) % kHandleCount];
        if (how & 128) {
            run.live.erase(window);
        } else {
            run.live.insert(window);
        }
        break;
    }
    case 6: {
        const std::uint8_t k = in.Byte();
        switch (k % 4) {
        case 0:
            run.version = in.Dword();
            break;
        case 1:
            run.myMacros = MyMacrosList(run, in);
            break;
        case 2:
            run.switchAfter = in.Byte();
            run.switchTo = MyMacrosList(run, in);
            break;
        default: {
            AnswerList& list = run.lists.emplace_back(1024 + (in.Byte() & 1));
            for (std::size_t i = 0; i < list.size(); ++i) list[i].units = &PathUnits()[i % 5];
            run.myMacros = &list;
        }
        }
        break;
    }
    default: {
        std::vector<std::string> paths(in.Byte() % 16);
        for (std::string& path : paths) path = kPaths[in.Byte() % kPathCount];
        fuzz::WriteMyMacrosKey(paths);
    }
    }
}

// Each line "name: number: path" names a send in order, and a path it may run.
void CheckLog(const std::string& file, const std::vector<SentMacro>& logged) {
    const std::string log = fuzz::ReadWholeFile(file);
    std::size_t start = 0;
    for (std::size_t k = 0; k < logged.size(); ++k) {
        const SentMacro& sent = logged[k];
        const std::size_t end = log.find("\r\n", start);
        Check(end != std::string::npos, "log line " + std::to_string(k + 1) + " missing");
        const std::string line = log.substr(start, end - start);
        start = end + 2;
        bool named = false;
        for (const auto& [number, path] : sent.allowed) {
            named = named || line == sent.name + ": " + std::to_string(number) + ": " + path;
        }
        Check(named, "log line names a macro not sent: " + line);
    }
    Check(start == log.size(), "log lines without their sends: " + log.substr(start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshRegistry registry;
    const fuzz::RunLog log("editor");

    FuzzInput in(data, size);
    EditorLink link(&IsLive, &Send);
    Run run;
    run.in = &in;
    run.link = &link;
    g_run = &run;
    // As the DLL starts: every bit until the settings are first seen.
    g_eventMask = 0xFFFFFFFFu;
    for (int operations = 0; operations < kMaxOperations && !in.AtEnd(); ++operations) Operation(run);
    UseMyMacrosSource(nullptr);
    g_run = nullptr;

    fuzz::CheckKeysClosed("the run");
    CheckLog(log.File(), run.logged);
    return 0;
}
