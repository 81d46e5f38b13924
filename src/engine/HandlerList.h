#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Delegate.h"

namespace engine {

// An ordered list of handlers with the rules every handler list of the client shares:
// - handlers are called in the order of adding; a handler added twice is called twice;
// - removal takes out the last equal occurrence (see Delegate for equality); removing an
//   absent handler changes nothing;
// - one firing calls the list as it stood when the firing began: handlers added during the
//   firing are not called by it, and handlers removed during the firing are still called
//   by it; both changes count from the next firing.
//
// Firing neither allocates nor copies: it holds the current handlers while it runs, and a
// change made during a firing goes to a fresh copy, which becomes the list; the handlers the
// firing holds go when the last firing that holds them ends, even when the list itself is
// destroyed by one of its handlers. A list of one handler bound to a function (not a
// callable the delegate owns) is fired without a hold: nothing of the list is read once
// that handler runs, and what it calls outlives the list. One thread at a time (the holds
// are not atomic).
template <class Sig>
class HandlerList;

template <class R, class... Args>
class HandlerList<R(Args...)> {
public:
    using Handler = Delegate<R(Args...)>;

    HandlerList() = default;
    HandlerList(const HandlerList& other) : items_(copyOf(other.items_)) { settle(); }
    HandlerList(HandlerList&& other) noexcept
        : items_(std::exchange(other.items_, none())), lone_(std::exchange(other.lone_, {})) {}
    HandlerList& operator=(const HandlerList& other) {
        if (this != &other) {
            release(std::exchange(items_, copyOf(other.items_)));
            settle();
        }
        return *this;
    }
    HandlerList& operator=(HandlerList&& other) noexcept {
        if (this != &other) {
            release(std::exchange(items_, std::exchange(other.items_, none())));
            lone_ = std::exchange(other.lone_, {});
        }
        return *this;
    }
    ~HandlerList() { release(items_); }

    void add(Handler handler) {
        if (!handler) return;
        writable().push_back(std::move(handler));
        settle();
    }

    // True when an occurrence was taken out.
    bool remove(const Handler& handler) {
        const auto& items = items_->handlers;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i] == handler) {
                auto& list = writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                settle();
                return true;
            }
        }
        return false;
    }

    bool contains(const Handler& handler) const {
        for (const auto& h : items_->handlers) {
            if (h == handler) return true;
        }
        return false;
    }

    std::size_t size() const { return items_->handlers.size(); }
    bool empty() const { return size() == 0; }

    void clear() {
        if (items_ == none()) return;
        if (items_->firing()) {
            release(std::exchange(items_, none()));
        } else {
            items_->handlers.clear();
        }
        lone_ = {};
    }

    // The call of the list's only handler when a firing may make it without holding the
    // handlers (see above); empty otherwise, and then a firing holds them. Kept in the list,
    // so that such a firing reads the list once and calls.
    typename Handler::Call lone() const { return lone_; }

private:
    // The list's own hold on its handlers counts as kList, every firing that holds them as
    // one: a list letting go while firings hold them takes its kList away, so the last
    // firing to go finds no hold left and deletes them.
    static constexpr int kList = 1 << 30;
    struct Items {
        std::vector<Handler> handlers;
        int holds = kList;

        bool firing() const { return holds != kList; }
    };

public:
    // The handlers of the list as it stands now, held for one firing: whatever the handlers
    // do to the list meanwhile, these stay as they are until the firing goes.
    class Firing {
    public:
        explicit Firing(Items* items) : items_(!items->handlers.empty() ? items : nullptr) {
            if (items_) ++items_->holds;
        }
        ~Firing() {
            if (items_ && --items_->holds == 0) [[unlikely]]
                dispose(items_);
        }
        Firing(const Firing&) = delete;
        Firing& operator=(const Firing&) = delete;

        bool empty() const { return begin() == end(); }
        // Hands each held handler to `call`, in order. The end is read from the held set at
        // every step (a held set never changes), which leaves a register free for the
        // caller across the calls.
        template <class Call>
        void forEach(Call&& call) const {
            if (!items_) return;
            for (const Handler* h = items_->handlers.data();
                 h != std::to_address(items_->handlers.end()); ++h)
                call(*h);
        }
        const Handler* begin() const { return items_ ? items_->handlers.data() : nullptr; }
        const Handler* end() const {
            return items_ ? items_->handlers.data() + items_->handlers.size() : nullptr;
        }

    private:
        Items* items_;
    };

    // Holds the handlers of the list as it stands now for one firing.
    Firing firing() const { return Firing(items_); }

    // Calls every handler of the list as it stands now, in order, with the arguments.
    void fire(const Args&... args) const {
        if (lone_) {
            lone_(args...);
            return;
        }
        const Firing f = firing();
        for (const Handler& h : f) h(args...);
    }

    // Hands every handler of the list as it stands now, in order, to `visit`.
    template <class F>
    void forEach(F&& visit) const {
        const Firing f = firing();
        for (const Handler& h : f) visit(h);
    }

private:
    // Lets go of handlers the list no longer uses: at once, or when the last firing that
    // holds them ends.
    static void release(Items* items) {
        if (items == none()) return;
        items->holds -= kList;
        if (items->holds == 0) dispose(items);
    }
    // Out of line: the rare end of a firing that outlived its list stays off the firing's
    // path.
    [[gnu::noinline]] static void dispose(Items* items) { delete items; }

    // The handlers of every list that has none of its own: never held (a firing of no
    // handlers holds nothing), never changed, never deleted.
    static Items* none() { return &kNone; }
    static inline constinit Items kNone{};
    static Items* copyOf(Items* items) {
        return items == none() ? none() : new Items{items->handlers};
    }

    std::vector<Handler>& writable() {
        if (items_ == none()) {
            items_ = new Items;
        } else if (items_->firing()) {
            // A firing holds the current handlers: change a copy.
            release(std::exchange(items_, copyOf(items_)));
        }
        return items_->handlers;
    }

    // Called after every change of the handlers.
    void settle() {
        const auto& handlers = items_->handlers;
        lone_ = handlers.size() == 1 && !handlers.front().holdsCallable()
                    ? handlers.front().call()
                    : typename Handler::Call{};
    }

    Items* items_ = none();
    typename Handler::Call lone_;
};

}  // namespace engine
