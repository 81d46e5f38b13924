/*
 * Runs and edits lists of callbacks that may change the very list being run. Executing a list
 * works on a snapshot and notes the serials of the entries to drop, then removes those from the
 * live list, whatever the callbacks did to it in between. Copies share a serial, which is what
 * links snapshot and list.
 */
#include "toolkit/EventDelegate.h"

#include <algorithm>

#include "engine/World.h"
#include "toolkit/Hold.h"

namespace toolkit {

std::uint64_t EventDelegate::nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

bool EventDelegate::isValid() const {
    if (!withParameter_ && !plain_) return false;
    // bound_ remembers that there was a target, which tells a destroyed behaviour from a callable
    // that never had one.
    return !bound_ || static_cast<bool>(target_);
}

bool EventDelegate::execute() const {
    if (!isValid()) return false;
    if (withParameter_) {
        withParameter_(parameter);
    } else {
        plain_();
    }
    return true;
}

bool EventDelegate::operator==(const EventDelegate& other) const {
    // The parameter and oneShot take no part, so adding a listed method with a new parameter keeps
    // the old parameter.
    return withParameter_ == other.withParameter_ && plain_ == other.plain_;
}

void EventDelegate::execute(EventDelegateList& list) {
    if (list.empty()) return;
    // An entry may destroy the list's owner: its memory stays until the list is tidied.
    const Hold hold;
    const EventDelegateList snapshot = list;
    std::vector<std::uint64_t> drop;
    for (const EventDelegate& d : snapshot) {
        if (!d.execute() || d.oneShot) drop.push_back(d.serial_);
    }
    if (drop.empty()) return;
    std::erase_if(list, [&](const EventDelegate& d) {
        // The second test catches entries whose behaviour died after their own turn.
        return std::find(drop.begin(), drop.end(), d.serial_) != drop.end() || !d.isValid();
    });
}

void EventDelegate::set(EventDelegateList& list, EventDelegate entry) {
    list.clear();
    list.push_back(std::move(entry));
}

void EventDelegate::add(EventDelegateList& list, EventDelegate entry) {
    for (EventDelegate& d : list) {
        if (d == entry) {
            d.oneShot = entry.oneShot;
            return;
        }
    }
    list.push_back(std::move(entry));
}

bool EventDelegate::remove(EventDelegateList& list, const EventDelegate& entry) {
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void EventDelegate::remapClone(const engine::CloneMap& map) {
    if (!bound_ || rebind_ == nullptr) return;
    engine::Behaviour* target = target_.get();
    engine::Behaviour* copy = map.map(target);
    // The rebound entry is built anew and so gets a serial of its own.
    if (copy != nullptr && copy != target) *this = rebind_(*this, copy);
}

void EventDelegate::remapClone(EventDelegateList& list, const engine::CloneMap& map) {
    for (EventDelegate& d : list) d.remapClone(map);
}

}  // namespace toolkit
