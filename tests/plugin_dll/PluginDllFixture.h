// The real Bramblehook.dll, loaded by the stand-in editor's host as the editor
// loads it: a private HKEY_CURRENT_USER, a fresh folder holding a copy of the
// DLL (so that its log and read-me are the test's own), and the editor
// window that the plug-in sends its messages to.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswerer.h"
#include "EditorHost.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "TestHive.h"

namespace plugin_dll_tests {

constexpr char kPluginKey[] = "Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook";
constexpr char kMakerKey[] = "Software\\EmSoft\\EmEditorPlugIns\\kestu";

// The DLL that the build made, beside the top of the build tree.
std::string BuiltDllPath();
// Copies the built DLL into `folder` as Bramblehook.dll; its full path.
std::string CopyDllInto(const std::string& folder);

// Binds `paths` to the event subkey `eventName`, as the settings store lays
// it out; numbers of 0 are written as no ".num" value, empty conditions
// (`files`, `configs`: per macro, UTF-8) as no ".files" or ".configs" value.
void BindInRegistry(const std::string& eventName, bool enabled,
                    const std::vector<std::string>& paths, const std::vector<DWORD>& numbers = {},
                    const std::vector<std::string>& files = {}, const std::vector<std::string>& configs = {});

std::string Key(const std::string& sub);

// Changes the current directory for the length of a scope.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    bool Changed() const { return _changed; }

private:
    char _previous[MAX_PATH] = "";
    bool _changed = false;
};

class PluginDllTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Loads the DLL from the test's folder (or `path`); fails the test when it cannot.
    void Load(const std::string& path = std::string());
    // Loads a copy of the DLL in a new folder of the test's, with a log of its
    // own: under Wine a DLL that has shown its dialog stays loaded after
    // FreeLibrary, and the editor's version is asked once per load.
    void LoadInFolderOfItsOwn();
    // Macros bound to an event, enabled (numbers of 0, or none: not stored).
    struct Bound {
        const char* event;
        std::vector<std::string> paths;
        std::vector<DWORD> numbers = {};
        std::vector<std::string> files = {};    // per macro; "" or none: everywhere
        std::vector<std::string> configs = {};
    };
    // A fresh registry with My Macros `myMacros`, `bound` and logging on,
    // then a DLL of its own in an editor that answers EE_GET_VERSION with
    // `version`: today's from 17000, else the old one (0: not answered).
    void LoadFresh(UINT version, const std::vector<std::string>& myMacros, const std::vector<Bound>& bound);
    editor::EditorHost& Host() { return *_host; }
    HWND Editor() { return _host->Window(); }
    std::string DllPath() const { return _dllPath; }
    std::string Beside(const std::string& name) const;

    // Runs `call` with `buttons` queued for the dialogs it opens; what was answered.
    template <typename Call>
    std::vector<editor::AnsweredWindow> Answering(std::vector<int> buttons, Call call,
                                                  std::vector<int>* unused = nullptr) {
        editor::DialogAnswerer answerer(GetCurrentThreadId(), {Editor()});
        for (int button : buttons) answerer.Queue(button);
        call();
        std::vector<int> left;
        std::vector<editor::AnsweredWindow> answered = answerer.TakeAnswered(left);
        if (unused) *unused = left;
        return answered;
    }

    // Opens the configuration dialog as the editor does, through the plug-in's
    // command or through the properties request (which answers 1 whatever the
    // dialog's outcome); returns when the dialog has closed.
    void OpenConfiguration(bool command);
    // Opens the configuration dialog through the plug-in's command and runs
    // `script` on it, which closes it; returns once it has closed.
    testing_support::ModalRun WithConfiguration(
        const std::function<void(testing_support::ModalDriver&, HWND)>& script);
    // Plays the editor that answers EE_GET_VERSION with `version`: today's
    // from v17.00, the old editor below (0: it does not answer).
    void PlayEditorOf(UINT version);

    // The My Macros the editor was made to run, in order, as their command ids:
    // EE_EXEC_COMMAND's wParam, or for EE_RUN_MACRO the command of the My
    // Macro whose path it named (0 for a path My Macros lack).
    std::vector<WPARAM> MacroCommands() const;

    testing_support::TestHive hive;
    testing_support::TempDir folder;
    std::vector<std::string> reports;
    // Runs for each report line as the editor reports it, inside the call that
    // made it (a macro run: inside the plug-in's send).
    std::function<void(const std::string&)> onReport;

private:
    std::string _dllPath;
    std::unique_ptr<editor::EditorHost> _host;
    int _folders = 0;
};

}  // namespace plugin_dll_tests
