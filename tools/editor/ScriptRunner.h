// Script mode: runs a text script of editor steps against an EditorHost and
// reports each step and everything the editor receives. The format is
// described in docs/EDITOR.md.
#pragma once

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

    // Runs the lines in order and stops at the first failed step; true when
    // every step ran.
    bool Run(std::istream& script);
    // One line; false (with a report) when the step failed.
    bool RunLine(const std::string& line);

private:
    bool Step(const std::vector<std::string>& words, const std::string& rest);
    // Replaces ${SCRIPT_DIR} and ${PLUGIN_DIR} in `text`; false (with a
    // report) for another name or a missing }.
    bool Expand(std::string& text);
    bool Fail(const std::string& why);
    void ReportAnswers();

    bool Event(const std::vector<std::string>& words);
    bool Request(const std::vector<std::string>& words);
    bool Registry(const std::vector<std::string>& words);
    bool File(const std::vector<std::string>& words);
    bool Macros(const std::vector<std::string>& words, const std::string& rest);
    bool Editor(const std::vector<std::string>& words);
    bool Language(const std::vector<std::string>& words);

    EditorHost& _host;
    std::string _scriptDir;
    DialogAnswerer _answerer;
    int _lineNumber = 0;
};

}  // namespace editor
