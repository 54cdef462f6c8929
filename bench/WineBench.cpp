// The benchmark of the real Bramblehook.dll under Wine (or Windows): every
// figure calls the DLL's exports (LoadLibrary, GetProcAddress), is timed with
// the performance counter against a baseline from the same run, and shows the
// registry requests that the DLL made, counted through its imports.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "MyMacrosByName.h"
#include "RegistryPaths.h"
#include "RequestCounter.h"
#include "TestHive.h"

using testing_support::TestHive;

namespace {

using OnEventsFn = void(WINAPI*)(HWND, UINT, LPARAM);

// Median seconds per call over `rounds` rounds of `calls` calls each.
double SecondsPerCall(const std::function<void()>& body, int calls, int rounds) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < calls; ++i) body();
        QueryPerformanceCounter(&end);
        seconds.push_back(static_cast<double>(end.QuadPart - start.QuadPart) /
                          static_cast<double>(frequency.QuadPart) / calls);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// Medians of `a` and `b` timed in alternating rounds, so that both see the
// same state of the machine.
std::pair<double, double> PairedSecondsPerCall(const std::function<void()>& a, const std::function<void()>& b,
                                               int calls, int rounds) {
    std::vector<double> first, second;
    for (int round = 0; round < rounds; ++round) {
        first.push_back(SecondsPerCall(a, calls, 1));
        second.push_back(SecondsPerCall(b, calls, 1));
    }
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return {first[first.size() / 2], second[second.size() / 2]};
}

// Requests made by one call of `body`.
std::size_t RequestsOf(const std::function<void()>& body) {
    bench::ResetRequests();
    body();
    return bench::Requests();
}

std::string Duration(double seconds) {
    char text[32];
    const double size = seconds < 0 ? -seconds : seconds;
    if (size < 1e-6) {
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    } else if (size < 1e-3) {
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    }
    return text;
}

void Row(const std::string& figure, const std::string& baseline, double figureSeconds, double baselineSeconds,
         const std::string& requests, const std::string& goal) {
    const double ratio = figureSeconds / baselineSeconds;
    std::printf("| %s (%s) | %s (%s) | %.*f | %s | %s |\n", figure.c_str(), Duration(figureSeconds).c_str(),
                baseline.c_str(), Duration(baselineSeconds).c_str(), ratio < 0.001 ? 6 : ratio < 0.1 ? 4 : 2, ratio,
                requests.c_str(), goal.c_str());
    std::fflush(stdout);
}

std::string Beside(const char* name) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + name;
}

// The plug-in DLL, loaded for the length of one figure.
class Plugin {
public:
    explicit Plugin(const std::string& path) : _module(LoadLibraryA(path.c_str())) {
        if (!_module) {
            std::fprintf(stderr, "cannot load %s (%lu)\n", path.c_str(), GetLastError());
            ExitProcess(1);
        }
        _onEvents = reinterpret_cast<OnEventsFn>(reinterpret_cast<void*>(GetProcAddress(_module, "OnEvents")));
    }
    ~Plugin() { FreeLibrary(_module); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void OnEvents(UINT events, HWND window = nullptr, LPARAM param = 0) const { _onEvents(window, events, param); }
    HMODULE Module() const { return _module; }

private:
    HMODULE _module;
    OnEventsFn _onEvents = nullptr;
};

std::string EventKey(const char* event) { return std::string(kPluginKeyPath) + "\\" + event; }

void Bind(const char* event, const std::vector<std::string>& paths, const std::vector<DWORD>& numbers) {
    const std::string key = EventKey(event);
    TestHive::SetDword(key, "Related", 1);
    TestHive::SetDword(key, "Number", static_cast<DWORD>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string name = "Macro" + std::to_string(i + 1);
        TestHive::SetString(key, name.c_str(), paths[i]);
        if (numbers[i]) TestHive::SetDword(key, (name + ".num").c_str(), numbers[i]);
    }
}

// The names of every event subkey, from the event table.
std::vector<const char*> EventNames() {
    std::vector<const char*> names;
    for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) names.push_back(row->name);
    return names;
}
const std::vector<const char*> kEvents = EventNames();

// The document of today's editor: its handle, the longest path Windows has
// ("C:\" and a name of 32,764 characters), and the one entry of My Macros.
constexpr LPARAM kDocument = 0x5151;
const std::wstring kLongestPath = L"C:\\" + std::wstring(32764, L'a');
const wchar_t kMyMacro1[] = L"C:\\Macros\\tidy.jsee";
// What the DLL asked of today's editor: the document's path, and macros to run.
int g_pathQuestions = 0;
int g_runRequests = 0;

// Today's editor as far as the benchmark needs it: a window that answers
// EE_GET_VERSION (v26.1), so every later event can be bound; My Macros of one
// entry, kMyMacro1 (EE_QUERY_STRING); the active document, kDocument at
// kLongestPath (EE_INFO EI_GET_ACTIVE_DOC, EI_GET_FILE_NAME_EX); and nothing else.
LRESULT CALLBACK TodaysEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kMsgGetVersion:
        return 261000;
    case kMsgQueryString:
        if (wParam != kFirstMacroCommand) return FALSE;
        lstrcpynW(reinterpret_cast<wchar_t*>(lParam), kMyMacro1, MAX_PATH);
        return TRUE;
    case kMsgInfo:
        if (wParam == kInfoGetActiveDoc) return kDocument;
        if (wParam == kInfoGetFileNameEx) {
            ++g_pathQuestions;
            const auto* request = reinterpret_cast<const StringBuf*>(lParam);
            if (request->cchBuf == 0) return FALSE;
            const std::size_t length = std::min<std::size_t>(kLongestPath.size(), request->cchBuf - 1);
            std::wmemcpy(request->pBuf, kLongestPath.data(), length);
            request->pBuf[length] = L'\0';
            return TRUE;
        }
        return 0;
    case kMsgRunMacro:
    case kMsgExecCommand:
        ++g_runRequests;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND TodaysEditorWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TodaysEditorProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "BramblehookBenchEditor";
    RegisterClassA(&windowClass);
    return CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         windowClass.hInstance, nullptr);
}

// Every value of an open key, one RegEnumValueA each, data included.
void EnumerateValues(HKEY key) {
    for (DWORD index = 0;; ++index) {
        char name[256];
        BYTE data[4096];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    }
}

// What any reading of a changed My Macros list must ask at least: its stamp
// and every value.
void ReadMyMacrosOnce() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kMyMacrosKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    FILETIME written;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &written);
    EnumerateValues(key);
    RegCloseKey(key);
}

// What any load of these settings must ask at least, made by the benchmark
// itself: the plug-in key's two switches by name, then every value of every
// event subkey with one RegEnumValueA, data included.
void ReadEveryStoredValue() {
    HKEY plugin;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPluginKeyPath, 0, KEY_READ, &plugin) != ERROR_SUCCESS) return;
    for (const char* name : {"LoggingExec", "Disable"}) {
        DWORD value = 0, size = sizeof value;
        RegQueryValueExA(plugin, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    }
    for (const char* event : kEvents) {
        HKEY key;
        if (RegOpenKeyExA(plugin, event, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        EnumerateValues(key);
        RegCloseKey(key);
    }
    RegCloseKey(plugin);
}

}  // namespace

int main() {
    TestHive hive;  // a private HKEY_CURRENT_USER, which the DLL reads as well
    const std::string dll = Beside("..\\Bramblehook.dll");
    // The DLL's own dependencies first, so that only the DLL binds to the counters.
    for (const char* name : {"user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "shlwapi.dll"}) {
        LoadLibraryA(name);
    }
    const bool counting = bench::CountRequestsOfModulesLoadedFromNow();
    // The DLL's requests of one call of `body`, as the table shows them.
    const auto requestsOf = [&](const std::function<void()>& body) {
        const std::size_t requests = RequestsOf(body);
        return counting ? std::to_string(requests) : std::string("not counted: no memory within reach of advapi32");
    };

    std::printf("| Figure | Baseline | Ratio | Registry requests | Goal |\n|---|---|---|---|---|\n");

    // The idle path: a frequent event that nothing is bound to.
    const int kIdleCalls = 2000000;
    Plugin empty(Beside("EmptyPlugin.dll"));
    const double emptyCall = SecondsPerCall([&] { empty.OnEvents(EVENT_CHAR); }, kIdleCalls, 7);
    for (bool disable : {false, true}) {
        TestHive::DeleteTree(kPluginKeyPath);
        Bind("EVENT_FILE_OPENED", {"C:\\Macros\\tidy.jsee", "C:\\Macros\\stamp.jsee"}, {1, 2});
        Bind("EVENT_CLOSE", {"C:\\Macros\\tidy.jsee"}, {1});
        TestHive::SetDword(kPluginKeyPath, "Disable", disable ? 1 : 0);
        Plugin plugin(dll);
        const double idle = SecondsPerCall([&] { plugin.OnEvents(EVENT_CHAR); }, kIdleCalls, 7);
        const std::string requests = requestsOf([&] { plugin.OnEvents(EVENT_CHAR); });
        Row(disable ? "`OnEvents(EVENT_CHAR)` with Disable set" : "`OnEvents(EVENT_CHAR)`, nothing bound to it",
            "an empty exported `OnEvents`", idle, emptyCall, requests, "≤ 1.5");
    }
    // The same in today's editor with the later events bound: EVENT_HISTORY
    // (every edit) and EVENT_IDLE can be bound to nothing and must cost nothing.
    {
        TestHive::DeleteTree(kPluginKeyPath);
        for (const char* event : {"EVENT_SAVING", "EVENT_DOC_SEL_CHANGED", "EVENT_DOC_CLOSE", "EVENT_FILE_OPENED"}) {
            Bind(event, {"C:\\Macros\\tidy.jsee"}, {1});
        }
        const HWND editor = TodaysEditorWindow();
        Plugin plugin(dll);
        plugin.OnEvents(EVENT_CREATE, editor);  // the version is asked
        for (const auto& idleEvent : {std::make_pair(EVENT_HISTORY, "EVENT_HISTORY"), std::make_pair(EVENT_IDLE, "EVENT_IDLE"),
                                      std::make_pair(EVENT_CHAR, "EVENT_CHAR")}) {
            const UINT event = idleEvent.first;
            const double idle = SecondsPerCall([&] { plugin.OnEvents(event, editor); }, kIdleCalls, 7);
            const std::string requests = requestsOf([&] { plugin.OnEvents(event, editor); });
            Row(std::string("`OnEvents(") + idleEvent.second +
                    ")` in today's editor, the later events (saving, document switched, closed) bound",
                "an empty exported `OnEvents`", idle, emptyCall, requests, "≤ 1.5");
        }
        DestroyWindow(editor);
    }

    // A bound macro's file condition, held against the longest path at
    // EVENT_SAVING in today's editor: nothing matches, so nothing runs and
    // the call costs the question of the path and the check. The baseline is
    // the same call at EVENT_DOC_CLOSE (the same kind of event: the active
    // document's) with a pattern decided in one pass over the path.
    {
        const std::string baselinePattern = "*.py";
        std::string stars(1000, '*');
        std::string starsAndLetters;
        while (starsAndLetters.size() + 1 < 1001) starsAndLetters += "*a";
        const struct {
            std::string pattern;
            const char* figure;
            const char* goal;
        } figures[] = {
            // The stars are one run, walked as the baseline's pattern is.
            {stars + "b", "1,000 `*` and `b`", "≤ 2: linear in pattern × path"},
            // Every state stays live: each character costs about one pass
            // per word of states (16), the baseline at least one pass.
            {starsAndLetters + "b", "`*a*a…*ab` of 1,001 characters", "≤ 16: linear in pattern × path"},
        };
        const HWND editor = TodaysEditorWindow();
        for (const auto& figure : figures) {
            TestHive::DeleteTree(kPluginKeyPath);
            std::string myMacro;
            for (const wchar_t* c = kMyMacro1; *c; ++c) myMacro += static_cast<char>(*c);
            Bind("EVENT_SAVING", {myMacro}, {1});
            TestHive::SetString(EventKey("EVENT_SAVING"), "Macro1.files", figure.pattern);
            Bind("EVENT_DOC_CLOSE", {myMacro}, {1});
            TestHive::SetString(EventKey("EVENT_DOC_CLOSE"), "Macro1.files", baselinePattern);
            Plugin plugin(dll);
            plugin.OnEvents(EVENT_CREATE, editor);  // the version and My Macros are asked
            const auto saving = [&] { plugin.OnEvents(EVENT_SAVING, editor, kDocument); };
            const auto closing = [&] { plugin.OnEvents(EVENT_DOC_CLOSE, editor, kDocument); };
            // Each call asks the path once and runs nothing, or the figure measures something else.
            g_pathQuestions = g_runRequests = 0;
            saving();
            closing();
            if (g_pathQuestions != 2 || g_runRequests != 0) {
                std::fprintf(stderr, "the file condition was not checked as measured: %d path questions, %d runs\n",
                             g_pathQuestions, g_runRequests);
                return 1;
            }
            const std::string requests = requestsOf(saving);
            const auto [figureSeconds, baselineSeconds] = PairedSecondsPerCall(saving, closing, 20, 9);
            if (g_runRequests != 0) {
                std::fprintf(stderr, "a macro ran while the file condition was measured\n");
                return 1;
            }
            Row(std::string("`OnEvents(EVENT_SAVING)` in today's editor, one macro bound, its file condition ") +
                    figure.figure + " held against a 32,767-character path and not met",
                "the same at `EVENT_DOC_CLOSE` with `" + baselinePattern + "`, one pass over the path",
                figureSeconds, baselineSeconds, requests, figure.goal);
        }
        DestroyWindow(editor);
    }

    // The focus refresh: 100 bound macros, 1,000 My Macros.
    {
        TestHive::DeleteTree(kPluginKeyPath);
        std::vector<std::string> list;
        for (int i = 0; i < 1000; ++i) list.push_back("C:\\Users\\someone\\Macros\\macro" + std::to_string(i) + ".jsee");
        TestHive::SetMyMacros(list);
        const char* const bound[] = {"EVENT_FILE_OPENED", "EVENT_CLOSE", "EVENT_CREATE", "EVENT_KILL_FOCUS"};
        std::vector<std::string> paths;
        for (int e = 0; e < 4; ++e) {
            std::vector<std::string> some;
            for (int i = e; i < 100; i += 4) some.push_back(list[static_cast<std::size_t>((i * 37 + 500) % 1000)]);
            Bind(bound[e], some, std::vector<DWORD>(some.size(), 0));
            paths.insert(paths.end(), some.begin(), some.end());
        }
        Plugin plugin(dll);
        // The baseline: one scan of My Macros per bound path, as before the kept reading.
        const auto scanPerPath = [&] {
            for (const std::string& path : paths) testing_support::FindMyMacroByName(path);
        };
        bench::CountRequestsOf(GetModuleHandleA(nullptr));
        const std::size_t scanRequests = RequestsOf(scanPerPath);
        const double scan = SecondsPerCall(scanPerPath, 1, 3);

        // Readings more than two clock ticks after the last write are kept.
        for (int i = 0; i < 2; ++i) {
            Sleep(50);
            plugin.OnEvents(EVENT_SET_FOCUS);
        }
        const std::string unchangedRequests = requestsOf([&] { plugin.OnEvents(EVENT_SET_FOCUS); });
        const double unchanged = SecondsPerCall([&] { plugin.OnEvents(EVENT_SET_FOCUS); }, 200, 7);
        Row("`OnEvents(EVENT_SET_FOCUS)`, 100 bound macros, 1,000 My Macros, list unchanged",
            "one scan of My Macros per bound path (" + std::to_string(scanRequests) + " requests)", unchanged,
            scan, unchangedRequests, "≤ 0.001, 1 request");

        int flip = 0;
        const auto change = [&] {
            TestHive::SetString("Software\\EmSoft\\EmEditor v3\\Macros", "Macro999",
                                list[999] + ((flip++ & 1) ? ".b" : ".a"));
        };
        change();
        const std::string changedRequests = requestsOf([&] { plugin.OnEvents(EVENT_SET_FOCUS); });
        const std::size_t listRequests = RequestsOf(ReadMyMacrosOnce);
        const auto [changed, bareList] = PairedSecondsPerCall(
            [&] {
                change();
                plugin.OnEvents(EVENT_SET_FOCUS);
            },
            [&] {
                change();
                ReadMyMacrosOnce();
            },
            10, 9);
        Row("the same after one value changed", "the same scan", changed, scan,
            changedRequests + " (the change itself not counted)", "≤ 0.01, one per value");
        Row("the least any reading of the changed list costs: its stamp and every value read by the benchmark "
            "itself, one request each; the DLL's own work is the rest, " + Duration(changed - bareList),
            "the same scan", bareList, scan, std::to_string(listRequests), "none: the floor of the figure above");
    }

    // The start-up load: every event with 20 macros, their numbers stored.
    {
        TestHive::DeleteTree(kPluginKeyPath);
        TestHive::CreateKey("Software\\EmSoft\\EmEditorPlugIns\\kestu");
        const auto load = [&] { Plugin plugin(dll); };
        const std::string withoutRequests = requestsOf(load);
        const double without = SecondsPerCall(load, 10, 7);
        TestHive::SetDword(kPluginKeyPath, "LoggingExec", 0);
        TestHive::SetDword(kPluginKeyPath, "Disable", 0);
        for (const char* event : kEvents) {
            std::vector<std::string> paths;
            std::vector<DWORD> numbers;
            for (int i = 0; i < 20; ++i) {
                paths.push_back(std::string("C:\\Macros\\") + event + "\\" + std::to_string(i) + ".jsee");
                numbers.push_back(static_cast<DWORD>(i + 1));
            }
            Bind(event, paths, numbers);
        }
        const std::string withRequests = requestsOf(load);
        const std::size_t floorRequests = RequestsOf(ReadEveryStoredValue);
        const auto [with, bare] = PairedSecondsPerCall(load, ReadEveryStoredValue, 10, 7);
        // The goal is against the floor: under Wine the bare requests alone
        // cost several times the load without a key, which no reader of these
        // values can come below.
        char againstFloor[160];
        std::snprintf(againstFloor, sizeof againstFloor, "≤ 1.1 × its floor (the row below), here %.2f×; one request per stored value",
                      with / (without + bare));
        Row("start-up load (`LoadLibrary` + `FreeLibrary`), " + std::to_string(kEvents.size()) +
                " events × 20 macros with numbers stored",
            counting ? "the same without the plug-in key (" + withoutRequests + " requests)"
                     : std::string("the same without the plug-in key"),
            with, without, withRequests, againstFloor);
        // The least any DLL that reads these settings could cost: the baseline
        // plus the bare requests, made by the benchmark without the DLL.
        Row("the least any load of these settings costs: the baseline and the same stored values read by "
            "the benchmark itself, one request each; the DLL's own work is the rest, " +
                Duration(with - without - bare),
            "the same without the plug-in key", without + bare, without, std::to_string(floorRequests),
            "none: the floor of the figure above, the same registry requests made bare");
    }

    // The DLL files: this build's, and the other architecture's when it was built.
    const bool wide = sizeof(void*) == 8;
    const struct {
        const char* path;
        const char* what;
    } files[] = {
        {"..\\Bramblehook.dll", wide ? "Bramblehook.dll (win64)" : "Bramblehook.dll (win32)"},
        {wide ? "..\\..\\win32\\Bramblehook.dll" : "..\\..\\win64\\Bramblehook.dll",
         wide ? "Bramblehook.dll (win32)" : "Bramblehook.dll (win64)"},
    };
    for (const auto& file : files) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(Beside(file.path).c_str(), GetFileExInfoStandard, &data)) continue;
        std::printf("| %s, stripped | | %lu KB (%lu bytes) | | ≤ 350 KB |\n", file.what,
                    data.nFileSizeLow / 1024, data.nFileSizeLow);
    }
    {
        Plugin plugin(dll);
        for (const std::string& name : bench::UncountedImports(plugin.Module())) {
            std::printf("\nnot counted: the DLL's import %s\n", name.c_str());
        }
    }
    return 0;
}
