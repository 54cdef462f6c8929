/*
 * Sets up and inspects the registry a fuzz run works on, and plays the editor's side of document
 * questions, stopping the process when a rule is broken. FreshRegistry brackets a run with an
 * empty registry and a clock at a fixed start, so an input gives the same result each time.
 * Between the two, the writers lay down plug-in and My Macros keys, and the readers fetch raw
 * values that the As functions then interpret. Text written or read as a path goes through AsHeld,
 * so both sides compare in the form the registry keeps. The Answer functions check a message's
 * version and shape before replying, and what they record of the run's context is later held
 * against the document by CheckRunAgainstDocument.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "ConfigurationNames.h"
#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "ExecutionLog.h"
#include "FilePatterns.h"
#include "KBXUtf8.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "RegistryStandin.h"

namespace fuzz {

namespace {

// Owns one key under HKEY_CURRENT_USER for a scope, so that early returns in the helpers below
// leave nothing open for CheckKeysClosed to find. With create false a missing key is not an error:
// the handle is null, and callers must test it before use.
struct Key {
    HKEY handle = nullptr;
    explicit Key(const std::string& path, bool create) {
        if (create) {
            char emptyClass[] = "";
            DWORD disposition = 0;
            RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, emptyClass, 0, KEY_ALL_ACCESS,
                            nullptr, &handle, &disposition);
        } else if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &handle) !=
                   ERROR_SUCCESS) {
            // Null is the sign of a failed open, both for callers and for the destructor, which
            // must not close such a handle.
            handle = nullptr;
        }
    }
    ~Key() {
        if (handle) RegCloseKey(handle);
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

}  // namespace

// The abort is what makes the fuzzing engine keep the input as a crash; nothing after a failed
// check runs.
void Fail(const std::string& what) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n", what.c_str());
    std::abort();
}

namespace {
// 2026-12-21 in 100 ns units since 1601, on a clock tick.
constexpr unsigned long long kRunStart = 134422848000000000ull;
unsigned long long g_clock = kRunStart;
}  // namespace

// The clock goes back to its start along with the registry: time left over from the previous input
// would make a result depend on the order of inputs.
FreshRegistry::FreshRegistry() {
    standin::ResetRegistry();
    g_clock = kRunStart;
    standin::SetClock(g_clock);
}

FreshRegistry::~FreshRegistry() {
    standin::ResetRegistry();
}

// Moves time by exactly one tick, which keeps the clock on a tick boundary as kRunStart is.
void AdvanceClock() {
    g_clock += standin::kClockTick;
    standin::SetClock(g_clock);
}

// Passes with no key open, or with a single one that is the My Macros key. Two open handles fail
// even if both are that key.
void CheckKeysClosed(const char* after) {
    const std::vector<std::string> open = standin::OpenKeys();
    // Registry paths ignore case, so the comparison must too. Only a to z are folded; other bytes
    // compare as they are.
    const auto fold = [](std::string s) {
        for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return s;
    };
    bool kept = open.empty() || (open.size() == 1 && fold(open[0]) == fold(kMyMacrosKeyPath));
    std::string names;
    for (const std::string& key : open) names += " [" + key + "]";
    Check(kept, std::string("registry keys left open after ") + after + ":" + names);
}

namespace {

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

void SetValue(const std::string& keyPath, const std::string& name, DWORD type,
              const std::string& data) {
    Key key(keyPath, true);
    if (!key.handle) return;
    // Data that stops just short of its end is terminated by the registry only
    // when the byte after it is a zero: a copy with a guard byte keeps it exact.
    // Text as Windows keeps it, in UTF-16: bytes that are no UTF-8 (this
    // registry's code page) become U+FFFD, for A and W readers alike.
    std::string guarded = (IsText(type) ? AsHeld(data) : data) + '\x01';
    // The size leaves out the guard byte: data of 2 bytes makes a buffer of 3, and 2 is passed. No
    // terminator is added here, so a caller who wants one stored puts it in the data.
    RegSetValueExA(key.handle, name.c_str(), 0, type,
                   reinterpret_cast<const BYTE*>(guarded.data()), static_cast<DWORD>(guarded.size() - 1));
}

void SetDword(const std::string& keyPath, const std::string& name, DWORD value) {
    std::string data(4, '\0');
    std::memcpy(&data[0], &value, 4);
    SetValue(keyPath, name, REG_DWORD, data);
}

void CreateKey(const std::string& keyPath) {
    Key key(keyPath, true);
}

void DeleteTree(const std::string& keyPath) {
    RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
}

bool KeyExists(const std::string& keyPath) {
    Key key(keyPath, false);
    return key.handle != nullptr;
}

// Asks for the size first, then for the bytes. The exists flag is set only after both calls
// succeed, so callers must test it rather than type or data, which a failed read may already have
// changed. A value of no bytes exists with empty data.
RawValue ReadValue(const std::string& keyPath, const std::string& name) {
    RawValue value;
    Key key(keyPath, false);
    if (!key.handle) return value;
    DWORD size = 0;
    if (RegQueryValueExA(key.handle, name.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return value;
    }
    value.data.assign(size, '\0');
    if (RegQueryValueExA(key.handle, name.c_str(), nullptr, &value.type,
                         reinterpret_cast<BYTE*>(&value.data[0]), &size) != ERROR_SUCCESS) {
        return value;
    }
    value.data.resize(size);
    value.exists = true;
    return value;
}

// Reads the least significant byte first and takes short values as if filled up with zeros: the
// bytes 34 12 give 0x1234, and no bytes give 0. More than four bytes are refused, with out left as
// it was.
bool AsDword(const RawValue& value, DWORD& out) {
    if (!value.exists || value.data.size() > 4) return false;
    out = 0;
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        out |= DWORD{static_cast<unsigned char>(value.data[i])} << (8 * i);
    }
    return true;
}

// Cuts at the first NUL, or takes all the bytes when there is none. Empty data is refused, while a
// lone NUL succeeds with an empty string.
bool AsString(const RawValue& value, std::string& out) {
    if (!value.exists || value.data.empty()) return false;
    out = value.data.substr(0, value.data.find('\0'));
    return true;
}

// Only the text types are brought to the held form; a value of another type keeps its bytes, even
// if they are no UTF-8.
bool AsPath(const RawValue& value, std::string& out) {
    if (!AsString(value, out)) return false;
    if (IsText(value.type)) out = AsHeld(out);
    return true;
}

// Goes to UTF-16 and back, which is where invalid bytes turn into U+FFFD. The size less one leaves
// out the terminating zero that the first conversion appends.
std::string AsHeld(const std::string& text) {
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(text, wide);
    std::string held;
    kbx::Utf16ToUtf8(wide.data(), wide.size() - 1, held);
    return held;
}

// Gives the place in the list counted from 1, though the value names count from 0: a path held in
// Macro1 gives 2. The search ends at the first missing or empty entry, so what lies beyond a gap
// is not found. 0 means not listed, or an empty path.
std::int32_t MyMacrosNumber(const std::string& path) {
    if (path.empty()) return 0;
    for (std::int32_t k = 0;; ++k) {
        std::string entry;
        if (!AsPath(ReadValue(kMyMacrosKeyPath, "Macro" + std::to_string(k)), entry)) return 0;
        if (entry == path) return k + 1;
    }
}

// Makes text that two states of the registry can be compared by. A missing key gets a line of its
// own, so it differs from a key without values.
std::string Dump(const std::vector<std::string>& keyPaths) {
    std::string dump;
    // Allocated once: buffers of this size cost more than a dump each time.
    static std::vector<char> name(16384);
    static std::vector<BYTE> data(1 << 17);
    for (const std::string& path : keyPaths) {
        Key key(path, false);
        dump += "[" + path + (key.handle ? "]\n" : "] missing\n");
        if (!key.handle) continue;
        for (DWORD index = 0;; ++index) {
            // The enumeration overwrites both sizes with what it returned, so they must be set
            // back to the full room before the next call.
            DWORD nameSize = static_cast<DWORD>(name.size());
            DWORD type = 0;
            DWORD size = static_cast<DWORD>(data.size());
            if (RegEnumValueA(key.handle, index, name.data(), &nameSize, nullptr, &type,
                              data.data(), &size) != ERROR_SUCCESS) {
                break;
            }
            dump += std::string(name.data(), nameSize) + " type " + std::to_string(type) +
                    " size " + std::to_string(size) + ": " +
                    std::string(reinterpret_cast<const char*>(data.data()), size) + "\n";
        }
    }
    return dump;
}

// Decodes 0 to 6 macros, two input bytes each after the count. The first byte serves three
// choices: its remainder picks the path, bits 3 to 5 the files and bits 6 and 7 the
// configurations. With 8 paths, 0x4A picks path 2, "*.py" and "Python". pathCount must not be 0.
std::vector<MacroRef> BindingList(FuzzInput& in, const char* const* paths, std::size_t pathCount) {
    // Zero, small numbers, both sides of 1024, a negative one and the limits of 32 bits. The size
    // must stay 16 to match the remainder taken below.
    static const std::int32_t kNumbers[16] = {0,    1,    2,    3,  4,         5,         6,        7,
                                              8, 1023, 1024, 1025, -1, INT32_MAX, INT32_MIN, 0x10000};
    std::vector<MacroRef> macros;
    for (int n = in.Byte() % 7; n > 0; --n) {
        MacroRef macro;
        const std::uint8_t path = in.Byte();
        macro.path = paths[path % pathCount];
        macro.files = kConditionFiles[(path >> 3) & 7];
        macro.configs = kConditionConfigs[path >> 6];
        macro.number = kNumbers[in.Byte() % 16];
        macros.push_back(macro);
    }
    return macros;
}

// BindingList indexes this with three bits and the next table with two, so they must keep 8 and 4
// entries.
const char* const kConditionFiles[8] = {
    "", "*.py", "*.md;!notes.md", "C:\\src\\**", ";!", "?*", "*.PY;*.txt", "notes.*",
};
const char* const kConditionConfigs[4] = {"", "Python", "text;HTML", ";"};

// Counts through 20 pairs, the path changing fastest: 7 gives notes.md with Python, and 20 is the
// same as 0. The set includes a document without a path and one without a configuration.
DocumentFrame PlayedDocument(unsigned n) {
    static const wchar_t* const kPaths[] = {L"", L"C:\\src\\tool.py", L"C:\\src\\notes.md",
                                            L"C:\\SRC\\deep\\x\\A.TXT", L"D:\\notes.py"};
    static const wchar_t* const kConfigurations[] = {L"Text", L"Python", L"html", L""};
    DocumentFrame frame;
    frame.path = kPaths[n % 5];
    frame.configuration = kConfigurations[(n / 5) % 4];
    return frame;
}

// Returns true when the message was one of those handled here, with the reply in answer; false
// leaves it to the caller. The counters in frame allow one question of each kind, so a new call
// needs a fresh frame. The map in written must outlive the frame, since it stands for what the
// editor still holds.
bool AnswerDocumentQuestion(UINT version, DocumentFrame& frame, WrittenContext& written, UINT message,
                            WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    answer = 0;
    if (message == kMsgInfo && (wParam == kInfoGetFileNameW || wParam == kInfoGetFileNameEx)) {
        Check(IsAtLeast(version, kVersionDocuments), "the path asked of an editor before v5.00");
        Check(++frame.pathAsked == 1, "the path asked twice in one call");
        Check((wParam == kInfoGetFileNameEx) == IsAtLeast(version, kVersionLongPaths), "the path by the other form");
        wchar_t* out = reinterpret_cast<wchar_t*>(lParam);
        // The older request passes the bare buffer and no size, so MAX_PATH is taken; the newer
        // one passes a structure with pointer and size. Both count in wchar_t units.
        std::size_t room = MAX_PATH;
        if (wParam == kInfoGetFileNameEx) {
            const auto* buffer = reinterpret_cast<const StringBuf*>(lParam);
            out = buffer->pBuf;
            room = buffer->cchBuf;
            Check(room == kLongPathSize, "a STRING_BUF of another size");
        }
        Check(out != nullptr, "no buffer for the path");
        // ASan tells a buffer shorter than it says.
        out[room - 1] = L'\0';
        // copy writes no terminator, hence the separate zero after it.
        frame.path.copy(out, frame.path.size());
        out[frame.path.size()] = L'\0';
        return true;
    }
    if (message == kMsgGetConfigW) {
        Check(IsAtLeast(version, kVersionDocuments), "the configuration asked of an editor before v5.00");
        Check(++frame.configurationAsked == 1, "the configuration asked twice in one call");
        Check(wParam == 0, "the configuration of another document");
        wchar_t* out = reinterpret_cast<wchar_t*>(lParam);
        out[kConfigNameSize - 1] = L'\0';
        frame.configuration.copy(out, frame.configuration.size());
        out[frame.configuration.size()] = L'\0';
        return true;
    }
    if (message != kMsgRegSetValue) return false;
    Check(wParam == 0, "EE_REG_SET_VALUE with a wParam");
    const auto* info = reinterpret_cast<const RegSetValueInfo*>(lParam);
    Check(IsAtLeast(version, kVersionRunMacro), "the run's context written before v9.00");
    Check(info->cbSize == sizeof(RegSetValueInfo) && info->dwKey == kRegKeyPlugins && info->pszConfig &&
              std::wstring(info->pszConfig) == L"Bramblehook",
          "EE_REG_SET_VALUE outside the plug-in's section");
    Check(info->pszValue && info->lpData && info->dwType == REG_SZ && info->dwFlags == 0,
          "a write of the context that is no REG_SZ value");
    const std::wstring name = info->pszValue;
    Check(name == L"Event" || name == L"File" || name == L"Configuration", "a context value of another name");
    const auto* text = reinterpret_cast<const wchar_t*>(info->lpData);
    const std::wstring value(text);
    // The size is in bytes and counts the zero: "Text" takes 5 units, which is 10 bytes where
    // wchar_t has two.
    Check(info->cbData == (value.size() + 1) * sizeof(wchar_t), "a REG_SZ size without its zero");
    // Writing a name again is fine when its value changed. For two events on the same document
    // only Event may be written the second time.
    const auto held = written.find(name);
    Check(held == written.end() || held->second != value, "a context value written again unchanged");
    written[name] = value;
    answer = ERROR_SUCCESS;
    return true;
}

// One admitting candidate is enough, and an empty list fails. Call it after the run's context has
// been written, as written is compared with the frame as it stands now.
void CheckRunAgainstDocument(UINT version, const char* event, const DocumentFrame& frame,
                             const WrittenContext& written, const std::vector<MacroRef>& candidates) {
    bool admitted = false;
    for (const MacroRef& macro : candidates) {
        const FilePatterns files(macro.files);
        const ConfigurationNames configs(macro.configs);
        // A macro without conditions may run in an editor of any version, as nothing need be known
        // of the document.
        if (files.Everywhere() && configs.Everywhere()) {
            admitted = true;
            continue;
        }
        // Such an editor cannot be asked for its document, so a macro with conditions never
        // justifies a run there.
        if (!IsAtLeast(version, kVersionDocuments)) continue;
        admitted = admitted || (files.Check(frame.path.data(), frame.path.size()).admitted &&
                                configs.Admits(frame.configuration.data(), frame.configuration.size()));
    }
    Check(admitted, "a macro run where its conditions do not admit the document");
    if (!IsAtLeast(version, kVersionRunMacro)) return;
    const std::wstring name(event, event + std::strlen(event));
    const auto at = [&](const wchar_t* value) {
        const auto found = written.find(value);
        // The mark keeps a value never written apart from one written empty: a document without a
        // path still needs File written as an empty string.
        return found == written.end() ? std::wstring(L"(none)") : found->second;
    };
    Check(at(L"Event") == name, "a run whose context names another event");
    Check(at(L"File") == frame.path, "a run whose context names another file");
    Check(at(L"Configuration") == frame.configuration, "a run whose context names another configuration");
}

// Takes the low five bits and brings them into the range of the settings order, so the result can
// index it whatever the byte. 3 and 35 give the same place.
std::size_t EventPlace(std::uint8_t byte) { return (byte & 31u) % kEventCount; }

// Changes one event and the two switches, leaving the other associations as they were. Bit 0 of
// how is the event's enabled flag, bit 1 LoggingExec and bit 2 Disable: 5 enables the event, turns
// logging off and sets Disable. place must be a valid index.
PluginSettings EditedCopy(const PluginSettings& settings, std::size_t place, std::uint8_t how,
                          std::vector<MacroRef> macros) {
    PluginSettings working = settings;
    EventAssociation& edited = working.associations[place];
    edited.enabled = (how & 1) != 0;
    edited.macros = std::move(macros);
    working.LoggingExec = (how & 2) != 0;
    working.Disable = (how & 4) != 0;
    return working;
}

void WriteEventSubkey(const std::string& keyPath, bool enabled, const std::vector<MacroRef>& macros) {
    // Clearing first keeps macros of a longer earlier list, and their optional values, from
    // surviving beside the new ones.
    DeleteTree(keyPath);
    SetDword(keyPath, "Related", enabled ? 1 : 0);
    SetDword(keyPath, "Number", static_cast<DWORD>(macros.size()));
    for (std::size_t i = 0; i < macros.size(); ++i) {
        // Counts from 1 here, unlike the My Macros key, which counts from 0.
        const std::string name = "Macro" + std::to_string(i + 1);
        SetValue(keyPath, name, REG_SZ, macros[i].path);
        // A number of 0 and empty conditions are left out rather than stored. A negative number is
        // stored as its 32-bit pattern, -1 as 0xFFFFFFFF.
        if (macros[i].number) SetDword(keyPath, name + ".num", static_cast<DWORD>(macros[i].number));
        if (!macros[i].files.empty()) SetValue(keyPath, name + ".files", REG_SZ, macros[i].files);
        if (!macros[i].configs.empty()) SetValue(keyPath, name + ".configs", REG_SZ, macros[i].configs);
    }
}

void WriteMyMacrosKey(const std::vector<std::string>& paths) {
    DeleteTree(kMyMacrosKeyPath);
    // Made explicitly so that an empty list still leaves a key without values, not a missing one.
    CreateKey(kMyMacrosKeyPath);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        SetValue(kMyMacrosKeyPath, "Macro" + std::to_string(k), REG_SZ, paths[k]);
    }
}

// Prefers shared memory, which spares the disk, and falls back to /tmp. The process id keeps
// fuzzers running side by side out of each other's log, and a file left under the same name is
// removed before logging is pointed there.
RunLog::RunLog(const std::string& target) {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    _file = std::string(dir) + "/bramblehook-fuzz-" + target + "-" + std::to_string(getpid()) + ".log";
    std::remove(_file.c_str());
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(_file, wide);
    UseLogPaths(wide.data(), nullptr);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream content;
    content << stream.rdbuf();
    return content.str();
}

// Checks the whole request before reading the path, which must end in a zero, and returns it as
// UTF-8 so that it compares with the paths of the settings.
std::string RunMacroFilePath(WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const RunMacroInfo*>(lParam);
    Check(wParam == 0 && info && info->cbSize == sizeof *info && info->nFlags == kRunFile &&
              info->nDefMacroLang == (kMacroLangUnknown | kMacroSyncOnly) && info->pszMacroFile && !info->pszText,
          "RUN_MACRO_INFO not as sent for a file run synchronously");
    std::size_t length = 0;
    while (info->pszMacroFile[length]) ++length;
    std::string path;
    kbx::Utf16ToUtf8(info->pszMacroFile, length, path);
    return path;
}

// From kVersionActiveDoc on the editor is asked for the active document itself, before that for
// indices; a request of the wrong generation fails, as does one made for an event not limited to
// the active document.
LRESULT AnswerDocumentInfo(UINT version, std::uint32_t walkedAttributes, WPARAM request, LPARAM document,
                           LPARAM active) {
    Check((walkedAttributes & EventAttributes::activeDocumentOnly) != 0, "EE_INFO for an event of no document");
    Check(IsAtLeast(version, kVersionDocuments), "EE_INFO to an editor before v5.00");
    const bool byDocument = IsAtLeast(version, kVersionActiveDoc);
    switch (request) {
    case kInfoGetActiveDoc:
        Check(byDocument, "EI_GET_ACTIVE_DOC before v10.00");
        return active;
    case kInfoGetActiveIndex:
        Check(!byDocument, "EI_GET_ACTIVE_INDEX from v10.00");
        // The active document has index 1 and others answer 0 below, so the two indices agree just
        // when the document asked about is the active one.
        return 1;
    case kInfoDocToIndex:
        Check(!byDocument, "EI_DOC_TO_INDEX from v10.00");
        return document == active ? 1 : 0;
    default:
        Check(false, "EE_INFO request " + std::to_string(request));
        return 0;
    }
}

// The plug-in's key first, then one subkey per event. The names come from default settings, whose
// associations already carry their events, so no registry read is needed.
std::vector<std::string> SettingsKeys() {
    std::vector<std::string> keys{kPluginKeyPath};
    const PluginSettings settings;
    for (const EventAssociation& association : settings.associations) {
        keys.push_back(std::string(kPluginKeyPath) + "\\" + association.event->name);
    }
    return keys;
}

}  // namespace fuzz
