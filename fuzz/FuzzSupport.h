// What the fuzz targets share: a check that stops the run with the broken
// invariant, and raw registry access below HKEY_CURRENT_USER beside the code
// under test, from which the targets work out what the plug-in must make of
// a registry state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "PluginSettings.h"

namespace fuzz {

// Prints `what` and aborts, which libFuzzer reports as a finding with its input.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool condition, const std::string& what) {
    if (!condition) Fail(what);
}

// An empty registry for one run (the stand-in's own reset) with its clock
// stopped at the same time each run, emptied again when the run ends, so
// that the run frees all it allocated: libFuzzer looks for leaks in each run
// that does not.
class FreshRegistry {
public:
    FreshRegistry();
    ~FreshRegistry();
    FreshRegistry(const FreshRegistry&) = delete;
    FreshRegistry& operator=(const FreshRegistry&) = delete;
};
// The stand-in's clock one tick (15.6 ms) on, as between two calls of the editor.
void AdvanceClock();
// Fails unless every key that the code under test opened is closed again,
// but for the one My Macros key that the lookups may keep open for the
// next reading.
void CheckKeysClosed(const char* after);

void SetValue(const std::string& keyPath, const std::string& name, DWORD type,
              const std::string& data);
void SetDword(const std::string& keyPath, const std::string& name, DWORD value);
void CreateKey(const std::string& keyPath);
void DeleteTree(const std::string& keyPath);
bool KeyExists(const std::string& keyPath);

struct RawValue {
    bool exists = false;
    DWORD type = 0;
    std::string data;
};
RawValue ReadValue(const std::string& keyPath, const std::string& name);

// What the registry wrapper makes of a value: a DWORD is any data of at
// most four bytes, zero-extended; a string is non-empty data up to its first zero.
bool AsDword(const RawValue& value, DWORD& out);
bool AsString(const RawValue& value, std::string& out);
// A path as the plug-in reads it, wide: a text's bytes (this registry's code
// page, UTF-8) as they come back through UTF-16 (AsHeld); any other type's as
// AsString gives them.
bool AsPath(const RawValue& value, std::string& out);
// `text` as the plug-in holds a path: in UTF-8, bytes that are none as U+FFFD.
std::string AsHeld(const std::string& text);

// The My Macros number of `path`: position + 1 of its first entry before the
// first unreadable one, 0 when there is none.
std::int32_t MyMacrosNumber(const std::string& path);

// Every value of the keys, in the registry's order: name, type and bytes.
std::string Dump(const std::vector<std::string>& keyPaths);

// A list of bindings from the input: a byte count (up to 6), then per entry
// an index into `paths` and one into sixteen numbers, in range, at its edges
// and far outside it. The path byte's bits 3-5 pick the entry's file
// patterns and bits 6-7 its configuration names (kConditionFiles,
// kConditionConfigs; the first of each is none), whatever `paths` holds.
std::vector<MacroRef> BindingList(FuzzInput& in, const char* const* paths, std::size_t pathCount);
extern const char* const kConditionFiles[8];
extern const char* const kConditionConfigs[4];

// The played editor's active document in one call of dispatch, and what the
// plug-in asked of it there: the questions of a bound macro's conditions and
// of the run's context.
struct DocumentFrame {
    std::wstring path;  // "" : untitled
    std::wstring configuration;
    int pathAsked = 0;
    int configurationAsked = 0;
};
// The `n`th of the documents the targets play: untitled ones, names,
// deep paths, letter case, configurations in any case.
DocumentFrame PlayedDocument(unsigned n);
// The run's context as the plug-in wrote it, by value name.
using WrittenContext = std::map<std::wstring, std::wstring>;
// Answers `message` when it is a question of the document (EE_INFO
// EI_GET_FILE_NAMEW or _EX, EE_GET_CONFIGW) or a write of the run's context
// (EE_REG_SET_VALUE), checked as an editor of `version` has them: once each
// per call, the path by the form of its version, the context only from v9.00,
// in the plug-in's section, by its three names, REG_SZ with the zero counted,
// never a value that it holds already. False for any other message.
bool AnswerDocumentQuestion(UINT version, DocumentFrame& frame, WrittenContext& written, UINT message,
                            WPARAM wParam, LPARAM lParam, LRESULT& answer);
// At a run in an editor of `version`: some macro of `candidates` (the entries
// the run may be of) meets its conditions for the frame's document (none
// with a condition before v5.00 or in an editor of unknown version), and from
// v9.00 the context written is this call's: `event`, the path, the configuration.
void CheckRunAgainstDocument(UINT version, const char* event, const DocumentFrame& frame,
                             const WrittenContext& written, const std::vector<MacroRef>& candidates);

// The place in the settings order that an event byte names: its low five
// bits (room for 32 events), modulo the number of events. An appended event
// leaves the meaning of every input that names one of the others.
std::size_t EventPlace(std::uint8_t byte);
// The dialog's working copy after an edit of the association at `place`:
// `how` bit 0 its switch, bit 1 LoggingExec, bit 2 Disable; `macros` its new
// list.
PluginSettings EditedCopy(const PluginSettings& settings, std::size_t place, std::uint8_t how,
                          std::vector<MacroRef> macros);

// An event subkey written anew as the settings store lays it out: Related,
// Number, then each path with its number (none for 0) and its conditions
// (none when empty).
void WriteEventSubkey(const std::string& keyPath, bool enabled, const std::vector<MacroRef>& macros);
// The old editor's My Macros key written anew: Macro0, Macro1, ... as given.
void WriteMyMacrosKey(const std::vector<std::string>& paths);

// The execution log of one run: the plug-in's log path pointed at a file of
// this process's own for `target` (in memory, /dev/shm, where it can be),
// emptied.
class RunLog {
public:
    explicit RunLog(const std::string& target);
    const std::string& File() const { return _file; }

private:
    std::string _file;
};
// The whole file, empty when it cannot be read.
std::string ReadWholeFile(const std::string& file);

// The plug-in key and its event subkeys, in the settings order.
std::vector<std::string> SettingsKeys();

// The path of an EE_RUN_MACRO (`wParam`, `lParam`), in UTF-8, checked to be
// sent as the plug-in runs a macro file: RUN_FILE, synchronously, its size
// as compiled.
std::string RunMacroFilePath(WPARAM wParam, LPARAM lParam);

// A played editor's answer to EE_INFO (`request`, `document`) about its two
// documents, `active` (index 1) and another (index 0), checked as the plug-in
// may ask it: only while a list of one document's event is walked
// (`walkedAttributes`), and only by the requests that editor's `version` has.
LRESULT AnswerDocumentInfo(UINT version, std::uint32_t walkedAttributes, WPARAM request, LPARAM document,
                           LPARAM active);

}  // namespace fuzz
