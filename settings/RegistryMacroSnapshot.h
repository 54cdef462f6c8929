// The last reading of the My Macros key, kept between readings together with
// the open key, and renewed only when the key's last-write time says that the
// list may have changed since.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KBXRegistry.h"
#include "MyMacrosSource.h"

class RegistryMacroSnapshot {
public:
    RegistryMacroSnapshot() = default;
    RegistryMacroSnapshot(const RegistryMacroSnapshot&) = delete;
    RegistryMacroSnapshot& operator=(const RegistryMacroSnapshot&) = delete;

    // The list as a fresh scan by name would find it now: from Macro0 up to the
    // first value that is missing or has zero bytes of data. One request
    // (RegQueryInfoKeyA) while the kept reading holds: the key's last write
    // unchanged since a reading that began more than two clock ticks after
    // it. Otherwise the list is read with one RegEnumValueW per value; a key
    // deleted or re-created is opened anew.
    const std::vector<MyMacro>& Current();
    // The reading Current() returned last, shared: a later reading replaces
    // it and never changes it. Null before the first Current().
    std::shared_ptr<const std::vector<MyMacro>> Shared() const { return _list; }

private:
    // A new _list from the open key; false when the enumeration broke off.
    bool Read();

    kbx::KRegistry _key;  // open only while _list may be used again
    // Null until the first reading: a snapshot that owns nothing yet can be
    // a module's global, made without a constructor's guard or an allocation.
    std::shared_ptr<const std::vector<MyMacro>> _list;
    std::uint64_t _stamp = 0;  // the key's last write before _list was read
};
