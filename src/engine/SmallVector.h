/*
 * Stores a contiguous list behind one pointer, data_, which refers either to the object's own
 * bytes or to a heap buffer, so element access is the same in both cases. Adding elements goes
 * through emplace_back, emplace or insertMoved, which call grow when the capacity is used up; grow
 * moves everything over before it frees the old buffer. Moves between lists go through take, which
 * needs a target that is empty and in its own room. Only the first size_ places hold living
 * objects, so construction, destruction and size_ have to stay in step.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// A vector with room for N elements inside itself: up to N elements it never touches the
// heap; past that it moves them to a heap buffer and grows like std::vector. It has the
// interface of std::vector that short value lists need (construction from a braced list,
// from a range or a count, element access, push/emplace/insert/erase, resize, reserve,
// comparison) and the same rules, with two differences that come from the inline room:
// - moving a list that lies in its room moves the elements one by one, so pointers into the
//   moved-from list do not carry over to the new one (a heap buffer is handed over as it is);
// - a moved-from list is always empty.
template <class T, std::size_t N>
class SmallVector {
    static_assert(N > 0, "a small vector needs room for at least one element");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    static constexpr size_type inlineCapacity = N;

    SmallVector() noexcept : data_(room()), capacity_(N) {}
    // Delegating to the default constructor first makes the object complete, so if filling it
    // throws, the destructor still runs and frees any heap buffer.
    explicit SmallVector(size_type count) : SmallVector() { resize(count); }
    SmallVector(size_type count, const T& value) : SmallVector() { assign(count, value); }
    template <std::input_iterator It>
    SmallVector(It first, It last) : SmallVector() {
        assign(first, last);
    }
    SmallVector(std::initializer_list<T> values) : SmallVector() {
        assign(values.begin(), values.end());
    }
    SmallVector(const SmallVector& other) : SmallVector() { assign(other.begin(), other.end()); }
    // Elements are moved one by one only when they lie in the room, so T's move constructor alone
    // decides whether this can throw.
    SmallVector(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : SmallVector() {
        take(other);
    }
    ~SmallVector() {
        destroyAll();
        release();
    }

    SmallVector& operator=(const SmallVector& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (this != &other) {
            // Both steps come before take: clear ends the old elements' lives, and release returns
            // data_ to the room, where take expects it.
            clear();
            release();
            take(other);
        }
        return *this;
    }
    SmallVector& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    void assign(size_type count, const T& value) {
        // The value may be one of ours: copy it before anything goes.
        T copy(value);
        clear();
        reserve(count);
        std::uninitialized_fill_n(data_, count, copy);
        size_ = count;
    }
    template <std::input_iterator It>
    void assign(It first, It last) {
        // The old elements are destroyed before the range is read, so the range must not point
        // into this list. The capacity is kept for reuse.
        clear();
        // A range that can be walked twice is counted first and needs at most one allocation; a
        // single-pass one can only be appended as it is read.
        if constexpr (std::forward_iterator<It>) {
            const auto count = static_cast<size_type>(std::distance(first, last));
            reserve(count);
            std::uninitialized_copy(first, last, data_);
            size_ = count;
        } else {
            for (; first != last; ++first) emplace_back(*first);
        }
    }
    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    reference at(size_type i) {
        if (i >= size_) throw std::out_of_range("SmallVector::at");
        return data_[i];
    }
    const_reference at(size_type i) const {
        if (i >= size_) throw std::out_of_range("SmallVector::at");
        return data_[i];
    }
    reference operator[](size_type i) noexcept { return data_[i]; }
    const_reference operator[](size_type i) const noexcept { return data_[i]; }
    reference front() noexcept { return data_[0]; }
    const_reference front() const noexcept { return data_[0]; }
    // Needs a non-empty list: with size_ at 0 the index would wrap round. front and pop_back ask
    // the same.
    reference back() noexcept { return data_[size_ - 1]; }
    const_reference back() const noexcept { return data_[size_ - 1]; }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }

    iterator begin() noexcept { return data_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator cbegin() const noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    size_type size() const noexcept { return size_; }
    size_type capacity() const noexcept { return capacity_; }
    static constexpr size_type max_size() noexcept {
        return std::numeric_limits<difference_type>::max() / sizeof(T);
    }
    void reserve(size_type count) {
        if (count > capacity_) grow(count);
    }

    void clear() noexcept {
        destroyAll();
        size_ = 0;
    }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... A>
    reference emplace_back(A&&... args) {
        // With spare room nothing moves, so the new element is built straight in its place even if
        // the arguments refer to an element of this list.
        if (size_ == capacity_) {
            // Made before the elements move, since the arguments may be one of them.
            T value(std::forward<A>(args)...);
            grow(nextCapacity(size_ + 1));
            ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
        } else {
            ::new (static_cast<void*>(data_ + size_)) T(std::forward<A>(args)...);
        }
        return data_[size_++];
    }
    void pop_back() noexcept { data_[--size_].~T(); }

    template <class... A>
    iterator emplace(const_iterator pos, A&&... args) {
        // Kept as an index because grow may replace the buffer, after which pos would point into
        // freed memory.
        const size_type at = static_cast<size_type>(pos - data_);
        T value(std::forward<A>(args)...);
        if (size_ == capacity_) grow(nextCapacity(size_ + 1));
        // At the end there is only raw memory to construct in. Elsewhere the last element is
        // constructed one place further on, the rest shift by assignment, and the value is
        // assigned into the gap: putting 3 before the 4 of 1, 2, 4 constructs the 4 in the fourth
        // place and assigns 3 to the third.
        if (at == size_) {
            ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
        } else {
            ::new (static_cast<void*>(data_ + size_)) T(std::move(data_[size_ - 1]));
            std::move_backward(data_ + at, data_ + size_ - 1, data_ + size_);
            data_[at] = std::move(value);
        }
        ++size_;
        return data_ + at;
    }
    iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
    iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
    iterator insert(const_iterator pos, size_type count, const T& value) {
        const size_type at = static_cast<size_type>(pos - data_);
        // The values are gathered in a separate list first, since they may come from this one and
        // would be shifted or moved away while the gap opens.
        SmallVector tail;
        tail.assign(count, value);
        return insertMoved(at, tail);
    }
    template <std::input_iterator It>
    iterator insert(const_iterator pos, It first, It last) {
        const size_type at = static_cast<size_type>(pos - data_);
        SmallVector tail(first, last);
        return insertMoved(at, tail);
    }
    iterator insert(const_iterator pos, std::initializer_list<T> values) {
        return insert(pos, values.begin(), values.end());
    }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        T* from = data_ + (first - data_);
        T* to = data_ + (last - data_);
        // An empty range changes nothing, and skipping it avoids moving each later element onto
        // itself. Otherwise the tail slides down and the leftovers are destroyed: erasing the
        // places 1 and 2 of five elements moves 3 and 4 into them, then destroys the last two.
        if (from != to) {
            T* newEnd = std::move(to, end(), from);
            std::destroy(newEnd, end());
            size_ = static_cast<size_type>(newEnd - data_);
        }
        return from;
    }

    void resize(size_type count) {
        if (count < size_) {
            erase(begin() + count, end());
            return;
        }
        reserve(count);
        // New elements are value-initialised, so numbers start at zero. size_ changes only
        // afterwards, so a constructor that throws leaves the old size valid.
        std::uninitialized_value_construct(data_ + size_, data_ + count);
        size_ = count;
    }
    void resize(size_type count, const T& value) {
        if (count < size_) {
            erase(begin() + count, end());
            return;
        }
        T copy(value);
        reserve(count);
        std::uninitialized_fill(data_ + size_, data_ + count, copy);
        size_ = count;
    }

    void swap(SmallVector& other) {
        SmallVector t(std::move(other));
        other = std::move(*this);
        *this = std::move(t);
    }
    friend void swap(SmallVector& a, SmallVector& b) { a.swap(b); }

    friend bool operator==(const SmallVector& a, const SmallVector& b) {
        // The four-iterator form checks the lengths too, so a list never equals a longer one that
        // starts with the same values.
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* room() noexcept { return std::launder(reinterpret_cast<T*>(room_)); }
    bool onHeap() const noexcept {
        return data_ != std::launder(reinterpret_cast<const T*>(room_));
    }

    size_type nextCapacity(size_type needed) const {
        if (needed > max_size()) throw std::length_error("SmallVector");
        // Doubling keeps repeated appends cheap: room for 4 becomes 8, then 16. The limit caps the
        // doubling, while the needed count always wins if it is larger.
        return std::max(needed, std::min(max_size(), capacity_ * 2));
    }

    // Moves the elements into a buffer of at least `count` places.
    void grow(size_type count) {
        if (count > max_size()) throw std::length_error("SmallVector");
        T* fresh =
            static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{alignof(T)}));
        // Moving is chosen when it cannot throw or when T cannot be copied. Otherwise the elements
        // are copied, so a failure halfway frees the new buffer and leaves the old elements as
        // they were.
        if constexpr (std::is_nothrow_move_constructible_v<T> || !std::is_copy_constructible_v<T>) {
            std::uninitialized_move(data_, data_ + size_, fresh);
        } else {
            try {
                std::uninitialized_copy(data_, data_ + size_, fresh);
            } catch (...) {
                ::operator delete (fresh, std::align_val_t{alignof(T)});
                throw;
            }
        }
        destroyAll();
        // Has to precede the assignment of data_, since release frees whatever data_ points to at
        // that moment.
        release();
        data_ = fresh;
        capacity_ = count;
    }

    // Takes the other's elements; it is left empty in its room.
    void take(SmallVector& other) {
        // A heap buffer changes owner without touching its elements, and the other list is pointed
        // back at its own room so that its destructor does not free the buffer as well.
        if (other.onHeap()) {
            data_ = std::exchange(other.data_, other.room());
            capacity_ = std::exchange(other.capacity_, N);
            size_ = std::exchange(other.size_, 0);
            return;
        }
        std::uninitialized_move(other.begin(), other.end(), data_);
        size_ = other.size_;
        other.clear();
    }

    // Moves `tail`'s elements in before the place `at`.
    iterator insertMoved(size_type at, SmallVector& tail) {
        const size_type count = tail.size();
        if (count == 0) return data_ + at;
        // Grows to at least double, or to the exact size if that is more: a full list of 4 taking
        // 2 gets 8 places, taking 10 it gets 14.
        if (size_ + count > capacity_) grow(std::max(size_ + count, nextCapacity(size_ + 1)));
        // Elements behind the place go to the end, then the tail's fill the gap.
        const size_type behind = size_ - at;
        // Places past the old end are raw and must be constructed, those before it assigned. With
        // five elements, inserting two at place 1 constructs the last two beyond the end, shifts
        // the other two by assignment and assigns both new values.
        if (behind > count) {
            std::uninitialized_move(end() - count, end(), end());
            std::move_backward(data_ + at, end() - count, end());
            std::move(tail.begin(), tail.end(), data_ + at);
        } else {
            // Here the whole rear part lands beyond the old end, so the new values are split: the
            // first `behind` are assigned over moved-from elements, the rest constructed from the
            // old end on.
            std::uninitialized_move(data_ + at, end(), data_ + at + count);
            std::move(tail.begin(), tail.begin() + behind, data_ + at);
            std::uninitialized_move(tail.begin() + behind, tail.end(), data_ + size_);
        }
        size_ += count;
        return data_ + at;
    }

    void destroyAll() noexcept { std::destroy(data_, data_ + size_); }
    void release() noexcept {
        if (onHeap()) {
            ::operator delete (data_, std::align_val_t{alignof(T)});
            data_ = room();
            capacity_ = N;
        }
    }

    // May point into this very object, so a bytewise copy of a list would refer to the wrong room;
    // copying and moving go through the members above.
    T* data_;
    size_type size_ = 0;
    size_type capacity_;
    alignas(T) unsigned char room_[N * sizeof(T)];
};

}  // namespace engine
