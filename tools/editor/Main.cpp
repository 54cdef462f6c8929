// The stand-in editor: loads a plug-in DLL as the editor does and plays the
// editor's side, either from a script (--script) or by hand in a window.
//
//   bramblehook_editor [--hive NAME [--drop-hive]] [--utf8] [--today [VERSION]] [--language LANGID]
//                      [--plugin DLL] [--script FILE|-]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "EditorHost.h"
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
    UINT todaysVersion = 0;  // 0: the old editor
    LANGID language = 0;     // 0: EI_GET_LANGUAGE not answered
    bool dark = false;
    std::string script;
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
        "  --language L  answer EE_INFO EI_GET_LANGUAGE with LANGID L (1033 English, 1041 Japanese)\n"
        "  --dark        a dark theme: EE_INFO EI_IS_VERY_DARK answers TRUE from v20.5, and\n"
        "                EI_WM_CTLCOLOR a dark brush\n"
        "  --plugin DLL  load this plug-in at start\n"
        "  --script F    run the steps of F (- for standard input); without it, open the window\n",
        stderr);
}

bool ParseOptions(int argc, char** argv, Options& options) {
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
            options.todaysVersion = editor::kTodaysDefaultVersion;
            char* end = nullptr;
            const unsigned long version = hasValue ? std::strtoul(argv[i + 1], &end, 0) : 0;
            if (hasValue && end && *end == '\0' && version > 0) {
                options.todaysVersion = static_cast<UINT>(version);
                ++i;
            }
        } else if (arg == "--language" && hasValue) {
            char* end = nullptr;
            const unsigned long language = std::strtoul(argv[++i], &end, 0);
            if (!end || *end != '\0' || language == 0 || language > 0xFFFF) return false;
            options.language = static_cast<LANGID>(language);
        } else if (arg == "--dark") {
            options.dark = true;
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

// The system code page's text as UTF-8, for terminals that show UTF-8.
std::string ToUtf8(const std::string& text) {
    if (text.empty()) return text;
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring buffer(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &buffer[0], wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr,
                                          nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, &result[0], bytes, nullptr, nullptr);
    return result;
}

std::string DirectoryOf(const std::string& path) {
    char full[MAX_PATH * 4] = "";
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (length == 0 || length >= sizeof full || !name) return ".";
    if (name > full) name[-1] = '\0';
    return full;
}

// The report's lines on standard output, each as soon as it is made.
std::function<void(const std::string&)> StandardOutput(bool utf8) {
    return [utf8](const std::string& line) {
        const std::string shown = (utf8 ? ToUtf8(line) : line) + "\n";
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fflush(stdout);
    };
}

int RunScript(const Options& options) {
    editor::EditorHost host(StandardOutput(options.utf8));
    if (!host.Window()) {
        std::fprintf(stderr, "bramblehook_editor: %s\n", editor::WhyNoWindow().c_str());
        return 2;
    }
    if (options.todaysVersion) host.PlayTodaysEditor(options.todaysVersion);
    host.SetLanguage(options.language);
    host.Theme().SetDark(options.dark);
    if (!options.plugin.empty() && !host.Load(options.plugin)) return 1;
    editor::ScriptRunner runner(host, options.script == "-" ? "." : DirectoryOf(options.script));
    if (options.script == "-") return runner.Run(std::cin) ? 0 : 1;
    std::ifstream script(options.script, std::ios::binary);
    if (!script) {
        std::fprintf(stderr, "bramblehook_editor: cannot read %s\n", options.script.c_str());
        return 2;
    }
    return runner.Run(script) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options;
        if (!ParseOptions(argc, argv, options) || (options.dropHive && options.hive.empty())) {
            Usage();
            return 2;
        }
        std::unique_ptr<editor::HiveOverride> hive;
        if (!options.hive.empty()) {
            hive = std::make_unique<editor::HiveOverride>(options.hive);
            if (!hive->IsActive()) {
                std::fprintf(stderr, "bramblehook_editor: cannot use the hive %s\n",
                             options.hive.c_str());
                return 2;
            }
            if (options.dropHive) hive->DeleteOnExit();
        }
        if (options.haveScript) return RunScript(options);
        return editor::RunWindowMode(options.plugin, options.todaysVersion, StandardOutput(options.utf8),
                                     options.dark);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bramblehook_editor: %s\n", e.what());
        return 3;
    } catch (...) {
        std::fputs("bramblehook_editor: unexpected failure\n", stderr);
        return 3;
    }
}
