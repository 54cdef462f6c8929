#include "DialogAnswerer.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>

#include "EditorText.h"
#include "UiRoundTrip.h"

namespace editor {

struct DialogAnswerer::Shared {
    DWORD uiThread = 0;
    std::vector<HWND> ignored;
    HANDLE stop = nullptr;
    // The round trips to the UI thread: it has read its queue since.
    std::unique_ptr<UiRoundTrip> watch;
    // Set on the UI thread, while its hook is in, each time one of its
    // top-level windows has been shown or enabled. The hook is put in and
    // taken out on the UI thread: put in from the watcher, under Wine its
    // procedure ran by way of the watcher's thread, which reads no messages.
    HANDLE shown = nullptr;
    HHOOK hook = nullptr;
    std::mutex mutex;
    std::deque<int> queued;
    std::vector<AnsweredWindow> answered;
    std::set<HWND> seen;

    ~Shared() {
        watch.reset();
        for (HANDLE event : {stop, shown}) {
            if (event) CloseHandle(event);
        }
    }
};

namespace {

// The answerers' UI threads and their events: a hook procedure gets no
// parameter of its own, so it finds its events here by its thread.
struct ShownSignal {
    DWORD thread;
    HANDLE shown;
};

std::mutex g_signalsMutex;
std::vector<ShownSignal> g_signals;

bool IsTopLevel(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0; }

// Runs on the UI thread after a window procedure has handled a sent message.
// A window is visible once WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW has been
// sent, however it was shown (ShowWindow, SetWindowPos, WS_VISIBLE at creation).
LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    try {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && sent) {
            const bool shown = sent->message == WM_WINDOWPOSCHANGED && sent->lParam &&
                               (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_SHOWWINDOW);
            const bool enabled = sent->message == WM_ENABLE && sent->wParam;
            if ((shown || enabled) && IsTopLevel(sent->hwnd)) {
                const DWORD thread = GetCurrentThreadId();
                std::lock_guard<std::mutex> lock(g_signalsMutex);
                for (const ShownSignal& signal : g_signals) {
                    if (signal.thread == thread) SetEvent(signal.shown);
                }
            }
        }
    } catch (...) {
        // A lost wake-up leaves a window unanswered; the call goes on.
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// What a round trip asks the UI thread to do besides answering.
constexpr UINT kJustLook = 0;
constexpr UINT kHookIn = 1;
constexpr UINT kHookOut = 2;

// Runs on the UI thread for every round trip.
void OnRoundTrip(DialogAnswerer::Shared* shared, UINT what) {
    if (what == kHookIn && !shared->hook) {
        shared->hook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterWindowProc, nullptr, GetCurrentThreadId());
        // Without the hook the watcher goes on with round trips.
        if (!shared->hook) SetEvent(shared->shown);
    } else if (what == kHookOut && shared->hook) {
        UnhookWindowsHookEx(shared->hook);
        shared->hook = nullptr;
    }
}

struct Candidate {
    DialogAnswerer::Shared* shared;
    HWND found;
};

// Asked across threads: a window whose thread stops pumping must not hold the
// watcher up, so the question has a time limit.
std::wstring WindowText(HWND window) {
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000, &length);
    text[sizeof text / sizeof text[0] - 1] = L'\0';
    return text;
}

// The default for a window that nobody answered: the way out that changes least.
int DefaultButton(HWND window) {
    for (int button : {IDCANCEL, IDNO, IDOK}) {
        if (GetDlgItem(window, button)) return button;
    }
    return IDCANCEL;
}

}  // namespace

// The helper thread's side: finds the newest modal window that waits for input.
static BOOL CALLBACK FindWindowToAnswer(HWND window, LPARAM param) {
    auto* candidate = reinterpret_cast<Candidate*>(param);
    DialogAnswerer::Shared* shared = candidate->shared;
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    if (std::find(shared->ignored.begin(), shared->ignored.end(), window) != shared->ignored.end()) {
        return TRUE;
    }
    if (shared->seen.count(window)) return TRUE;
    candidate->found = window;
    return FALSE;
}

// Answers one window that waits for an answer; false when there is none.
static bool AnswerOne(DialogAnswerer::Shared* shared) {
    Candidate candidate{shared, nullptr};
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        EnumThreadWindows(shared->uiThread, FindWindowToAnswer, reinterpret_cast<LPARAM>(&candidate));
    }
    if (!candidate.found) return false;
    HWND window = candidate.found;
    AnsweredWindow answer;
    answer.owner = GetWindow(window, GW_OWNER);
    answer.wideCaption = WindowText(window);
    // A message box keeps its text in the static with id 0xFFFF.
    if (HWND text = GetDlgItem(window, 0xFFFF)) answer.wideText = WindowText(text);
    answer.caption = AnsiFromWide(answer.wideCaption);
    answer.text = AnsiFromWide(answer.wideText);
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->seen.insert(window);
        if (shared->queued.empty()) {
            answer.button = DefaultButton(window);
            answer.queued = false;
        } else {
            answer.button = shared->queued.front();
            shared->queued.pop_front();
        }
        shared->answered.push_back(answer);
    }
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, answer.button)));
    return true;
}

// Answers every window that waits for an answer; false when there was none.
static bool AnswerAll(DialogAnswerer::Shared* shared) {
    bool any = false;
    while (AnswerOne(shared)) any = true;
    return any;
}

// Windows are shown by the UI thread, and a modal one once its loop has read
// the queue and found it empty, so the watcher looks each time the UI thread
// has read its queue (a message sent to the watch window answered): while
// the thread runs without reading it, the watcher sleeps. An idle thread
// would answer at once, again and again; so once two looks in a row found
// nothing, a hook on the thread tells of the next window shown instead, and
// is taken out again then (a hook costs something on every message the
// thread is sent, which under Wine is a round trip to the server).
static void Watch(DialogAnswerer::Shared* shared) {
    // One round trip that asks `what` of the UI thread; false when the watcher is to stop.
    const auto roundTrip = [shared](UINT what) { return shared->watch->Ask(shared->stop, INFINITE, what); };
    int emptyLooks = 0;
    for (;;) {
        emptyLooks = AnswerAll(shared) ? 0 : emptyLooks + 1;
        if (emptyLooks < 2) {
            if (!roundTrip(kJustLook)) return;
            continue;
        }
        ResetEvent(shared->shown);
        if (!roundTrip(kHookIn)) return;
        // A window shown before the hook came in is looked for once more.
        if (!AnswerAll(shared)) {
            const HANDLE events[] = {shared->stop, shared->shown};
            if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
            AnswerAll(shared);
        }
        if (!roundTrip(kHookOut)) return;
        emptyLooks = 0;
    }
}

static DWORD WINAPI WatchThread(LPVOID param) {
    try {
        Watch(static_cast<DialogAnswerer::Shared*>(param));
    } catch (...) {
        // Without the watcher, later windows get no answer; the editor goes on.
    }
    return 0;
}

static void StopSignalling(HANDLE shown) {
    std::lock_guard<std::mutex> lock(g_signalsMutex);
    g_signals.erase(std::remove_if(g_signals.begin(), g_signals.end(),
                                   [shown](const ShownSignal& signal) { return signal.shown == shown; }),
                    g_signals.end());
}

DialogAnswerer::DialogAnswerer(DWORD uiThread, std::vector<HWND> ignored)
    : _shared(std::make_shared<Shared>()) {
    // The round trips' window belongs to the thread that creates it.
    if (uiThread != GetCurrentThreadId()) throw std::logic_error("a dialog answerer is made on the thread it watches");
    _shared->uiThread = uiThread;
    _shared->ignored = std::move(ignored);
    _shared->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    _shared->shown = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!_shared->stop || !_shared->shown) throw std::runtime_error("cannot watch the editor thread's dialogs");
    Shared* shared = _shared.get();
    _shared->watch = std::make_unique<UiRoundTrip>([shared](UINT what) { OnRoundTrip(shared, what); });
    {
        std::lock_guard<std::mutex> lock(g_signalsMutex);
        g_signals.push_back({uiThread, _shared->shown});
    }
    _thread = CreateThread(nullptr, 0, WatchThread, _shared.get(), 0, nullptr);
    if (!_thread) {
        // Without the watcher a dialog would wait for an answer for ever.
        StopSignalling(_shared->shown);
        throw std::runtime_error("cannot watch the editor thread's dialogs");
    }
}

DialogAnswerer::~DialogAnswerer() {
    SetEvent(_shared->stop);
    WaitForSingleObject(_thread, INFINITE);
    CloseHandle(_thread);
    if (_shared->hook) UnhookWindowsHookEx(_shared->hook);
    StopSignalling(_shared->shown);
}

void DialogAnswerer::Queue(int button) {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->queued.push_back(button);
}

std::vector<AnsweredWindow> DialogAnswerer::TakeAnswered(std::vector<int>& unused) {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    unused.assign(_shared->queued.begin(), _shared->queued.end());
    _shared->queued.clear();
    std::vector<AnsweredWindow> answered;
    answered.swap(_shared->answered);
    return answered;
}

namespace {

struct ButtonNameRow {
    int button;
    const char* name;
};

constexpr ButtonNameRow kButtons[] = {
    {IDOK, "IDOK"},     {IDCANCEL, "IDCANCEL"}, {IDABORT, "IDABORT"}, {IDRETRY, "IDRETRY"},
    {IDIGNORE, "IDIGNORE"}, {IDYES, "IDYES"},   {IDNO, "IDNO"},
};

}  // namespace

const char* DialogAnswerer::ButtonName(int button) {
    for (const ButtonNameRow& row : kButtons) {
        if (row.button == button) return row.name;
    }
    return "a button";
}

int DialogAnswerer::ParseButton(const std::string& text) {
    for (const ButtonNameRow& row : kButtons) {
        if (text == row.name) return row.button;
    }
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(text);
}

std::string DialogAnswerer::UnknownButtonHint(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string names;
    for (const ButtonNameRow& row : kButtons) {
        if (upper == row.name) return std::string("names are upper case: ") + row.name;
        names += names.empty() ? "" : ", ";
        names += row.name;
    }
    return "the buttons are " + names + ", or a number from 1 to 99999";
}

}  // namespace editor
