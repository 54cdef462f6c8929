// My Macros as today's editor answers for them: EE_QUERY_STRING (0x857) for
// command id 9216 + i, i from 0, into a MAX_PATH UTF-16 buffer; the list ends
// at the first id the editor refuses or answers with an empty string. Paths
// are held in UTF-8, every character as the editor gave it. The
// editor answers the question and runs nothing meanwhile, so callers may
// hold references into the settings across it (unlike EE_EXEC_COMMAND).
// Asked through the editor link, of the window it holds (EditorLink::Window):
// a handle that is no window (a view already destroyed) gives no answer,
// which is not an empty list.
#pragma once

#include <windows.h>

#include <string>

#include "EditorInterface.h"
#include "MyMacrosSource.h"

class EditorLink;

class EditorMyMacros final : public MyMacrosSource {
public:
    explicit EditorMyMacros(const EditorLink& link) : _link(link) {}

    std::vector<MyMacro> List() const override;
    // nullptr when a question found no live window to ask.
    std::shared_ptr<const std::vector<MyMacro>> Reading() const override;

private:
    enum class Answer { Entry, End, None };
    // Entry `index` (from 0).
    Answer Query(std::int32_t index, MyMacro& out) const;
    // The list up to its end; false, with what was read so far, when a
    // question had no answer.
    bool Read(std::vector<MyMacro>& list) const;

    const EditorLink& _link;
};
