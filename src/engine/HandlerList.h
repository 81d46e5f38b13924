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
// Firing does not allocate: it shares the current list, which a change made during a
// firing copies first.
template <class Sig>
class HandlerList;

template <class R, class... Args>
class HandlerList<R(Args...)> {
public:
    using Handler = Delegate<R(Args...)>;

    void add(Handler handler) {
        if (!handler) return;
        writable().push_back(std::move(handler));
    }

    // True when an occurrence was taken out.
    bool remove(const Handler& handler) {
        if (!items_) return false;
        const auto& items = *items_;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i] == handler) {
                auto& list = writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool contains(const Handler& handler) const {
        if (!items_) return false;
        for (const auto& h : *items_) {
            if (h == handler) return true;
        }
        return false;
    }

    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }

    void clear() {
        if (!items_) return;
        if (items_.use_count() > 1) {
            items_.reset();
        } else {
            items_->clear();
        }
    }

    // Calls every handler of the list as it stands now, in order, with the arguments.
    void fire(const Args&... args) const {
        forEach([&](const Handler& h) { h(args...); });
    }

    // Hands every handler of the list as it stands now, in order, to `visit`.
    template <class F>
    void forEach(F&& visit) const {
        if (!items_ || items_->empty()) return;
        const std::shared_ptr<std::vector<Handler>> snapshot = items_;
        for (const auto& h : *snapshot) visit(h);
    }

private:
    std::vector<Handler>& writable() {
        if (!items_) {
            items_ = std::make_shared<std::vector<Handler>>();
        } else if (items_.use_count() > 1) {
            // A firing holds the current list: change a copy.
            items_ = std::make_shared<std::vector<Handler>>(*items_);
        }
        return *items_;
    }

    std::shared_ptr<std::vector<Handler>> items_;
};

}  // namespace engine
