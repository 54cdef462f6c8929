/*
 * Starts the editor program as a child process on a script and turns its output into lines that
 * tests can search. RunEditor writes the script and an output file into the caller's folder,
 * passes the file's handle to the child as standard output and error, waits for the child to end
 * and splits the text into an EditorRun. The path helpers locate built files relative to the
 * running test program, and UniqueHive supplies the hive name that keeps one run's settings from
 * another's.
 */
#include "EditorProcess.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <utility>

namespace editor_tests {

// Both null and INVALID_HANDLE_VALUE count as empty, so the result of a failed CreateFileA can be
// wrapped before it is checked.
Handle::~Handle() {
    if (_handle && _handle != INVALID_HANDLE_VALUE) CloseHandle(_handle);
}

Handle::Handle(Handle&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        if (_handle && _handle != INVALID_HANDLE_VALUE) CloseHandle(_handle);
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

// Each match moves the search past the line found, so repeats need as many lines: {a, b, a} holds
// {a, a} but not {b, b}. An empty list is found.
bool HasInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

bool EditorRun::HasInOrder(const std::vector<std::string>& expected) const {
    return editor_tests::HasInOrder(lines, expected);
}

bool EditorRun::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string EditorRun::All() const { return Joined(lines); }

namespace {

std::string BesideBuildTop(const char* relative) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    dir.erase(dir.find_last_of('\\'));
    std::string tail = relative;
    std::replace(tail.begin(), tail.end(), '/', '\\');
    return dir + "\\" + tail;
}

}  // namespace

std::string EditorPath() { return BesideBuildTop(BRAMBLEHOOK_EDITOR_RELATIVE); }

std::string BuiltDllPath() { return BesideBuildTop(BRAMBLEHOOK_DLL_RELATIVE); }

std::string ExamplesPath() { return BesideBuildTop(BRAMBLEHOOK_EXAMPLES_RELATIVE); }

// The process id separates test programs running at once, the counter separates calls within one.
std::string UniqueHive(const std::string& test) {
    static std::atomic<int> counter{0};
    return "editor-tests-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter++) + "-" + test;
}

// When the output file or the process cannot be created, the exit code keeps its initial
// 0xFFFFFFFF and the lines hold the reason.
EditorRun RunEditor(const std::string& folder, const std::string& script, const std::string& hive,
                    bool dropHive, const std::string& extraOptions) {
    EditorRun run;
    const std::string scriptPath = folder + "\\script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the editor opens it.
    std::ofstream(scriptPath, std::ios::binary) << script;

    // Output goes to a file, not a pipe: Wine may start helper processes
    // (the desktop) from the editor that inherit its handles and outlive it,
    // and a pipe would then never report its end.
    const std::string outputPath = folder + "\\output.txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Handle output(CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (output.Get() == INVALID_HANDLE_VALUE) {
        run.lines.push_back("cannot create " + outputPath);
        return run;
    }

    std::string command = "\"" + EditorPath() + "\" --hive " + hive + (dropHive ? " --drop-hive" : "") +
                          " " + extraOptions + " --script \"" + scriptPath + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output.Get();
    startup.hStdError = output.Get();
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &info)) {
        run.lines.push_back("CreateProcess failed: " + std::to_string(GetLastError()));
        return run;
    }
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    output = Handle();
    WaitForSingleObject(process.Get(), INFINITE);
    GetExitCodeProcess(process.Get(), &run.exitCode);

    std::ifstream in(outputPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    // A final line feed adds no empty line, but blank lines are kept: "a\r\n\r\nb" becomes "a", ""
    // and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run.lines.push_back(line);
        start = end + 1;
    }
    return run;
}

}  // namespace editor_tests
