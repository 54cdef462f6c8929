// Dispatch through any sequence of events, reloads, dialog-style
// replacements, My Macros changes and switches, with more of them run from
// inside the send, as the editor does when a macro calls back into the
// plug-in, in editors of every kind of version. Every message must be one
// the plug-in sends to such an editor, every run (0x816, or 0x85F from v9.00)
// must name a macro of the association being walked, no association may run
// inside its own run, and every log line must name a macro that was sent.
// The active document changes from call to call: a macro bound with a
// condition runs only where it holds, the document is asked at most once per
// call, and from v9.00 every run follows its context, written only as it
// changes. The lists' entries carry conditions (fuzz::BindingList).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>


#include "EditorLink.h"
#include "EventDispatch.h"
#include "EditorInterface.h"
#include "ExecutionLog.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "EventCatalogue.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

using fuzz::Check;
using fuzz::FuzzInput;

// Input layout: a sequence of operations, each a byte op (op % 8) and its own
// bytes, one tick of the registry's clock apart (so that a reading of My
// Macros may be kept and used again, as the lookups do):
//   0 fire events: two bytes of event bits, a byte of parameter
//   1 fire one event: byte, bits 0-4 the event (see fuzz::EventPlace), bits
//     5-6 the editor's version from then on, when not inside a send (none,
//     v8.00, v9.99, v26.1), bit 7 the event names the active document
//   2 OK in the dialog: byte, the association's event; byte (bit 0 enabled,
//     bit 1 LoggingExec, bit 2 Disable, bit 3 save as well), then a list
//   3 reload: byte (bits 0-4 the event subkey's event, bit 5 Related), a list
//     written to the registry, then Load
//   4 My Macros: byte count (up to 15), then a path index per entry
//   5 LoggingExec toggled, 6 Disable toggled, 7 byte: the event whose
//     association's enabled is toggled
// A list: byte count (up to 6), then per entry a path index and a number index.
// Inside each send of 0x816, while fewer than three calls are nested: byte n,
// then n % 4 operations run from inside the send. At most 32 operations run
// at the top and at most four of them write or read the settings key, which
// keeps a run short; the operations over those bytes are still decoded.
const char* const kPaths[] = {
    "C:\\Users\\someone\\Documents\\Macros\\a.jsee",
    "C:\\Users\\someone\\Documents\\Macros\\b.jsee",
    "C:\\Users\\someone\\Documents\\Macros\\c.jsee",
    "C:\\Users\\someone\\Documents\\Macros\\d.jsee",
    "C:\\Users\\someone\\Documents\\Macros\\\x95\\\\e.jsee",  // a trail byte that is a backslash
    "C:\\Users\\someone\\Documents\\Macros\\f: with a colon.jsee",
    "",
    "x",
};
constexpr std::size_t kPathCount = sizeof kPaths / sizeof kPaths[0];

struct LoggedSend {
    std::string name;
    std::int32_t sent;
    bool byPath;                   // EE_RUN_MACRO: any number the list held for the path
    std::vector<MacroRef> before;  // the walked association's list at the send
    std::vector<MacroRef> after;   // and when the send returned
};

struct Run {
    PluginSettings settings;
    DispatchState state;
    FuzzInput* in = nullptr;
    int depth = 0;
    int storeOperations = 0;  // saves and loads so far
    std::vector<std::size_t> walks;  // the association each dispatch in progress walks
    std::vector<std::size_t> running;  // the association of each run in progress
    std::vector<LoggedSend> logged;
    // The active document of each dispatch in progress, and the run's
    // context as the plug-in wrote it.
    std::vector<fuzz::DocumentFrame> documents;
    fuzz::WrittenContext written;
    unsigned played = 0;
};
Run* g_run = nullptr;

HWND const kEditor = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4711));
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr int kStoreOperations = 4;
const UINT kVersions[] = {0, 8000, 9999, 261000};
const LPARAM kActiveDocument = 0x77;
const LPARAM kOtherDocument = 0x55;

void Operation(Run& run);

// The editor's answers about its documents: the second of two is active.
LRESULT AnswerInfo(const Run& run, WPARAM request, LPARAM document) {
    const std::size_t walked = run.walks.back();
    Check(walked < run.settings.associations.size(), "EE_INFO while no list is walked");
    return fuzz::AnswerDocumentInfo(run.state.editorVersion, run.settings.associations[walked].event->attributes, request,
                                    document, kActiveDocument);
}

LRESULT WINAPI Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Run& run = *g_run;
    Check(window == kEditor, "a message to another window");
    Check(!run.walks.empty(), "a message outside dispatch");
    LRESULT answer = 0;
    if (fuzz::AnswerDocumentQuestion(run.state.editorVersion, run.documents.back(), run.written, message, wParam,
                                     lParam, answer)) {
        return answer;
    }
    if (message == kMsgInfo) return AnswerInfo(run, wParam, lParam);
    const bool byPath = message == kMsgRunMacro;
    Check(byPath || lParam == 0, "a message with an lParam");
    if (message == kMsgUpdateToolbar) {
        Check(wParam == static_cast<WPARAM>(run.state.savedCreateParam), "0x802 with another parameter");
        return 0;
    }
    Check(message == kMsgExecCommand || byPath, "message " + std::to_string(message));
    Check(byPath == IsAtLeast(run.state.editorVersion, kVersionRunMacro), "the other way to run a macro");
    const std::size_t walked = run.walks.back();
    Check(walked < run.settings.associations.size(), "a run while no association is walked");
    for (std::size_t outer : run.running) Check(outer != walked, "a list started inside its own run");
    LoggedSend send{run.settings.associations[walked].event->name, 0, byPath, run.settings.associations[walked].macros, {}};
    std::string path;
    if (byPath) {
        path = fuzz::RunMacroFilePath(wParam, lParam);
    } else {
        Check(wParam >= 0x2400 && wParam <= 0x27FF, "0x816 with wParam " + std::to_string(wParam));
        send.sent = static_cast<std::int32_t>(wParam - kFirstMacroCommand) + 1;
    }
    bool held = false;
    std::vector<MacroRef> candidates;
    for (const MacroRef& m : send.before) {
        if (byPath && m.path == path && m.number >= 1 && m.number <= kMacroCount && !held) send.sent = m.number;
        held = held || (byPath ? m.path == path && m.number == send.sent : m.number == send.sent);
        if (byPath ? m.path == path && m.number >= 1 && m.number <= kMacroCount : m.number == send.sent) {
            candidates.push_back(m);
        }
    }
    Check(held, "a run of a macro that the walked list does not hold");
    fuzz::CheckRunAgainstDocument(run.state.editorVersion, send.name.c_str(), run.documents.back(), run.written,
                                  candidates);

    if (run.depth < 3) {
        ++run.depth;
        run.running.push_back(walked);
        for (int n = run.in->Byte() % 4; n > 0; --n) Operation(run);
        run.running.pop_back();
        --run.depth;
    }
    // Dispatch reads the switch right after the send returns.
    if (run.settings.LoggingExec) {
        if (walked < run.settings.associations.size()) send.after = run.settings.associations[walked].macros;
        run.logged.push_back(send);
    }
    return 0;
}

BOOL WINAPI IsLive(HWND window) { return window == kEditor; }

void Fire(Run& run, UINT events, LPARAM param) {
    std::size_t walked = kNone;
    for (std::size_t a = 0; a < run.settings.associations.size(); ++a) {
        if (run.settings.associations[a].event->flag & events) {
            walked = a;
            break;
        }
    }
    run.walks.push_back(walked);
    run.documents.push_back(fuzz::PlayedDocument(run.played++));
    static const EditorLink link(&IsLive, &Send);
    DispatchEvents(run.settings, run.state, link, kEditor, events, param);
    run.documents.pop_back();
    run.walks.pop_back();
}

void Operation(Run& run) {
    FuzzInput& in = *run.in;
    fuzz::AdvanceClock();
    switch (in.Byte() % 8) {
    case 0: {
        const UINT events = in.Byte() | (UINT{in.Byte()} << 8);
        Fire(run, events, in.Byte());
        break;
    }
    case 1: {
        const std::uint8_t how = in.Byte();
        // An editor's version does not change while it runs a macro.
        if (run.depth == 0) run.state.editorVersion = kVersions[(how >> 5) & 3];
        Fire(run, SettingsOrder[fuzz::EventPlace(how)], (how & 128) ? kActiveDocument : kOtherDocument);
        break;
    }
    case 2: {
        // As the configuration sequence adopts its working copy on OK.
        const std::size_t place = fuzz::EventPlace(in.Byte());
        const std::uint8_t how = in.Byte();
        const PluginSettings working =
            fuzz::EditedCopy(run.settings, place, how, fuzz::BindingList(in, kPaths, kPathCount));
        run.settings = working;
        if ((how & 8) && ++run.storeOperations <= kStoreOperations) {
            run.settings.Save(EventsSentBy(run.state.editorVersion));
        }
        break;
    }
    case 3: {
        const std::uint8_t how = in.Byte();
        const std::string key = std::string(kPluginKeyPath) + "\\" +
                                run.settings.associations[fuzz::EventPlace(how)].event->name;
        const std::vector<MacroRef> macros = fuzz::BindingList(in, kPaths, kPathCount);
        if (++run.storeOperations > kStoreOperations) break;
        fuzz::WriteEventSubkey(key, (how & 32) != 0, macros);
        run.settings.Load(kPluginKeyPath);
        break;
    }
    case 4: {
        std::vector<std::string> paths(in.Byte() % 16);
        for (std::string& path : paths) path = kPaths[in.Byte() % kPathCount];
        fuzz::WriteMyMacrosKey(paths);
        break;
    }
    case 5:
        run.settings.LoggingExec = !run.settings.LoggingExec;
        break;
    case 6:
        run.settings.Disable = !run.settings.Disable;
        break;
    default: {
        EventAssociation& a = run.settings.associations[fuzz::EventPlace(in.Byte())];
        a.enabled = !a.enabled;
    }
    }
}

bool Holds(const std::vector<MacroRef>& macros, const std::string& path, long long number) {
    for (const MacroRef& m : macros) {
        if (m.path == path && m.number == number) return true;
    }
    return false;
}

void CheckLog(const std::string& file, const std::vector<LoggedSend>& logged) {
    const std::string log = fuzz::ReadWholeFile(file);
    std::size_t start = 0;
    for (std::size_t k = 0; k < logged.size(); ++k) {
        const LoggedSend& send = logged[k];
        const std::size_t end = log.find("\r\n", start);
        Check(end != std::string::npos, "log line " + std::to_string(k + 1) + " missing");
        const std::string line = log.substr(start, end - start);
        start = end + 2;
        const std::size_t colon1 = line.find(": ");
        const std::size_t colon2 = colon1 == std::string::npos ? colon1 : line.find(": ", colon1 + 2);
        Check(colon2 != std::string::npos, "log line without its fields: " + line);
        const std::string name = line.substr(0, colon1);
        const std::string digits = line.substr(colon1 + 2, colon2 - colon1 - 2);
        const std::string path = line.substr(colon2 + 2);
        const long long number = static_cast<std::int32_t>(std::stoul(digits));
        Check(name == send.name, "log line names " + name + ", " + send.name + " ran: " + line);
        Check(Holds(send.before, path, send.sent),
              "log line names a macro that was not sent: " + line + " (sent " +
                  std::to_string(send.sent) + ")");
        Check(number == send.sent || Holds(send.after, path, number) || (send.byPath && Holds(send.before, path, number)),
              "log line with a number neither sent nor held: " + line);
    }
    Check(start == log.size(), "log lines for macros that were not sent: " + log.substr(start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshRegistry registry;
    const fuzz::RunLog log("dispatch");

    FuzzInput in(data, size);
    Run run;
    run.in = &in;
    g_run = &run;
    for (int operations = 0; operations < 32 && !in.AtEnd(); ++operations) Operation(run);
    g_run = nullptr;

    fuzz::CheckKeysClosed("the run");
    CheckLog(log.File(), run.logged);
    return 0;
}
