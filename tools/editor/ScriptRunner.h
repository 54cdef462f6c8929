// Script mode: runs a text script of editor steps (UTF-8, with or without a
// BOM) against an EditorHost and reports each step and everything the editor
// receives. The format is described in docs/EDITOR.md.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "DialogAnswerer.h"
#include "EditorHost.h"

namespace editor {

class ScriptRunner {
public:
    // `scriptDir` is what ${SCRIPT_DIR} stands for.
    ScriptRunner(EditorHost& host, std::string scriptDir);
    // Takes its callbacks back from the host, which may outlive it.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the lines in order and stops at the first failed step; true when
    // every step ran.
    bool Run(std::istream& script);
    // One line; false (with a report) when the step failed, or when the line
    // is not UTF-8.
    bool RunLine(const std::string& line);

    // What a step is given: its words (the step's name first) and, for each
    // word, the line from that word on.
    struct Args {
        const std::vector<std::string>& words;
        const std::vector<std::string>& rests;
        // Word `i` and everything after it, blanks and all (the quotes of a
        // wholly quoted remainder removed): a step's last argument, when it
        // is a text or a path, runs to the end of the line. Empty past the end.
        std::string Text(std::size_t i) const { return i < rests.size() ? rests[i] : std::string(); }
    };
    // One script word: its name, how many words may follow it, whether it
    // needs a loaded plug-in, what carries it out, and what to say when the
    // count is wrong (null: "unknown step or wrong arguments").
    struct Word {
        const char* name;
        std::size_t least;
        std::size_t most;
        bool needsPlugin;
        bool (ScriptRunner::*handler)(const Args&);
        const char* usage;
    };

private:
    static const Word kWords[];

    bool Step(const std::vector<std::string>& words, const std::vector<std::string>& rests);
    // Replaces ${SCRIPT_DIR} and ${PLUGIN_DIR} in `text`; false (with a
    // report) for another name or a missing }.
    bool Expand(std::string& text);
    bool Fail(const std::string& why);
    void ReportAnswers();

    bool Echo(const Args& args);
    bool Answer(const Args& args);
    bool Load(const Args& args);
    bool Unload(const Args& args);
    bool Macro(const Args& args);
    bool Macros(const Args& args);
    bool Editor(const Args& args);
    bool Language(const Args& args);
    bool Theme(const Args& args);
    bool Event(const Args& args);
    bool Command(const Args& args);
    bool Properties(const Args& args);
    bool Uninstall(const Args& args);
    bool Status(const Args& args);
    bool Request(const Args& args);
    bool Registry(const Args& args);
    bool File(const Args& args);
    bool Open(const Args& args);
    bool Switch(const Args& args);
    bool Save(const Args& args);
    bool Close(const Args& args);
    bool Documents(const Args& args);
    bool New(const Args& args);
    bool Config(const Args& args);
    bool Configurations(const Args& args);
    bool Settings(const Args& args);
    bool Start(const Args& args);
    bool Quit(const Args& args);
    bool WhenRun(const Args& args);
    // Carries out the step a macro was given with when-run, inside the
    // plug-in's call that ran it.
    void MacroDoes(const std::string& path);

    EditorHost& _host;
    std::string _scriptDir;
    DialogAnswerer _answerer;
    int _lineNumber = 0;
    // when-run: the step each macro path carries out when it runs.
    std::vector<std::pair<std::string, std::string>> _macroSteps;
    int _macroDepth = 0;
};

}  // namespace editor
