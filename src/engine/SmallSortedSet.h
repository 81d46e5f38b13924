#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "engine/SmallVector.h"

namespace engine {

// A set of values kept sorted in a SmallVector: up to N values it lives inside itself and
// never touches the heap. It iterates in ascending order without repeats, as std::set does,
// and has the part of std::set's interface that short id sets need. For sets of a handful of
// values, where a node per value costs more than moving a few values aside on insertion.
// Iterators and pointers are invalidated by any change.
template <class T, std::size_t N>
class SmallSortedSet {
    using Values = SmallVector<T, N>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = typename Values::const_iterator;
    using const_iterator = typename Values::const_iterator;

    SmallSortedSet() = default;
    template <std::input_iterator It>
    SmallSortedSet(It first, It last) {
        assign(first, last);
    }
    SmallSortedSet(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    SmallSortedSet& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    // Replaces the contents with the values of the range, repeats dropped.
    template <std::input_iterator It>
    void assign(It first, It last) {
        values_.clear();
        for (; first != last; ++first) insert(*first);
    }

    const_iterator begin() const noexcept { return values_.begin(); }
    const_iterator end() const noexcept { return values_.end(); }
    [[nodiscard]] bool empty() const noexcept { return values_.empty(); }
    size_type size() const noexcept { return values_.size(); }
    void clear() noexcept { values_.clear(); }

    // Adds the value unless present; the place of the value and whether it was added.
    std::pair<const_iterator, bool> insert(const T& value) {
        // Values arriving in ascending order go to the end without a search.
        if (values_.empty() || values_.back() < value) {
            values_.push_back(value);
            return {values_.end() - 1, true};
        }
        const auto at = std::lower_bound(values_.begin(), values_.end(), value);
        if (!(value < *at)) return {at, false};
        return {values_.insert(at, value), true};
    }
    // Removes the value; the count removed (0 or 1).
    size_type erase(const T& value) {
        const auto at = find(value);
        if (at == end()) return 0;
        values_.erase(at);
        return 1;
    }

    const_iterator find(const T& value) const {
        const auto at = std::lower_bound(values_.begin(), values_.end(), value);
        return at != values_.end() && !(value < *at) ? at : values_.end();
    }
    bool contains(const T& value) const { return find(value) != end(); }
    size_type count(const T& value) const { return contains(value) ? 1 : 0; }

    friend bool operator==(const SmallSortedSet& a, const SmallSortedSet& b) {
        return a.values_ == b.values_;
    }

private:
    Values values_;
};

}  // namespace engine
