#pragma once

#include <cstddef>
#include <cstdint>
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
//
// A long list (one handler for each actor of a crowd) finds the handler to remove through an
// index by the handlers' identity and leaves a gap where it was, which firings step over;
// the gaps are closed up once they outnumber the handlers. Adding and removing then cost
// the same however long the list is, and a crowd leaving is not a walk along the list for
// each of its members.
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
        Items& items = writable();
        items.handlers.push_back(std::move(handler));
        if (items.indexed()) items.indexLast();
        settle();
    }

    // True when an occurrence was taken out.
    bool remove(const Handler& handler) {
        if (!handler) return false;
        if (!items_->indexed() && items_->handlers.size() <= kShortList) {
            const auto& items = items_->handlers;
            for (std::size_t i = items.size(); i-- > 0;) {
                if (items[i] == handler) {
                    auto& list = writable().handlers;
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    settle();
                    return true;
                }
            }
            return false;
        }
        // A long list: a firing's held handlers are copied closed up, so the index is made
        // for the handlers that change.
        Items& items = items_->firing() ? writable() : *items_;
        if (!items.indexed()) items.buildIndex();
        if (!items.removeLast(handler)) return false;
        settle();
        return true;
    }

    bool contains(const Handler& handler) const {
        if (!handler) return false;
        for (const auto& h : items_->handlers) {
            if (h == handler) return true;
        }
        return false;
    }

    std::size_t size() const { return items_->handlers.size() - items_->gaps; }
    bool empty() const { return size() == 0; }

    void clear() {
        if (items_ == none()) return;
        if (items_->firing()) {
            release(std::exchange(items_, none()));
        } else {
            items_->handlers.clear();
            items_->dropIndex();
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
    // Lists up to this long remove by a search from the end and close up at once.
    static constexpr std::size_t kShortList = 16;
    static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};

    // The handlers in the order of adding; in a long list, with gaps (empty handlers) where
    // handlers were removed, and the index that finds the last occurrence of a handler.
    struct Items {
        std::vector<Handler> handlers;
        int holds = kList;
        std::size_t gaps = 0;
        // The index, by the handlers' identity (Delegate::identityHash), open-addressed:
        // each slot holds the place of the last occurrence of one handler; `earlier` gives,
        // for each place, the place of the occurrence of the same handler before it.
        struct Slot {
            std::uint32_t at = kNoPlace;  // kNoPlace: the slot is free
            std::uint32_t hash = 0;
        };
        std::vector<Slot> slots;
        std::vector<std::uint32_t> earlier;
        std::size_t indexedHandlers = 0;  // the slots taken

        Items() = default;
        // A copy is closed up and has no index: one is made when it is needed.
        Items(const Items& other) {
            handlers.reserve(other.handlers.size() - other.gaps);
            for (const Handler& h : other.handlers)
                if (h) handlers.push_back(h);
        }
        Items& operator=(const Items&) = delete;

        bool firing() const { return holds != kList; }
        bool indexed() const { return !slots.empty(); }

        void dropIndex() {
            slots.clear();
            earlier.clear();
            indexedHandlers = 0;
            gaps = 0;
        }
        void buildIndex() {
            std::size_t size = 16;
            while (size < 2 * handlers.size() + 2) size *= 2;
            slots.assign(size, Slot{});
            earlier.clear();
            earlier.reserve(handlers.capacity());
            indexedHandlers = 0;
            for (std::uint32_t at = 0; at < handlers.size(); ++at) place(at);
        }
        // Indexes the handler just added.
        void indexLast() {
            if (2 * (indexedHandlers + 1) > slots.size()) {
                buildIndex();  // grown: every place is indexed again, the new one too
                return;
            }
            place(static_cast<std::uint32_t>(handlers.size() - 1));
        }
        // Places are indexed in ascending order, so each handler's slot ends at its last.
        void place(std::uint32_t at) {
            earlier.push_back(kNoPlace);
            const Handler& h = handlers[at];
            if (!h) return;  // a gap
            const auto hash = static_cast<std::uint32_t>(h.identityHash());
            const std::size_t mask = slots.size() - 1;
            for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
                Slot& s = slots[i];
                if (s.at == kNoPlace) {
                    s = Slot{at, hash};
                    ++indexedHandlers;
                    return;
                }
                if (s.hash == hash && handlers[s.at] == h) {
                    earlier[at] = s.at;
                    s.at = at;
                    return;
                }
            }
        }
        bool removeLast(const Handler& handler) {
            const auto hash = static_cast<std::uint32_t>(handler.identityHash());
            const std::size_t mask = slots.size() - 1;
            std::size_t i = hash & mask;
            for (;; i = (i + 1) & mask) {
                const Slot& s = slots[i];
                if (s.at == kNoPlace) return false;
                if (s.hash == hash && handlers[s.at] == handler) break;
            }
            const std::uint32_t at = slots[i].at;
            if (earlier[at] != kNoPlace) {
                slots[i].at = earlier[at];
            } else {
                freeSlot(i);
            }
            handlers[at] = Handler();
            ++gaps;
            if (gaps > handlers.size() - gaps) closeUp();
            return true;
        }
        // Empties slot i, moving up the slots after it that would no longer be found.
        void freeSlot(std::size_t i) {
            const std::size_t mask = slots.size() - 1;
            for (std::size_t j = (i + 1) & mask; slots[j].at != kNoPlace; j = (j + 1) & mask) {
                const std::size_t home = slots[j].hash & mask;
                // The slot stays where it is when its home lies cyclically in (i, j].
                const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
                if (stays) continue;
                slots[i] = slots[j];
                i = j;
            }
            slots[i] = Slot{};
            --indexedHandlers;
        }
        void closeUp() {
            std::erase_if(handlers, [](const Handler& h) { return !h; });
            gaps = 0;
            if (handlers.size() <= kShortList) {
                dropIndex();
            } else {
                buildIndex();
            }
        }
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

        bool empty() const { return items_ == nullptr; }
        // Hands each held handler to `call`, in order. The end is read from the held set at
        // every step (a held set never changes), which leaves a register free for the
        // caller across the calls.
        // Gaps are stepped over.
        template <class Call>
        void forEach(Call&& call) const {
            if (!items_) return;
            for (const Handler* h = items_->handlers.data();
                 h != std::to_address(items_->handlers.end()); ++h)
                if (*h) call(*h);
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
        firing().forEach([&](const Handler& h) { h(args...); });
    }

    // Hands every handler of the list as it stands now, in order, to `visit`.
    template <class F>
    void forEach(F&& visit) const {
        firing().forEach(visit);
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
    static Items* copyOf(Items* items) { return items == none() ? none() : new Items(*items); }

    Items& writable() {
        if (items_ == none()) {
            items_ = new Items;
        } else if (items_->firing()) {
            // A firing holds the current handlers: change a copy.
            release(std::exchange(items_, copyOf(items_)));
        }
        return *items_;
    }

    // Called after every change of the handlers.
    void settle() {
        lone_ = {};
        if (size() != 1) return;
        // At most one gap beside the one handler (gaps never outnumber the handlers).
        for (const Handler& h : items_->handlers)
            if (h && !h.holdsCallable()) lone_ = h.call();
    }

    Items* items_ = none();
    typename Handler::Call lone_;
};

}  // namespace engine
