// Shared set-up for dispatch tests: settings of our own, a recording sender
// in place of the editor's window, a private registry and a log file.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EditorLink.h"
#include "EventDispatch.h"
#include "ExecutionLog.h"
#include "PluginSettings.h"
#include "TempDir.h"
#include "TestHive.h"

namespace testing_support {

// Holds lParam as a bare number. When it points at a buffer or struct, the contents have to be
// read inside onSend or answer, while the send is still running.
struct SentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SentMessage& o) const {
        return window == o.window && message == o.message && wParam == o.wParam &&
               lParam == o.lParam;
    }
};

// Leaves the window out, so two messages that differ only there print alike in a failed
// comparison.
inline std::ostream& operator<<(std::ostream& os, const SentMessage& m) {
    return os << "{msg 0x" << std::hex << m.message << ", w 0x" << m.wParam << ", l 0x" << m.lParam
              << std::dec << "}";
}

struct SendRecorder {
    std::vector<SentMessage> sent;
    std::function<void(const SentMessage&)> onSend;  // runs inside the send, as the editor would
    std::function<LRESULT(const SentMessage&)> answer;  // what the send returns (0 without it)

    // EditorLink is given plain function pointers, which carry no object, so Send finds its
    // recorder through this static. It must be set before the first send, as Send does not check
    // for null.
    static SendRecorder*& Current() {
        static SendRecorder* current = nullptr;
        return current;
    }
    static LRESULT WINAPI Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        SendRecorder* self = Current();
        const SentMessage m{window, message, wParam, lParam};
        // Recorded before the callbacks: a send nested in onSend lands after the one that caused
        // it. The callbacks get the local m, since a nested push_back may move the vector's
        // elements.
        self->sent.push_back(m);
        // Runs before answer, so the answer already reflects what onSend changed.
        if (self->onSend) self->onSend(m);
        return self->answer ? self->answer(m) : 0;
    }
};

// The played editor's window lives while it is not null, unless a test says otherwise.
inline HWND& GoneWindow() {
    static HWND gone = nullptr;
    return gone;
}
inline BOOL WINAPI LiveUnlessGone(HWND window) { return window != nullptr && window != GoneWindow(); }

class DispatchTest : public ::testing::Test {
protected:
    TestHive hive;
    TempDir dir;
    PluginSettings settings;
    DispatchState state;
    SendRecorder recorder;
    EditorLink link{&LiveUnlessGone, &SendRecorder::Send};
    HWND const editor = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
    std::string logFile;

    // A derived fixture that overrides this must call it too, or the first send has no recorder.
    void SetUp() override {
        logFile = dir.File("Bramblehook.log");
        UseLogPaths(TempDir::Wide(logFile).data(), nullptr);
        SendRecorder::Current() = &recorder;
    }
    void TearDown() override {
        SendRecorder::Current() = nullptr;
        // The static outlives the test, and every test uses the same editor handle: left set, the
        // next one would start with a dead window.
        GoneWindow() = nullptr;
        UseLogPaths(nullptr, nullptr);
    }

    // The reference points into settings, so fetch it again after settings is replaced.
    EventAssociation& Association(std::uint32_t flag) {
        for (EventAssociation& a : settings.associations) {
            if (a.event->flag == flag) return a;
        }
        throw std::logic_error("no association");
    }

    // Replaces the event's list instead of adding to it; {} leaves it enabled but empty.
    void Bind(std::uint32_t flag, bool enabled, std::vector<MacroRef> macros) {
        EventAssociation& a = Association(flag);
        a.enabled = enabled;
        a.macros = std::move(macros);
    }

    // May be called from onSend to play an event arriving inside a run; the shared state lets
    // dispatch see what is already running.
    DispatchVerdict Fire(UINT events, LPARAM param = 0) {
        return DispatchEvents(settings, state, link, editor, events, param);
    }

    SentMessage Run(WPARAM number) const {
        return {editor, kMsgExecCommand, MacroCommand(static_cast<std::int32_t>(number)), 0};
    }
    SentMessage CreateParam(WPARAM value) const { return {editor, kMsgUpdateToolbar, value, 0}; }

    std::string Log() const { return TempDir::ReadAll(logFile); }
};

}  // namespace testing_support
