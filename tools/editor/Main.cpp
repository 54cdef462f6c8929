// The stand-in editor: loads a plug-in DLL as the editor does and plays the
// editor's side, either from a script (--script) or by hand in a window.
//
//   bramblehook_editor [--hive NAME [--drop-hive]] [--utf8] [--today [VERSION]] [--language LANGID] [--dark]
//                      [--plugin DLL] [--script FILE|-]
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditorHost.h"
#include "EditorSetup.h"
#include "EditorText.h"
#include "HiveOverride.h"
#include "LoadFailure.h"
#include "ScriptRunner.h"
#include "WindowMode.h"

namespace {

struct Options {
    std::string hive;
    bool dropHive = false;
    bool utf8 = false;
    std::string plugin;
    editor::EditorSetup setup;
    std::string script;
    // Chooses between script and window mode, so that the script's name need not be tested for
    // being empty.
    bool haveScript = false;
};

void Usage() {
    std::fputs(
        "usage: bramblehook_editor [--hive NAME [--drop-hive]] [--utf8] [--today [VERSION]]"
        " [--language LANGID] [--dark] [--plugin DLL] [--script FILE|-]\n"
        "  --hive NAME   use HKCU\\Software\\BramblehookHives\\NAME as HKEY_CURRENT_USER\n"
        "  --drop-hive   delete that hive when the editor ends\n"
        "  --utf8        write reports in UTF-8 instead of the ANSI code page\n"
        "  --today [V]   play today's editor (EE_GET_VERSION answers V, by default 261000)\n"
        "  --language L  answer EE_INFO EI_GET_LANGUAGE with LANGID L (1033 English, 1041 Japanese),\n"
        "                in script and window mode\n"
        "  --dark        a dark theme: EE_INFO EI_IS_VERY_DARK answers TRUE from v20.5, and\n"
        "                EI_WM_CTLCOLOR a dark brush, in script and window mode\n"
        "  --plugin DLL  load this plug-in at start\n"
        "  --script F    run the steps of F (- for standard input); without it, open the window\n",
        stderr);
}

// The command line's words in UTF-8, read wide: a path outside the code
// page comes whole.
std::vector<std::string> Arguments() {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return words;
    for (int i = 0; i < count; ++i) words.push_back(editor::Narrow(wide[i]));
    // The array and its strings are one block, freed by a single call.
    LocalFree(wide);
    return words;
}

// Fills options from the words after the program's name; false asks for the usage text. An option
// that lacks its value fails its hasValue test and ends in the last branch, like an unknown word.
// When an option is repeated, the later one holds.
bool ParseOptions(const std::vector<std::string>& argv, Options& options) {
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--hive" && hasValue) {
            options.hive = argv[++i];
        } else if (arg == "--drop-hive") {
            options.dropHive = true;
        } else if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--today") {
            options.setup.todaysVersion = editor::kTodaysDefaultVersion;
            char* end = nullptr;
            const unsigned long version = hasValue ? std::strtoul(argv[i + 1].c_str(), &end, 0) : 0;
            // The version is optional, so the next word is taken only if all of it is a number
            // above 0. In "--today --dark" strtoul stops at the first dash, the default stays and
            // --dark is read as the next option.
            if (hasValue && end && *end == '\0' && version > 0) {
                options.setup.todaysVersion = static_cast<UINT>(version);
                ++i;
            }
        } else if (arg == "--language" && hasValue) {
            char* end = nullptr;
            const unsigned long language = std::strtoul(argv[++i].c_str(), &end, 0);
            // 0 is refused because the setup uses it for a language that is not answered, and a
            // LANGID has 16 bits: 1041 passes, 65536 does not.
            if (!end || *end != '\0' || language == 0 || language > 0xFFFF) return false;
            options.setup.language = static_cast<LANGID>(language);
        } else if (arg == "--dark") {
            options.setup.dark = true;
        } else if (arg == "--plugin" && hasValue) {
            options.plugin = argv[++i];
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
            options.haveScript = true;
        } else {
            return false;
        }
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    std::vector<wchar_t> full(32768, L'\0');
    wchar_t* name = nullptr;
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD length = GetFullPathNameW(editor::Widen(path).c_str(), size, full.data(), &name);
    // A length of size or more is the room that would be needed, not a result. name is null when
    // the path ends in a backslash and so names no file.
    if (length == 0 || length >= size || !name) return ".";
    // Cuts at the separator before the file name: C:\t\a.txt gives C:\t.
    if (name > full.data()) name[-1] = L'\0';
    return editor::Narrow(full.data());
}

// The report's lines (UTF-8) on standard output, each as soon as it is made:
// as they are for a terminal that shows UTF-8, else in the ANSI code page.
std::function<void(const std::string&)> StandardOutput(bool utf8) {
    // utf8 is captured by value, as the function returned outlives this call.
    return [utf8](const std::string& line) {
        const std::string shown = (utf8 ? line : editor::ToAnsi(line)) + "\n";
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fflush(stdout);
    };
}

// Plays one script and gives the exit code: 0 when the run succeeds, 1 when the plug-in does not
// load or the run fails, 2 when there is no window or the script cannot be read.
int RunScript(const Options& options) {
    editor::EditorHost host(StandardOutput(options.utf8));
    if (!host.Window()) {
        std::fprintf(stderr, "bramblehook_editor: %s\n", editor::WhyNoWindow().c_str());
        return 2;
    }
    // Must come before Load, so that the plug-in meets the chosen version, language and theme from
    // its first call.
    options.setup.ApplyTo(host);
    if (!options.plugin.empty() && !host.Load(options.plugin)) return 1;
    // Standard input has no folder of its own, so the current one stands in for it.
    editor::ScriptRunner runner(host, options.script == "-" ? "." : DirectoryOf(options.script));
    if (options.script == "-") return runner.Run(std::cin) ? 0 : 1;
    std::string bytes;
    if (!editor::ReadFileBytes(options.script, bytes)) {
        std::fprintf(stderr, "bramblehook_editor: cannot read %s\n", editor::ToAnsi(options.script).c_str());
        return 2;
    }
    std::istringstream script(bytes);
    return runner.Run(script) ? 0 : 1;
}

}  // namespace

int main() {
    try {
        Options options;
        // --drop-hive alone is refused, since there would be no hive to delete.
        if (!ParseOptions(Arguments(), options) || (options.dropHive && options.hive.empty())) {
            Usage();
            return 2;
        }
        // Declared outside the block below so that the redirection lasts through the whole run.
        // RunScript's host is destroyed before it ends, and an exception that reaches the handlers
        // below ends it too.
        std::unique_ptr<editor::HiveOverride> hive;
        if (!options.hive.empty()) {
            // The hive's name goes to the registry's A functions, hence the code page.
            hive = std::make_unique<editor::HiveOverride>(editor::ToAnsi(options.hive));
            if (!hive->IsActive()) {
                std::fprintf(stderr, "bramblehook_editor: cannot use the hive %s\n",
                             options.hive.c_str());
                return 2;
            }
            // Asked only once the hive is active; the deletion itself waits for the destructor.
            if (options.dropHive) hive->DeleteOnExit();
        }
        if (options.haveScript) return RunScript(options);
        return editor::RunWindowMode(options.plugin, options.setup, StandardOutput(options.utf8));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bramblehook_editor: %s\n", e.what());
        return 3;
    } catch (...) {
        std::fputs("bramblehook_editor: unexpected failure\n", stderr);
        return 3;
    }
}
