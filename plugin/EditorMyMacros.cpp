#include "EditorMyMacros.h"

#include <cwchar>
#include <vector>

#include "EditorLink.h"
#include "KBXUtf8.h"

EditorMyMacros::Answer EditorMyMacros::Query(std::int32_t index, MyMacro& out) const {
    if (index < 0 || index >= kMacroCount) return Answer::End;
    // Emptied before each call: an editor that refuses may leave it as it is.
    wchar_t buffer[MAX_PATH] = {};
    const WPARAM command = kFirstMacroCommand + static_cast<WPARAM>(index);  // high word 0: the long title
    // The link asks each time whether the window lives: it may be destroyed between two questions.
    const std::optional<LRESULT> valid = _link.QueryString(_link.Window(), command, buffer);
    if (!valid) return Answer::None;
    if (!*valid) return Answer::End;
    const std::size_t length = wcsnlen(buffer, MAX_PATH);
    if (length == 0) return Answer::End;
    // A path that filled the buffer without its end is not the whole path.
    const bool whole = length < MAX_PATH;
    out.exact = kbx::Utf16ToUtf8(buffer, length, out.path) && whole;
    return Answer::Entry;
}

bool EditorMyMacros::Read(std::vector<MyMacro>& list) const {
    MyMacro entry;
    for (std::int32_t i = 0;; ++i) {
        const Answer answer = Query(i, entry);
        if (answer != Answer::Entry) return answer == Answer::End;
        list.push_back(entry);
    }
}

std::vector<MyMacro> EditorMyMacros::List() const {
    std::vector<MyMacro> list;
    Read(list);
    return list;
}

std::shared_ptr<const std::vector<MyMacro>> EditorMyMacros::Reading() const {
    std::vector<MyMacro> list;
    if (!Read(list)) return nullptr;
    return std::make_shared<const std::vector<MyMacro>>(std::move(list));
}
