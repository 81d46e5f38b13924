#pragma once

#include <map>
#include <string>

#include "foundation/HandlerList.h"
#include "foundation/ObjectArray.h"

namespace foundation {

// A process-wide bus of named multicast handlers. Handler lists follow the shared rules
// (order of adding, removal of the last equal occurrence, a firing calls the list as it
// stood when it began). Main thread only.
class MessageManager {
public:
    using StandardDelegate = Delegate<void(const ObjectArray&)>;

    // Appends d to the name's list, creating the entry if needed.
    static void AddEventHandler(const std::string& eventName, StandardDelegate d);
    // Takes d's last occurrence out of a non-empty list; the entry stays, possibly empty.
    static void RemoveEventHandler(const std::string& eventName, const StandardDelegate& d);
    // Calls every handler of a non-empty list in order with e; otherwise nothing.
    static void RaiseEvent(const std::string& eventName, const ObjectArray& e);
    // Whether the name has an entry, also an emptied one.
    static bool HasEvent(const std::string& eventName);
    // Empties the name's list; the entry stays.
    static void RemoveAllEventHandler(const std::string& eventName);
    // Forgets every entry with its handlers.
    static void ClearEventHandle();
};

}  // namespace foundation
