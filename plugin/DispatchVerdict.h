// What dispatch did with one call of OnEvents: the association it carried
// out, the macros it ran with the editor's answers, or why it ran none.
// Decided once, by DispatchEvents; whatever explains or records a run (the
// stand-in editor's "nothing ran") formats this and decides nothing again.
// Plain values, so a verdict can be kept after the call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Why something ran or did not, for an association or one of its macros.
// New reasons are appended.
enum class Outcome : std::uint8_t {
    ran,                // the editor ran it (an association: at least one of its macros)
    disabled,           // the plug-in's Disable switch is on (for a macro: switched on by an earlier one)
    noMatch,            // no association has any of the call's events
    noMacros,           // no macro is bound to the association
    notEnabled,         // the association is not enabled (for a macro: disabled or replaced by an earlier one)
    noWindow,           // no live window to send to (for a macro: gone before its send)
    alreadyRunning,     // the list is being walked by a call this one came from inside
    notSentByEditor,    // an editor of this version does not send the event
    notActiveDocument,  // the event's document is not the editor's active one
    notInMyMacros,      // My Macros do not hold the macro (its number is 0 or outside the list)
    noExactPath,        // the macro's path cannot be sent as it is (empty, or no UTF-8)
    refusedByEditor,    // the editor answered a failure code: the macro did not run
    conditionNotMet,    // the active document is not where the macro is bound to run (its files or configurations)
    conditionUnchecked, // the macro has a condition the editor cannot answer for: it does not run
};

// What one condition of a bound macro (its files, or its configurations)
// decided, as far as the walk checked it.
struct ConditionCheck {
    enum class State : std::uint8_t {
        none,       // no such condition, or not checked (an earlier one decided)
        met,        // the document meets it
        notMet,     // the document does not
        unchecked,  // the editor gave nothing to check it against
    };
    State state = State::none;
    // The document's full path ("" for an untitled one) or its configuration
    // name, in UTF-8 ('?' for a lone surrogate, which UTF-8 cannot hold): what the
    // condition was held against.
    std::string heldAgainst;
    // The entry of the value that decided, as it stands there ('!' included);
    // "" when no entry did (no pattern or name matched).
    std::string decidedBy;
};

// One macro of the list as the walk met it.
struct MacroVerdict {
    MacroVerdict() = default;
    MacroVerdict(std::string path_, std::int32_t number_, Outcome outcome_, LRESULT answer_)
        : path(std::move(path_)), number(number_), outcome(outcome_), answer(answer_) {}

    std::string path;
    std::int32_t number = 0;  // the number memory held when it was sent (or skipped)
    Outcome outcome = Outcome::ran;  // ran, notInMyMacros, noExactPath, refusedByEditor, noWindow, conditionNotMet, conditionUnchecked
    LRESULT answer = 0;   // the editor's answer when something was sent, else 0
    ConditionCheck files;    // what its file patterns decided
    ConditionCheck configs;  // what its configuration names decided
};

struct DispatchVerdict {
    std::uint32_t events = 0;  // what the call brought
    LPARAM param = 0;          // and its parameter (for an event of one document, the document)
    std::uint32_t flag = 0;    // the association carried out; 0 when none matched
    UINT editorVersion = 0;    // the version dispatch went by
    // ran when a macro ran; else why none did (for a walk that ran none, the
    // reason it stopped, else the first refusal, else the first skipped macro's).
    Outcome outcome = Outcome::noMatch;
    // Why the walk ended before the list's end: Disable switched on, the
    // association disabled or replaced, the window gone (ran: it reached the end).
    Outcome stoppedBy = Outcome::ran;
    std::vector<MacroVerdict> macros;  // in list order, as far as the walk went

    bool Ran() const { return outcome == Outcome::ran; }
};
