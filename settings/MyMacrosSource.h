// Where the editor's My Macros list is read from. The old editor keeps it in
// its registry key; today's editor answers for it itself, and the DLL then
// puts a source that asks the editor in the registry key's place. Every
// reader of My Macros goes through the current source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One entry of the list, macro number = its position + 1.
struct MyMacro {
    std::string path;   // in UTF-8 (KBXUtf8.h), as every path is held
    // False when the editor's path has no UTF-8 form (a lone surrogate) or
    // did not fit its buffer: `path` then shows '?' for what is lost, and the
    // entry names no macro of ours.
    bool exact = true;
};

class MyMacrosSource {
public:
    // The list from number 1 to its end, read once.
    virtual std::vector<MyMacro> List() const = 0;
    // The same reading, never changed once handed out: a source that keeps
    // its last reading hands that out instead of a copy. nullptr when the
    // source gave no answer (today's editor with no live window to ask),
    // which is not an empty list: readers then keep what they know.
    virtual std::shared_ptr<const std::vector<MyMacro>> Reading() const {
        return std::make_shared<const std::vector<MyMacro>>(List());
    }

protected:
    // Sources are globals of the module, never deleted through this base.
    ~MyMacrosSource() = default;
};

// The source of every reader: the registry key until another is named.
const MyMacrosSource& CurrentMyMacros();
// Makes `source` (not owned; it outlives its use) the current source;
// nullptr makes it the registry key again.
void UseMyMacrosSource(const MyMacrosSource* source);
