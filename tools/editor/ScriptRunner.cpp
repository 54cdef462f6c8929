/*
 * Carries out a script line by line against the editor host and reports what happens as text. Run
 * hands each line to RunLine, which splits it, fills in the ${...} names and lets Step find the
 * handler in kWords; a handler that fails reports through Fail and returns false, which ends the
 * run. Dialog answers queued by one step serve the next, and what became of them is reported after
 * it. Two callbacks lead from the host back in here, one for events and one for macros that ran,
 * whose own steps go through Step again.
 */
#include "ScriptRunner.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "EditorMessages.h"
#include "MyMacros.h"
#include "NothingRan.h"
#include "KBXRegistry.h"
#include "PortableIni.h"
#include "RegistryListing.h"
#include "ScriptWords.h"

namespace editor {

namespace {

// Bytes around the buffers that the plug-in fills, to see writes past them.
constexpr unsigned char kGuard = 0xBD;
// This many guard bytes stand before the buffer and as many behind it; Request fills them and
// compares them after the call.
constexpr std::size_t kGuardSize = 16;

// Accepts both kinds of slash: "C:\a\b.dll" gives "C:\a", and a name without a slash gives ".",
// the current folder.
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}


// Reports a key's values, then goes down into its subkeys with the full path of each, so every
// heading can be read on its own. A key that cannot be opened is reported as missing and does not
// fail the step.
void ShowKey(const EditorHost& host, const std::string& path) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(ToAnsi(path), KEY_READ);
    if (!key.IsOpen()) {
        host.Report("[" + path + "] (no such key)");
        return;
    }
    host.Report("[" + path + "]");
    for (const RegistryValue& value : ListValues(key)) {
        std::string shown;
        // Only a REG_DWORD of exactly four bytes is shown as a number. One of three bytes falls
        // through to the last branch and reads "type 4, 3 bytes".
        if (value.type == REG_DWORD && value.data.size() == 4) {
            DWORD number = 0;
            std::memcpy(&number, value.data.data(), 4);
            shown = "dword " + std::to_string(number);
        } else if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
            // Read wide, as a Unicode program keeps it.
            std::string text;
            if (key.ReadText(value.name.c_str(), text) != ERROR_SUCCESS) {
                // When the text cannot be read, the raw bytes stand in for it, taken as ANSI. One
                // terminating zero is part of the stored data and not of the text, so it goes.
                text.assign(value.data.begin(), value.data.end());
                if (!text.empty() && text.back() == '\0') text.pop_back();
                text = FromAnsi(text);
            }
            shown = "sz " + Quoted(text);
        } else {
            shown = "type " + std::to_string(value.type) + ", " + std::to_string(value.data.size()) +
                    " bytes";
        }
        host.Report("  " + value.name + " = " + shown);
    }
    for (const std::string& sub : ListSubKeys(key)) ShowKey(host, path + "\\" + sub);
}

}  // namespace

ScriptRunner::ScriptRunner(EditorHost& host, std::string scriptDir)
    : _host(host),
      _scriptDir(std::move(scriptDir)),
      _answerer(GetCurrentThreadId(), std::vector<HWND>{host.Window()}) {
    // From here on, events that the host fires itself take the same path as those of the event
    // step, with the same explanation when nothing ran. The callback holds `this`, so the
    // destructor has to take it back.
    _host.UseEventCaller([this](UINT events, LPARAM param) { FireEventAndExplain(_host, events, param); });
}

// Both callbacks captured `this`. The host is only referenced here and can outlive the runner, so
// a callback left in place would call into a destroyed object.
ScriptRunner::~ScriptRunner() {
    _host.UseEventCaller(nullptr);
    _host.OnMacroRun(nullptr);
}

// Stops at the first line that fails and returns false; true means that the script was read to its
// end.
bool ScriptRunner::Run(std::istream& script) {
    std::string line;
    bool first = true;
    while (std::getline(script, line)) {
        // A script saved as UTF-8 with a BOM reads as one without.
        if (first) DropUtf8Bom(line);
        first = false;
        if (!RunLine(line)) return false;
    }
    // Answers queued on the last line had no step to go to.
    ReportAnswers();
    return true;
}

// Returns false so that a handler can end with `return Fail(...)`, or with `call || Fail(...)`,
// where the message appears only if the call failed.
bool ScriptRunner::Fail(const std::string& why) {
    _host.Report("error: line " + std::to_string(_lineNumber) + ": " + why);
    return false;
}

bool ScriptRunner::RunLine(const std::string& rawLine) {
    // Counted before any check, so blank lines and comments count too and an error names the line
    // as a text editor shows it.
    ++_lineNumber;
    if (!IsUtf8(rawLine)) {
        return Fail("the line is not UTF-8: save the script as UTF-8 (with or without a BOM), as every "
                    "script of the stand-in is read");
    }
    std::string line = rawLine;
    // std::getline removes only the LF, so a script with CR LF line ends would otherwise carry a
    // CR in its last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    // The line is shown before it is split and expanded: the report repeats what the script says,
    // with ${...} still in it, and a line that then fails stands above its error.
    _host.Report("> " + line.substr(first));

    std::vector<std::string> words;
    std::vector<std::string> rests;
    if (!SplitWords(line, words, rests)) return Fail("a quote is not closed");
    // Names are replaced after the split, inside the word that holds them: a
    // folder with blanks in its path stays one word.
    for (std::string& word : words) {
        if (!Expand(word)) return false;
    }
    // Each rest holds the words from its own on, which expanded already.
    for (std::string& rest : rests) Expand(rest);
    const bool ok = Step(words, rests);
    // Answers are queued for the step after them.
    if (words[0] != "answer") ReportAnswers();
    return ok;
}

// Builds the result aside and replaces `text` only at the end, so a failure leaves it as it was.
// The search goes on in the original line behind each "}", so an inserted path is not searched for
// names itself. With "x=${SCRIPT_DIR}\m", `open` is 2 and `close` is 14, the name is the 10
// characters from 4 on, and the scan resumes at 15.
bool ScriptRunner::Expand(std::string& text) {
    const std::string line = text;
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t open = line.find("${", i);
        if (open == std::string::npos) {
            out += line.substr(i);
            break;
        }
        out += line.substr(i, open - i);
        const std::size_t close = line.find('}', open);
        if (close == std::string::npos) return Fail("${ without }");
        const std::string name = line.substr(open + 2, close - open - 2);
        if (name == "SCRIPT_DIR") {
            out += _scriptDir;
        } else if (name == "PLUGIN_DIR") {
            // There is no module handle to ask for a path before a plug-in is loaded.
            if (!_host.IsLoaded()) return Fail("${PLUGIN_DIR} needs a loaded plug-in");
            // Where the module really lies: a bare name may have been found elsewhere.
            std::vector<wchar_t> path(32768, L'\0');
            const DWORD size = static_cast<DWORD>(path.size());
            const DWORD length = GetModuleFileNameW(_host.Plugin().Handle(), path.data(), size);
            // GetModuleFileNameW returns 0 on failure and the buffer size when it had to cut the
            // path, so a length equal to the size is refused as well.
            if (length == 0 || length >= size) return Fail("the plug-in's path does not fit");
            out += DirectoryOf(Narrow(std::wstring(path.data(), length)));
        } else {
            return Fail("unknown name ${" + name + "}");
        }
        i = close + 1;
    }
    text = out;
    return true;
}

// Takes the answered windows from the answerer, together with the buttons that were queued and
// never used. A dialog that came without a queued answer is listed with the button that was
// pressed instead, so a script's report shows each unexpected dialog.
void ScriptRunner::ReportAnswers() {
    std::vector<int> unused;
    for (const AnsweredWindow& w : _answerer.TakeAnswered(unused)) {
        std::string line = w.queued ? "answered " : "no answer queued for ";
        line += Quoted(Narrow(w.wideCaption));
        if (!w.wideText.empty()) line += " " + Quoted(Narrow(w.wideText));
        line += w.queued ? " with " : ": pressed ";
        line += DialogAnswerer::ButtonName(w.button);
        _host.Report(line);
    }
    for (int button : unused) {
        _host.Report(std::string("no dialog came for answer ") + DialogAnswerer::ButtonName(button));
    }
}

// Any number of words may follow.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

// A step whose last argument is a text or a path takes any number of words:
// that argument runs to the end of the line (Args::Text).
const ScriptRunner::Word ScriptRunner::kWords[] = {
    {"echo", 0, kAny, false, &ScriptRunner::Echo, nullptr},
    {"answer", 1, 1, false, &ScriptRunner::Answer,
     "answer takes one button: IDOK, IDCANCEL, IDYES, IDNO or a number"},
    {"load", 1, kAny, false, &ScriptRunner::Load, "load takes the path of a plug-in DLL"},
    {"unload", 0, 0, false, &ScriptRunner::Unload, nullptr},
    {"start", 0, 0, true, &ScriptRunner::Start, nullptr},
    {"quit", 0, 0, true, &ScriptRunner::Quit, nullptr},
    {"macro", 2, kAny, false, &ScriptRunner::Macro, "macro takes a number from 1 to 1024 and a path"},
    {"macros", 0, 1, false, &ScriptRunner::Macros, "macros takes nothing or clear"},
    {"when-run", 2, kAny, false, &ScriptRunner::WhenRun,
     "when-run takes the path of a macro and the step that macro carries out"},
    {"editor", 1, 2, false, &ScriptRunner::Editor,
     "editor takes old or today, and a version (EE_GET_VERSION's answer)"},
    {"language", 1, 1, false, &ScriptRunner::Language,
     "language takes a LANGID (1033 English, 1041 Japanese; 0: not answered)"},
    {"theme", 1, 1, false, &ScriptRunner::Theme, "theme takes dark or light"},
    {"event", 1, kAny, true, &ScriptRunner::Event,
     "event takes flags (EVENT_... names or numbers joined with |) and a parameter"},
    {"command", 0, 0, true, &ScriptRunner::Command, nullptr},
    {"properties", 0, 0, true, &ScriptRunner::Properties, nullptr},
    {"uninstall", 0, 0, true, &ScriptRunner::Uninstall, nullptr},
    {"status", 0, 0, true, &ScriptRunner::Status, nullptr},
    {"request", 1, 3, true, &ScriptRunner::Request,
     "request takes a number, then wParam, then lParam or buffer"},
    {"reg", 2, kAny, false, &ScriptRunner::Registry,
     "reg takes show|delete|key KEY, delete-value KEY NAME, dword|sz KEY NAME VALUE"},
    {"file", 2, kAny, false, &ScriptRunner::File, "file takes show|exists|delete PATH or write PATH TEXT"},
    {"portable", 1, kAny, false, &ScriptRunner::Portable, "portable takes the editor's folder"},
    {"ini", 0, 0, false, &ScriptRunner::Ini, nullptr},
    {"hkcu", 1, 1, false, &ScriptRunner::Hkcu, "hkcu takes keep or unchanged"},
    {"open", 1, kAny, false, &ScriptRunner::Open, "open takes the name of a new document"},
    {"switch", 1, kAny, false, &ScriptRunner::Switch, "switch takes the name of an open document"},
    {"save", 0, kAny, false, &ScriptRunner::Save, "save takes nothing, the name of a document, or all"},
    {"close", 0, kAny, false, &ScriptRunner::Close, "close takes nothing or the name of a document"},
    {"documents", 0, 0, false, &ScriptRunner::Documents, nullptr},
    {"new", 0, 0, false, &ScriptRunner::New, nullptr},
    {"config", 1, kAny, false, &ScriptRunner::Config, "config takes the name of a configuration"},
    {"configurations", 0, kAny, false, &ScriptRunner::Configurations,
     "configurations takes nothing or names separated by ;"},
    {"settings", 0, kAny, false, &ScriptRunner::Settings, "settings takes nothing or the name of a section"},
};

// Finds the step by its name in kWords and checks the two things the table states before calling
// the handler: a loaded plug-in, then the number of arguments. Handlers rely on this and index
// `words` up to their least count without a test. A new step therefore needs its limits set right
// in the table.
bool ScriptRunner::Step(const std::vector<std::string>& words, const std::vector<std::string>& rests) {
    const std::string& step = words[0];
    // The step's own name is not an argument: "macro 1 a.jee" has three words and counts 2.
    const std::size_t count = words.size() - 1;
    for (const Word& word : kWords) {
        if (step != word.name) continue;
        if (word.needsPlugin && !_host.IsLoaded()) return Fail(step + " needs a loaded plug-in");
        // kAny is the largest std::size_t, so no count exceeds it and the upper limit falls away.
        if (count < word.least || count > word.most) {
            return Fail(word.usage ? word.usage : "unknown step or wrong arguments: " + step);
        }
        return (this->*word.handler)(Args{words, rests});
    }
    return Fail("unknown step or wrong arguments: " + step);
}

bool ScriptRunner::Echo(const Args& args) {
    _host.Report(args.Text(1));
    return true;
}

bool ScriptRunner::Answer(const Args& args) {
    const int button = DialogAnswerer::ParseButton(args.words[1]);
    // ParseButton's 0 stands for a word that is no button. The error comes first and the hint on
    // its own line below it, which is why this does not return Fail directly.
    if (!button) {
        Fail("answer takes one button: IDOK, IDCANCEL, IDYES, IDNO or a number");
        _host.Report("  " + Quoted(args.words[1]) + " is not a button; " +
                     DialogAnswerer::UnknownButtonHint(args.words[1]));
        return false;
    }
    // Nothing is pressed here; the answer waits for a dialog that the next step brings up.
    _answerer.Queue(button);
    return true;
}

bool ScriptRunner::Load(const Args& args) {
    return _host.Load(args.Text(1)) || Fail("the plug-in was not loaded");
}

bool ScriptRunner::Start(const Args&) {
    _host.SendStartEvents();
    return true;
}

bool ScriptRunner::Quit(const Args&) {
    // The editor closes: its last events, then it frees the plug-in.
    _host.SendCloseEvents();
    _host.Unload();
    return true;
}

bool ScriptRunner::Unload(const Args&) {
    _host.Unload();
    return true;
}

bool ScriptRunner::Command(const Args&) {
    _host.RunCommand();
    _host.Report("OnCommand returned");
    return true;
}

bool ScriptRunner::Properties(const Args&) {
    const LRESULT result = _host.Request(kRequestProperties, 0, 0);
    _host.Report("PlugInProc 0x901 returned " + std::to_string(result));
    return true;
}

bool ScriptRunner::Uninstall(const Args&) {
    const LRESULT result = _host.Request(kRequestUninstall, 0, 0);
    _host.Report("PlugInProc 0x907 returned " + std::to_string(result));
    return true;
}

bool ScriptRunner::Status(const Args&) {
    // A start value that is neither TRUE nor FALSE: if it is still there after the call, nothing
    // was written to `checked`, which the report tells apart from a written 0.
    BOOL checked = 0x7FFF;
    const BOOL result = _host.QueryStatus(checked);
    _host.Report("QueryStatus returned " + std::to_string(result) + ", " +
                 (checked == 0x7FFF ? std::string("checked not written")
                                    : "checked " + std::to_string(checked)));
    return true;
}

bool ScriptRunner::Macros(const Args& args) {
    if (args.words.size() == 2) {
        if (args.words[1] != "clear") return Fail("macros takes nothing or clear");
        _host.ClearMacros();
        return true;
    }
    const std::vector<std::wstring> list = _host.MacroList();
    if (list.empty()) _host.Report("My Macros: none");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Numbered from 1, as the macro step takes its numbers: the first entry of the list is My
        // Macro 1.
        _host.Report("My Macro " + std::to_string(i + 1) + ": " + Narrow(list[i]));
    }
    return true;
}

bool ScriptRunner::Macro(const Args& args) {
    std::int64_t number = 0;
    // The range is checked on the 64-bit number, before the cast to int below could cut a large
    // one down to a valid index.
    if (!ParseNumber(args.words[1], number) || number < 1 ||
        number > static_cast<std::int64_t>(kMacroCount)) {
        return Fail("macro takes a number from 1 to 1024 and a path");
    }
    if (!_host.SetMacro(static_cast<int>(number), args.Text(2))) {
        return Fail("cannot write My Macros");
    }
    return true;
}

// Ties a step to a macro's path; MacroDoes carries it out when the host reports that this macro
// ran. RunLine has expanded the text already, so a ${PLUGIN_DIR} in it is fixed to the plug-in
// loaded now, not to the one loaded when the macro runs.
bool ScriptRunner::WhenRun(const Args& args) {
    const std::string& path = args.words[1];
    const std::string step = args.Text(2);
    for (auto& entry : _macroSteps) {
        if (entry.first == path) {
            // A path has one step at most: naming it again replaces the step, and the callback is
            // already in place.
            entry.second = step;
            return true;
        }
    }
    _macroSteps.emplace_back(path, step);
    // The host is given the callback with the first entry only; later entries are found through
    // the same list.
    if (_macroSteps.size() == 1) _host.OnMacroRun([this](const std::string& ran) { MacroDoes(ran); });
    return true;
}

// Called by the host with the path of a macro that ran. The path must equal the one given to
// when-run character for character; a macro without a step does nothing here. A step may itself
// start macros, so this can be entered again before it returns, and _macroDepth counts how many
// steps are running inside one another.
void ScriptRunner::MacroDoes(const std::string& path) {
    // A plug-in that starts a list again from inside its run would go on
    // until the stack ran out; the stand-in stops well before.
    constexpr int kDeepest = 8;
    for (const auto& entry : _macroSteps) {
        if (entry.first != path) continue;
        // Tested before the step starts: with 8 steps already running inside one another, the next
        // is reported and left out.
        if (_macroDepth >= kDeepest) {
            _host.Report("  the macro's step nests " + std::to_string(kDeepest) +
                         " deep: the stand-in stops here (the editor would run until its stack ran out)");
            return;
        }
        _host.Report("  the macro does: " + entry.second);
        std::vector<std::string> words;
        std::vector<std::string> rests;
        SplitWords(entry.second, words, rests);
        if (words.empty()) return;
        ++_macroDepth;
        // The result is not passed on: a step that fails here reports its error, and the script
        // step that ran the macro still decides whether the script continues.
        Step(words, rests);
        --_macroDepth;
        // Leaving at once is needed, not just quicker: the step may have been a when-run that
        // added to _macroSteps, and then neither `entry` nor the loop's iterators need be valid
        // any more.
        return;
    }
}

bool ScriptRunner::Editor(const Args& args) {
    const std::vector<std::string>& words = args.words;
    std::int64_t version = 0;
    const bool kind = words[1] == "old" || words[1] == "today";
    // The version has to fit the 32 bits of a UINT, so it is checked in 64 bits before the casts
    // below.
    if (!kind || (words.size() == 3 && (!ParseNumber(words[2], version) || version < 0 ||
                                        version > 0xFFFFFFFFll))) {
        return Fail("editor takes old or today, and a version (EE_GET_VERSION's answer)");
    }
    if (words[1] == "old") {
        _host.PlayOldEditor(static_cast<UINT>(version));
    } else {
        // Without a version, today's editor gets its default, while the old one above gets 0.
        // "editor today 0" still passes 0, because the number of words decides and not the value.
        _host.PlayTodaysEditor(words.size() == 3 ? static_cast<UINT>(version) : kTodaysDefaultVersion);
    }
    _host.Report(std::string(_host.IsTodays() ? "today's editor" : "the old editor") +
                 (_host.Version() ? ", version " + std::to_string(_host.Version())
                                  : ", not answering EE_GET_VERSION") +
                 (_host.IsTodays() ? ", My Macros of its own" : ", My Macros in the registry"));
    return true;
}

bool ScriptRunner::Language(const Args& args) {
    std::int64_t language = 0;
    // A LANGID has 16 bits; a larger number would lose its upper part in the cast and select
    // another language.
    if (!ParseNumber(args.words[1], language) || language < 0 || language > 0xFFFF) {
        return Fail("language takes a LANGID (1033 English, 1041 Japanese; 0: not answered)");
    }
    _host.SetLanguage(static_cast<LANGID>(language));
    _host.Report(_host.LanguageLine());
    return true;
}

bool ScriptRunner::Theme(const Args& args) {
    if (args.words[1] != "dark" && args.words[1] != "light") return Fail("theme takes dark or light");
    _host.Theme().SetDark(args.words[1] == "dark");
    _host.Report("the editor's theme: " + args.words[1] + " (EE_INFO 377 and 379 answer it from v20.5)");
    return true;
}

// Takes flags and an optional parameter. The table cannot limit the words, since blanks around
// each bar split the flags, so they are joined first and counted then: "event EVENT_CHANGE |
// EVENT_CHAR 5" has five words and three after joining.
bool ScriptRunner::Event(const Args& args) {
    // "EVENT_CHANGE | EVENT_CHAR" is one word of flags.
    const std::vector<std::string> words = JoinBars(args.words);
    std::uint32_t flags = 0;
    std::string unknown;
    const bool counted = words.size() >= 2 && words.size() <= 3;
    if (!counted || !ParseEventFlags(words[1], flags, &unknown)) {
        Fail("event takes flags (EVENT_... names or numbers joined with |) and a parameter");
        // With a wrong number of words the flags were not parsed and `unknown` is empty, so the
        // hint is given only when the count was right.
        if (counted) _host.Report("  " + Quoted(unknown) + " is not an event; " + UnknownEventHint(unknown));
        return false;
    }
    // The editor tells the plug-in its command id with EVENT_CREATE.
    std::int64_t param = (flags & EVENT_CREATE) ? kPluginCommandId : 0;
    // A parameter in the script replaces the default, for EVENT_CREATE too.
    if (words.size() == 3 && !ParseNumber(words[2], param)) {
        return Fail("bad event parameter " + Quoted(words[2]) + ": a number is needed");
    }
    FireEventAndExplain(_host, flags, static_cast<LPARAM>(param));
    return true;
}

bool ScriptRunner::Open(const Args& args) {
    const std::string name = args.Text(1);
    return _host.OpenDocument(name) || Fail("a document " + Quoted(name) + " is open already");
}

bool ScriptRunner::Switch(const Args& args) {
    const std::string name = args.Text(1);
    return _host.SwitchTo(name) || Fail("no document " + Quoted(name) + " is open");
}

bool ScriptRunner::Save(const Args& args) {
    // Only "all" as the single argument means every document; with more words behind it, it is the
    // beginning of a name.
    if (args.words.size() == 2 && args.words[1] == "all") {
        _host.SaveAll();
        return true;
    }
    // Without an argument the active document is meant, so its absence has to be caught before the
    // pointer is followed in the next line.
    if (args.words.size() == 1 && !_host.ActiveDocument()) return Fail("no document is active");
    const std::string name = args.words.size() > 1 ? args.Text(1) : _host.ActiveDocument()->name;
    return _host.Save(name) || Fail("no document " + Quoted(name) + " is open");
}

bool ScriptRunner::Close(const Args& args) {
    if (args.words.size() == 1 && !_host.ActiveDocument()) return Fail("no document is active");
    // The name is copied out of the document, because closing can destroy the document that holds
    // it while the name is still needed for the call and the message.
    const std::string name = args.words.size() > 1 ? args.Text(1) : _host.ActiveDocument()->name;
    return _host.Close(name) || Fail("no document " + Quoted(name) + " is open");
}

bool ScriptRunner::Documents(const Args&) {
    const std::vector<Document>& documents = _host.Documents();
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // The active document is recognised by its address, which works only because `documents`
        // refers to the host's own list; in a copy no address would match.
        const bool active = &documents[i] == _host.ActiveDocument();
        _host.Report("document " + std::to_string(i) + ": " + documents[i].name + " (" +
                     Hex(static_cast<unsigned long long>(documents[i].handle)) + ")" +
                     (documents[i].path.empty() ? ", untitled" : "") + ", " + documents[i].configuration +
                     (active ? ", active" : ""));
    }
    return true;
}

bool ScriptRunner::New(const Args&) {
    _host.NewUntitled();
    return true;
}

bool ScriptRunner::Config(const Args& args) {
    return _host.ChangeConfiguration(args.Text(1)) || Fail("no document is active");
}

// Sets the list when one is given, and shows the host's list in either case. The names are
// gathered aside first, so a bad list fails before the host's own is touched.
bool ScriptRunner::Configurations(const Args& args) {
    if (args.words.size() > 1) {
        std::vector<std::string> names;
        const std::string list = args.Text(1);
        for (std::size_t start = 0;;) {
            const std::size_t end = list.find(';', start);
            // The last name has no ";" behind it; npos as the length then takes the rest of the
            // text. "Text;C++" gives two names, while "Text;" leaves an empty one at the end and
            // is refused.
            const std::string name = list.substr(start, end == std::string::npos ? end : end - start);
            if (name.empty()) return Fail("configurations takes names separated by ;, none of them empty");
            names.push_back(name);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        _host.SetConfigurations(std::move(names));
    }
    std::string line;
    for (const std::string& name : _host.Configurations()) line += (line.empty() ? "" : ";") + name;
    _host.Report("configurations: " + line);
    return true;
}

bool ScriptRunner::Settings(const Args& args) {
    const auto show = [&](const std::wstring& name, const SettingSection& section) {
        _host.Report("[" + Narrow(name) + "]");
        for (const auto& [value, setting] : section) _host.Report("  " + DescribeSetting(value, setting));
    };
    if (args.words.size() > 1) {
        const std::wstring name = Widen(args.Text(1));
        const SettingSection* section = _host.Settings().Section(name);
        if (!section) {
            // A section that does not exist is an answer to the question, not an error, so the
            // script goes on.
            _host.Report("[" + args.Text(1) + "] holds nothing");
            return true;
        }
        show(name, *section);
        return true;
    }
    if (_host.Settings().Sections().empty()) _host.Report("the plug-ins' settings hold nothing");
    for (const auto& [name, section] : _host.Settings().Sections()) {
        // Sections without values are passed over here, as IniText does when it writes them.
        if (!section.empty()) show(name, section);
    }
    return true;
}

// Sends one request to the plug-in, in two forms. With numbers alone they go through as they are.
// With "buffer" as the last word, wParam is also the size of a buffer, from 0 to 4096 bytes, whose
// address goes in as lParam, and its content is reported after the call.
bool ScriptRunner::Request(const Args& args) {
    const std::vector<std::string>& words = args.words;
    std::int64_t number = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    // The fourth word is taken as a number only if it is not "buffer", so this is settled before
    // the parsing below.
    const bool buffer = words.size() == 4 && words[3] == "buffer";
    if (words.size() < 2 || words.size() > 4 || !ParseNumber(words[1], number) ||
        (words.size() >= 3 && !ParseNumber(words[2], wParam)) ||
        (words.size() == 4 && !buffer && !ParseNumber(words[3], lParam)) ||
        (buffer && (wParam < 0 || wParam > 4096))) {
        return Fail("request takes a number, then wParam, then lParam or buffer");
    }
    if (!buffer) {
        const LRESULT result = _host.Request(static_cast<UINT>(number), static_cast<WPARAM>(wParam),
                                             static_cast<LPARAM>(lParam));
        _host.Report("PlugInProc " + Hex(static_cast<UINT>(number)) + " returned " +
                     std::to_string(result));
        return true;
    }
    const std::size_t size = static_cast<std::size_t>(wParam);
    // Guard, buffer and guard lie in one block. For a size of 100 that is 132 bytes: the buffer
    // begins at 16 and the rear guard at 116. The buffer itself is filled with the guard value as
    // well, so a text that was never written shows no terminating zero.
    std::vector<unsigned char> bytes(kGuardSize + size + kGuardSize, kGuard);
    char* text = reinterpret_cast<char*>(bytes.data() + kGuardSize);
    const LRESULT result = _host.Request(static_cast<UINT>(number), static_cast<WPARAM>(wParam),
                                         reinterpret_cast<LPARAM>(text));
    _host.Report("PlugInProc " + Hex(static_cast<UINT>(number)) + " returned " +
                 std::to_string(result));
    // Looks no further than the buffer's own size; a length equal to the size means that no zero
    // was found in it, which is so for a size of 0 too.
    const std::size_t length = strnlen(text, size);
    std::string shown = "buffer of " + std::to_string(size) + ": ";
    if (length < size) {
        // The plug-in answers the A requests in the ANSI code page.
        shown += Quoted(FromAnsi(std::string(text, length)));
    } else {
        shown += "no terminating NUL";
    }
    bool guardsIntact = true;
    // Each round compares one byte of either guard: for a size of 100, bytes 0 to 15 and bytes 116
    // to 131.
    for (std::size_t i = 0; i < kGuardSize; ++i) {
        guardsIntact = guardsIntact && bytes[i] == kGuard && bytes[kGuardSize + size + i] == kGuard;
    }
    if (!guardsIntact) shown += ", written outside the buffer!";
    _host.Report(shown);
    return true;
}

// Sets up, shows and clears keys below HKEY_CURRENT_USER. In each form the last argument runs to
// the end of the line, while a key or value name before it has to be a single word. The counts
// include "reg" itself, so `count >= 5` means that key, name and value are all there.
bool ScriptRunner::Registry(const Args& args) {
    const std::vector<std::string>& words = args.words;
    const std::size_t count = words.size();
    const std::string what = count > 1 ? words[1] : std::string();
    // Keys and value names through the ANSI functions, text values wide.
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    if (what == "show" && count >= 3) {
        ShowKey(_host, args.Text(2));
        return true;
    }
    if (what == "delete" && count >= 3) {
        // The result is not looked at, so a script can clear a key at its start whether or not it
        // exists.
        RegDeleteTreeW(HKEY_CURRENT_USER, Widen(args.Text(2)).c_str());
        return true;
    }
    if (what == "delete-value" && count >= 4) {
        kbx::KRegistry key = root.CreateSubKey(ToAnsi(words[2]), KEY_WRITE);
        if (key.IsOpen()) key.DeleteValue(ToAnsi(args.Text(3)).c_str());
        return true;
    }
    if (what == "key" && count >= 3) {
        return root.CreateSubKey(ToAnsi(args.Text(2)), KEY_WRITE).IsOpen() || Fail("cannot create " + args.Text(2));
    }
    if ((what == "dword" || what == "sz") && count >= 5) {
        kbx::KRegistry key = root.CreateSubKey(ToAnsi(words[2]), KEY_WRITE);
        if (!key.IsOpen()) return Fail("cannot create " + words[2]);
        const std::string value = args.Text(4);
        // Settled before the number is parsed, so that any text can be stored, "007" with its
        // zeros included.
        if (what == "sz") return key.WriteText(words[3].c_str(), value) == ERROR_SUCCESS || Fail("cannot write");
        std::int64_t number = 0;
        if (!ParseNumber(value, number)) return Fail("bad dword " + value);
        // The cast keeps the low 32 bits, so -1 is stored as 4294967295.
        return key.WriteDword(ToAnsi(words[3]).c_str(), static_cast<DWORD>(number)) == ERROR_SUCCESS ||
               Fail("cannot write");
    }
    return Fail("reg takes show|delete|key KEY, delete-value KEY NAME, dword|sz KEY NAME VALUE");
}

bool ScriptRunner::Portable(const Args& args) {
    _host.PlayPortable(args.Text(1));
    return true;
}

bool ScriptRunner::Ini(const Args&) {
    if (!_host.IsPortable()) return Fail("ini needs a portable editor (portable FOLDER)");
    std::string text;
    // Read from the disk, not from the settings the host holds in memory, so the report shows what
    // was really written. A missing file is reported and does not fail the step.
    if (!ReadIniFile(_host.IniPath(), text)) {
        _host.Report("(no file " + _host.IniPath() + ")");
        return true;
    }
    _host.Report(_host.IniPath() + ":");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        _host.Report("  " + line);
    }
    return true;
}

bool ScriptRunner::Hkcu(const Args& args) {
    // Covers all of HKEY_CURRENT_USER, so a change that another program makes between "keep" and
    // "unchanged" counts as well. Both forms need this text: one stores it, the other compares it
    // with the stored one.
    const std::string now = TreeText(kbx::KRegistry::Root(HKEY_CURRENT_USER));
    if (args.words[1] == "keep") {
        _keptHkcu = now;
        _hkcuKept = true;
        _host.Report("HKEY_CURRENT_USER kept as it is now");
        return true;
    }
    if (args.words[1] != "unchanged") return Fail("hkcu takes keep or unchanged");
    // The flag tells that something was kept; the text alone could not, since it starts out empty
    // and a key without content gives an empty text too.
    if (!_hkcuKept) return Fail("hkcu unchanged needs an hkcu keep before it");
    if (now != _keptHkcu) return Fail("HKEY_CURRENT_USER changed since hkcu keep");
    _host.Report("HKEY_CURRENT_USER is byte for byte as it was kept");
    return true;
}

bool ScriptRunner::File(const Args& args) {
    const std::vector<std::string>& words = args.words;
    const std::size_t count = words.size();
    const std::string what = count > 1 ? words[1] : std::string();
    if (what == "show" && count >= 3) {
        const std::string path = args.Text(2);
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) {
            _host.Report("(no file " + path + ")");
            return true;
        }
        // UTF-8 (with or without a BOM) as it is; anything else, such as the
        // plug-in's log, in the ANSI code page.
        DropUtf8Bom(bytes);
        // Decided once for the whole file, so that lines of pure ASCII and the others around them
        // are read the same way.
        const bool utf8 = IsUtf8(bytes);
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            // A last line without a line feed ends at the end of the file and is not marked. For
            // "a\r\nb\nc" only "b" is shown with "(LF only)".
            if (end == std::string::npos) end = bytes.size();
            std::string line = bytes.substr(start, end - start);
            const bool crlf = !line.empty() && line.back() == '\r';
            if (crlf) line.pop_back();
            _host.Report("  | " + (utf8 ? line : FromAnsi(line)) + (crlf || end == bytes.size() ? "" : "  (LF only)"));
            start = end + 1;
        }
        return true;
    }
    if (what == "exists" && count >= 3) {
        const std::string path = args.Text(2);
        // Folders have attributes too, so this answers "exists" for them as well.
        const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
        _host.Report(path + (attributes == INVALID_FILE_ATTRIBUTES ? ": missing" : ": exists"));
        return true;
    }
    if (what == "delete" && count >= 3) {
        // The result is not looked at: deleting a file that is not there lets the script go on.
        DeleteFileW(Widen(args.Text(2)).c_str());
        return true;
    }
    // The path is one word here, because the text takes the rest of the line.
    if (what == "write" && count >= 4) {
        // One line, in UTF-8 as the script holds it.
        return WriteFileBytes(words[2], args.Text(3) + "\r\n") || Fail("cannot write " + words[2]);
    }
    return Fail("file takes show|exists|delete PATH or write PATH TEXT");
}

}  // namespace editor
