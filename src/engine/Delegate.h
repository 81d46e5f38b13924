#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// Names the owner of a callable handler so that it can be removed again: two callable
// delegates with the same token are equal, whatever their callables.
struct OwnerToken {
    const void* owner = nullptr;
    std::uintptr_t key = 0;
    bool operator==(const OwnerToken&) const = default;
};

template <class Sig>
class Delegate;

// A handler with identity. Bound to an object and a member function, it equals every
// delegate of the same function on the same object; bound to a free function, every
// delegate of that function. A callable (lambda) delegate equals those with the same owner
// token, or, made without a token, only its own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A free function.
    Delegate(R (*function)(Args...)) : invoke_(&invokeFree) {  // NOLINT: implicit on purpose
        if (!function) throw std::logic_error("Delegate: null function");
        storeMethod(function);
        callThroughInvoker();
    }

    // A member function on an object (the object may be of a derived class).
    template <class U, class T>
    requires std::is_base_of_v<T, U> Delegate(U* object, R (T::*method)(Args...))
        : invoke_(&invokeMember<T, R (T::*)(Args...)>),
          object_(static_cast<const void*>(static_cast<T*>(object))) {
        if (!object || !method) throw std::logic_error("Delegate: null object or method");
        storeMethod(method);
        bindDirect(method);
    }

    template <class U, class T>
    requires std::is_base_of_v<T, U> Delegate(const U* object, R (T::*method)(Args...) const)
        : invoke_(&invokeConstMember<T, R (T::*)(Args...) const>),
          object_(static_cast<const void*>(static_cast<const T*>(object))) {
        if (!object || !method) throw std::logic_error("Delegate: null object or method");
        storeMethod(method);
        bindDirect(method);
    }

    // A callable that its owner removes again by the same token.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> Delegate(OwnerToken token, F&& callable)
        : invoke_(&invokeCallable<std::decay_t<F>>),
          callable_(std::make_shared<std::decay_t<F>>(std::forward<F>(callable))),
          token_(token),
          hasToken_(true) {
        bindCallable<std::decay_t<F>>();
    }

    // A callable that only its own copies equal.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate fromCallable(F&& callable) {
        Delegate d;
        d.invoke_ = &invokeCallable<std::decay_t<F>>;
        d.callable_ = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        d.template bindCallable<std::decay_t<F>>();
        return d;
    }

    // A copy calls what the original calls; one that goes through its invoker refers to
    // itself.
    Delegate(const Delegate& other)
        : invoke_(other.invoke_),
          direct_(other.direct_),
          self_(other.self_),
          object_(other.object_),
          callable_(other.callable_),
          token_(other.token_),
          hasToken_(other.hasToken_) {
        std::memcpy(method_, other.method_, sizeof method_);
        rebase();
    }
    Delegate(Delegate&& other) noexcept
        : invoke_(other.invoke_),
          direct_(other.direct_),
          self_(other.self_),
          object_(other.object_),
          callable_(std::move(other.callable_)),
          token_(other.token_),
          hasToken_(other.hasToken_) {
        std::memcpy(method_, other.method_, sizeof method_);
        rebase();
    }
    Delegate& operator=(const Delegate& other) {
        if (this != &other) *this = Delegate(other);
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            invoke_ = other.invoke_;
            direct_ = other.direct_;
            self_ = other.self_;
            object_ = other.object_;
            std::memcpy(method_, other.method_, sizeof method_);
            callable_ = std::move(other.callable_);
            token_ = other.token_;
            hasToken_ = other.hasToken_;
            rebase();
        }
        return *this;
    }
    ~Delegate() = default;

    explicit operator bool() const { return invoke_ != nullptr; }

    // One call through a function pointer, whatever the delegate is bound to.
    R operator()(Args... args) const { return direct_(self_, std::forward<Args>(args)...); }

    using Direct = R (*)(void*, Args...);
    // What a call of the delegate comes to: a function called with a pointer. It stays good
    // while the delegate lives where it is, unchanged; a list that keeps one at hand calls
    // the delegate without reading it.
    struct Call {
        Direct function = nullptr;
        void* self = nullptr;
        explicit operator bool() const { return function != nullptr; }
        R operator()(Args... args) const { return function(self, std::forward<Args>(args)...); }
    };
    Call call() const { return {direct_, self_}; }

    // The bound object (none for free functions and callables).
    const void* target() const { return object_; }
    // True for a callable delegate: its copies share the callable, which lives as long as
    // the last of them.
    bool holdsCallable() const { return callable_ != nullptr; }

    bool operator==(const Delegate& other) const {
        if (callable_ || other.callable_) {
            if (hasToken_ || other.hasToken_) {
                return hasToken_ && other.hasToken_ && token_ == other.token_;
            }
            return callable_ == other.callable_;
        }
        return invoke_ == other.invoke_ && object_ == other.object_ &&
               std::memcmp(method_, other.method_, sizeof method_) == 0;
    }

    // A number that equal delegates share (unequal ones mostly differ), for lists that find
    // a handler without comparing it with every other.
    std::size_t identityHash() const {
        auto mix = [](std::uint64_t h, std::uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        };
        if (callable_) {
            if (hasToken_)
                return mix(mix(1, reinterpret_cast<std::uintptr_t>(token_.owner)), token_.key);
            return mix(2, reinterpret_cast<std::uintptr_t>(callable_.get()));
        }
        std::uint64_t words[kMethodSize / sizeof(std::uint64_t)];
        std::memcpy(words, method_, sizeof words);
        std::uint64_t h = mix(3, reinterpret_cast<std::uintptr_t>(invoke_));
        h = mix(h, reinterpret_cast<std::uintptr_t>(object_));
        for (const std::uint64_t w : words) h = mix(h, w);
        return static_cast<std::size_t>(h);
    }

private:
    // Room for a member-function pointer (two words on the supported ABIs).
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);
    using Invoker = R (*)(const Delegate&, Args...);

    // A non-virtual member function is called straight at its address with the adjusted
    // object as its first argument, where the ABI makes that the same call: on x86-64 a
    // member-function pointer is the function's address (odd for a virtual one: an offset
    // into the table) and the adjustment of the object, and the object is passed as the first
    // argument. Only for results passed in registers; elsewhere the invoker calls.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static constexpr bool kDirectMembers = std::is_void_v<R> || std::is_scalar_v<R>;
#else
    static constexpr bool kDirectMembers = false;
#endif
    // Every delegate is called as direct_(self_, ...): a non-virtual member straight at its
    // address with the adjusted object; a callable through a thunk with the callable; the
    // rest (free functions, virtual members) through a thunk with the delegate itself, which
    // runs its invoker. An empty delegate's thunk throws.
    static R callEmpty(void*, Args...) {
        throw std::logic_error("Delegate: call of an empty delegate");
    }
    static R callInvoker(void* self, Args... args) {
        const auto& d = *static_cast<const Delegate*>(self);
        return d.invoke_(d, std::forward<Args>(args)...);
    }
    template <class F>
    static R callCallable(void* callable, Args... args) {
        return (*static_cast<F*>(callable))(std::forward<Args>(args)...);
    }
    void callThroughInvoker() {
        direct_ = &callInvoker;
        self_ = this;
    }
    template <class F>
    void bindCallable() {
        direct_ = &callCallable<F>;
        self_ = callable_.get();
    }
    // A delegate that runs its own invoker refers to itself, wherever it was copied to.
    void rebase() {
        if (direct_ == &callInvoker) self_ = this;
    }

    template <class M>
    void bindDirect(M method) {
        callThroughInvoker();
        if constexpr (kDirectMembers) {
            struct Parts {
                std::uintptr_t address;
                std::ptrdiff_t adjust;
            };
            static_assert(sizeof(M) == sizeof(Parts));
            Parts parts;
            std::memcpy(&parts, &method, sizeof parts);
            if ((parts.address & 1) != 0) return;  // virtual: the invoker looks it up
            direct_ = reinterpret_cast<Direct>(parts.address);
            self_ = static_cast<char*>(const_cast<void*>(object_)) + parts.adjust;
        }
    }

    template <class M>
    void storeMethod(M method) {
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        std::memcpy(method_, &method, sizeof(M));
    }
    template <class M>
    M loadMethod() const {
        M method;
        std::memcpy(&method, method_, sizeof(M));
        return method;
    }

    static R invokeFree(const Delegate& d, Args... args) {
        return d.loadMethod<R (*)(Args...)>()(std::forward<Args>(args)...);
    }
    template <class T, class M>
    static R invokeMember(const Delegate& d, Args... args) {
        T* object = static_cast<T*>(const_cast<void*>(d.object_));
        return (object->*d.loadMethod<M>())(std::forward<Args>(args)...);
    }
    template <class T, class M>
    static R invokeConstMember(const Delegate& d, Args... args) {
        const T* object = static_cast<const T*>(d.object_);
        return (object->*d.loadMethod<M>())(std::forward<Args>(args)...);
    }
    template <class F>
    static R invokeCallable(const Delegate& d, Args... args) {
        return (*static_cast<F*>(d.callable_.get()))(std::forward<Args>(args)...);
    }

    Invoker invoke_ = nullptr;
    Direct direct_ = &callEmpty;  // called with self_ (see callEmpty)
    void* self_ = nullptr;
    const void* object_ = nullptr;
    alignas(void*) unsigned char method_[kMethodSize] = {};
    std::shared_ptr<void> callable_;
    OwnerToken token_;
    bool hasToken_ = false;
};

}  // namespace engine
