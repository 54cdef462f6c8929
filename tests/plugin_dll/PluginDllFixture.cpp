#include "PluginDllFixture.h"

#include <windows.h>

#include "EditorInterface.h"
#include "EditorMessages.h"
#include "KBXUtf8.h"

namespace plugin_dll_tests {

using testing_support::TestHive;

namespace {

std::u16string Utf16(const std::string& utf8) {
    std::vector<wchar_t> units;
    kbx::Utf8ToUtf16(utf8, units);
    return std::u16string(units.begin(), units.end() - 1);
}

}  // namespace

std::string BuiltDllPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    dir.erase(dir.find_last_of('\\'));
    std::string relative = BRAMBLEHOOK_DLL_RELATIVE;
    for (char& c : relative) {
        if (c == '/') c = '\\';
    }
    return dir + "\\" + relative;
}

// Overwrites a copy already there. A failed copy is recorded without stopping the test, as a
// function that returns a value cannot use a fatal assertion.
std::string CopyDllInto(const std::string& folder) {
    const std::string target = folder + "\\Bramblehook.dll";
    if (!CopyFileA(BuiltDllPath().c_str(), target.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy " << BuiltDllPath() << " to " << target << ": "
                      << GetLastError();
    }
    return target;
}

std::string Key(const std::string& sub) {
    return sub.empty() ? std::string(kPluginKey) : std::string(kPluginKey) + "\\" + sub;
}

void BindInRegistry(const std::string& eventName, bool enabled,
                    const std::vector<std::string>& paths, const std::vector<DWORD>& numbers,
                    const std::vector<std::string>& files, const std::vector<std::string>& configs) {
    const std::string key = Key(eventName);
    TestHive::DeleteTree(key);
    TestHive::SetDword(key, "Related", enabled ? 1 : 0);
    TestHive::SetDword(key, "Number", static_cast<DWORD>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string name = "Macro" + std::to_string(i + 1);
        TestHive::SetString(key, name.c_str(), paths[i]);
        if (i < numbers.size() && numbers[i] != 0) {
            TestHive::SetDword(key, (name + ".num").c_str(), numbers[i]);
        }
        // Wide, as the DLL writes them: a pattern may hold any character.
        if (i < files.size() && !files[i].empty()) {
            TestHive::SetWideString(key, (name + ".files").c_str(), Utf16(files[i]));
        }
        if (i < configs.size() && !configs[i].empty()) {
            TestHive::SetWideString(key, (name + ".configs").c_str(), Utf16(configs[i]));
        }
    }
}

CurrentDirectory::CurrentDirectory(const std::string& path) {
    GetCurrentDirectoryA(MAX_PATH, _previous);
    _changed = SetCurrentDirectoryA(path.c_str()) != 0;
}

CurrentDirectory::~CurrentDirectory() {
    if (_changed) SetCurrentDirectoryA(_previous);
}

void PluginDllTest::Load(const std::string& path) {
    _dllPath = path.empty() ? CopyDllInto(folder.Path()) : path;
    _host = std::make_unique<editor::EditorHost>(
        [this](const std::string& line) {
            reports.push_back(line);
            if (onReport) onReport(line);
        });
    ASSERT_NE(_host->Window(), nullptr);
    ASSERT_TRUE(_host->Load(_dllPath)) << (reports.empty() ? "" : reports.back());
}

void PluginDllTest::LoadInFolderOfItsOwn() {
    const std::string own = folder.File("round" + std::to_string(_folders++));
    ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
    Load(CopyDllInto(own));
}

void PluginDllTest::LoadFresh(UINT version, const std::vector<std::string>& myMacros,
                              const std::vector<Bound>& bound) {
    TearDown();
    TestHive::DeleteTree("Software\\EmSoft");
    TestHive::SetMyMacros(myMacros);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    for (const Bound& b : bound) BindInRegistry(b.event, true, b.paths, b.numbers, b.files, b.configs);
    LoadInFolderOfItsOwn();
    if (IsAtLeast(version, kVersionTodaysEditor)) {
        _host->PlayTodaysEditor(version);
    } else {
        _host->PlayOldEditor(version);
    }
}

void PluginDllTest::TearDown() {
    // The plug-in goes before the registry redirection and the folder.
    _host.reset();
}

// Keeps the last backslash. Before a Load the path is empty and the bare name comes back.
std::string PluginDllTest::Beside(const std::string& name) const {
    return _dllPath.substr(0, _dllPath.find_last_of('\\') + 1) + name;
}

void PluginDllTest::OpenConfiguration(bool command) {
    if (command) {
        Host().RunCommand();
    } else {
        EXPECT_EQ(Host().Request(0x901, 0, 0), 1);
    }
}

testing_support::ModalRun PluginDllTest::WithConfiguration(
    const std::function<void(testing_support::ModalDriver&, HWND)>& script) {
    return testing_support::RunModal(
        [&] {
            OpenConfiguration(true);
            return INT_PTR{0};
        },
        [&](testing_support::ModalDriver& driver) { script(driver, driver.WaitForDialog()); });
}

void PluginDllTest::PlayEditorOf(UINT version) {
    if (version >= kVersionTodaysEditor) {
        Host().PlayTodaysEditor(version);
    } else {
        Host().PlayOldEditor(version);
    }
}

std::vector<WPARAM> PluginDllTest::MacroCommands() const {
    std::vector<WPARAM> commands;
    std::size_t file = 0;
    for (const editor::ReceivedMessage& m : _host->Received()) {
        if (m.message == kMsgExecCommand) commands.push_back(m.wParam);
        // A run by path carries no command id, so the nth such message is matched with the nth
        // entry of MacroFileRuns, which holds the number.
        if (m.message == kMsgRunMacro && file < _host->MacroFileRuns().size()) {
            const int number = _host->MacroFileRuns()[file++].number;
            commands.push_back(number ? MacroCommand(number) : 0);
        }
    }
    return commands;
}

}  // namespace plugin_dll_tests
