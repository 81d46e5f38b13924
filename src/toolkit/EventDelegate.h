#pragma once

#include <any>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Ref.h"

namespace toolkit {

class EventDelegate;
using EventDelegateList = std::vector<EventDelegate>;

// One entry of a widget's event list (a toggle's change list, a tween's finished list...):
// something to call, with one bound parameter, and a one-shot flag.
//
// An entry bound to a method of a behaviour is skipped, and dropped from its list, once that
// behaviour is destroyed. Two entries are equal when they call the same method on the same
// behaviour, or are copies of one callable, or carry the same owner token.
class EventDelegate {
public:
    using Parameter = std::any;

    EventDelegate() = default;
    // A method of a behaviour that takes the bound parameter.
    template <class T>
    requires std::is_base_of_v<engine::Behaviour, T> EventDelegate(
        T* target, void (T::*method)(const Parameter&), Parameter bound = {})
        : parameter(std::move(bound)), withParameter_(target, method), target_(target) {
        keepMethod<T>(method);
    }
    // A method of a behaviour without parameters.
    template <class T>
    requires std::is_base_of_v<engine::Behaviour, T> EventDelegate(T* target, void (T::*method)())
        : plain_(target, method), target_(target) {
        keepMethod<T>(method);
    }
    // A callable, equal only to its own copies.
    template <class F>
    requires std::is_invocable_v<F&>
    explicit EventDelegate(F&& callable)
        : plain_(engine::Delegate<void()>::fromCallable(std::forward<F>(callable))) {}
    // A callable that its owner removes again by the same token.
    template <class F>
    requires std::is_invocable_v<F&> EventDelegate(engine::OwnerToken token, F&& callable)
        : plain_(token, std::forward<F>(callable)) {}

    // The value handed to a method that takes one.
    Parameter parameter;
    // Dropped from its list once executed.
    bool oneShot = false;

    // Has something to call, and its behaviour (when bound to one) still lives.
    bool isValid() const;
    // Calls it when valid; true when it did.
    bool execute() const;

    bool operator==(const EventDelegate& other) const;

    // Executes every valid entry of the list as it stands when the call begins, in order,
    // then drops from the list the one-shot entries that ran and the entries whose behaviour
    // is gone. Entries added meanwhile wait for the next execution.
    static void execute(EventDelegateList& list);
    // Replaces the list by this one entry.
    static void set(EventDelegateList& list, EventDelegate entry);
    // Adds the entry unless an equal one is listed (that one then takes the entry's one-shot
    // flag, or the one given).
    static void add(EventDelegateList& list, EventDelegate entry);
    static void add(EventDelegateList& list, EventDelegate entry, bool oneShot) {
        entry.oneShot = oneShot;
        add(list, std::move(entry));
    }
    // Takes the first equal entry out; true when there was one.
    static bool remove(EventDelegateList& list, const EventDelegate& entry);

    // For the copies instantiate makes: an entry bound to a behaviour of the copied tree is
    // bound to that behaviour's copy instead.
    void remapClone(const engine::CloneMap& map);
    static void remapClone(EventDelegateList& list, const engine::CloneMap& map);

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);
    using Rebind = EventDelegate (*)(const EventDelegate&, engine::Behaviour*);

    template <class T, class M>
    void keepMethod(M method) {
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        std::memcpy(method_, &method, sizeof(M));
        rebind_ = &rebindTo<T, M>;
    }
    template <class T, class M>
    static EventDelegate rebindTo(const EventDelegate& self, engine::Behaviour* target) {
        M method;
        std::memcpy(&method, self.method_, sizeof(M));
        EventDelegate copy(static_cast<T*>(target), method);
        copy.parameter = self.parameter;
        copy.oneShot = self.oneShot;
        return copy;
    }

    engine::Delegate<void(const Parameter&)> withParameter_;
    engine::Delegate<void()> plain_;
    engine::Ref<engine::Behaviour> target_;
    bool bound_ = static_cast<bool>(target_);
    alignas(void*) unsigned char method_[kMethodSize] = {};
    Rebind rebind_ = nullptr;
    // Tells apart the entries of one list during an execution (copies share it).
    std::uint64_t serial_ = nextSerial();

    static std::uint64_t nextSerial();
};

}  // namespace toolkit
