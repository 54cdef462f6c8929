/*
 * Decides whether a macro may run by holding its file patterns and then its configuration names
 * against the active document. Each check asks the document only when its list restricts
 * something, and returns an Outcome while leaving in its ConditionCheck what was compared and
 * which entry decided. A result other than ran from the first check ends the decision.
 */
#include "MacroConditions.h"

#include <string>

#include "ActiveDocument.h"
#include "ConditionList.h"
#include "ConfigurationNames.h"
#include "FilePatterns.h"
#include "KBXUtf8.h"
#include "PluginSettings.h"

namespace {

std::string Utf8(const std::wstring& text) {
    std::string out;
    kbx::Utf16ToUtf8(text.data(), text.size(), out);
    return out;
}

Outcome CheckFiles(const std::string& value, ActiveDocument& document, ConditionCheck& check) {
    const FilePatterns patterns(value);
    // A list that admits everything returns before the document is asked, and leaves `check` as
    // the caller passed it.
    if (patterns.Everywhere()) return Outcome::ran;
    const std::wstring* path = document.Path();
    if (!path) {
        check.state = ConditionCheck::State::unchecked;
        return Outcome::conditionUnchecked;
    }
    const FileVerdict verdict = patterns.Check(path->data(), path->size());
    check.heldAgainst = Utf8(*path);
    // With no deciding entry, decidedBy stays as it was and `admitted` alone gives the result.
    if (verdict.decidedBy != kNoEntry) check.decidedBy = std::string(patterns.EntryText(verdict.decidedBy));
    check.state = verdict.admitted ? ConditionCheck::State::met : ConditionCheck::State::notMet;
    return verdict.admitted ? Outcome::ran : Outcome::conditionNotMet;
}

Outcome CheckConfigurations(const std::string& value, ActiveDocument& document, ConditionCheck& check) {
    const ConfigurationNames names(value);
    if (names.Everywhere()) return Outcome::ran;
    const std::wstring* configuration = document.Configuration();
    if (!configuration) {
        check.state = ConditionCheck::State::unchecked;
        return Outcome::conditionUnchecked;
    }
    const std::size_t found = names.Find(configuration->data(), configuration->size());
    check.heldAgainst = Utf8(*configuration);
    // Find gives an index, not a text, so the same value is split again: this holds only while
    // ConfigurationNames counts entries as SplitConditionList does.
    if (found != kNoEntry) check.decidedBy = std::string(SplitConditionList(value)[found].text);
    check.state = found != kNoEntry ? ConditionCheck::State::met : ConditionCheck::State::notMet;
    return found != kNoEntry ? Outcome::ran : Outcome::conditionNotMet;
}

}  // namespace

Outcome CheckConditions(const MacroRef& macro, ActiveDocument& document, MacroVerdict& verdict) {
    if (!macro.HasCondition()) return Outcome::ran;
    const Outcome files = CheckFiles(macro.files, document, verdict.files);
    if (files != Outcome::ran) return files;
    return CheckConfigurations(macro.configs, document, verdict.configs);
}
