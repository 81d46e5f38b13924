#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "net/CNetRecvMsg.h"
#include "net/MemoryStreamEx.h"

namespace net {

// The handler of one message: a function or any callable taking the record, called as a
// std::function is. One that is no bigger than a pointer, trivially copyable and callable as
// const (a function, a lambda that holds one pointer) is kept in the call's first argument, so
// that a call loads only its target and that argument; a bigger one lives on the heap. An
// empty handler (the default, an empty function or a null function pointer) drops the message.
class OnHandleOneMessage {
public:
    OnHandleOneMessage() noexcept = default;
    OnHandleOneMessage(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, OnHandleOneMessage> &&
             std::is_invocable_v<std::decay_t<F>&, const CNetRecvMsg&>)
        OnHandleOneMessage(F&& callable) {
        using Target = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Target>) {
            if (callable == nullptr) return;
        } else if constexpr (std::is_constructible_v<bool, const Target&> &&
                             !std::is_convertible_v<const Target&, bool>) {
            // A callable that says whether it is empty, as a std::function does.
            if (!static_cast<bool>(callable)) return;
        }
        if constexpr (kInPlace<Target>) {
            std::memcpy(&slot_, std::addressof(callable), sizeof(Target));
            call_ = &callInPlace<Target>;
        } else {
            slot_ = new Target(std::forward<F>(callable));
            call_ = &callOnHeap<Target>;
            manage_ = &manageOnHeap<Target>;
        }
    }

    OnHandleOneMessage(const OnHandleOneMessage& other)
        : call_(other.call_), manage_(other.manage_), slot_(other.slot_) {
        if (manage_ != nullptr) slot_ = manage_(Op::Clone, slot_);
    }
    OnHandleOneMessage(OnHandleOneMessage&& other) noexcept
        : call_(std::exchange(other.call_, &drop)),
          manage_(std::exchange(other.manage_, nullptr)),
          slot_(std::exchange(other.slot_, nullptr)) {}
    OnHandleOneMessage& operator=(const OnHandleOneMessage& other) {
        if (this != &other) *this = OnHandleOneMessage(other);
        return *this;
    }
    // The handler replaced may be the one running (a handler that sets another): it is only
    // destroyed here, as a std::function's target is.
    OnHandleOneMessage& operator=(OnHandleOneMessage&& other) noexcept {
        if (this != &other) {
            OnHandleOneMessage old(std::move(*this));
            call_ = std::exchange(other.call_, &drop);
            manage_ = std::exchange(other.manage_, nullptr);
            slot_ = std::exchange(other.slot_, nullptr);
        }
        return *this;
    }
    ~OnHandleOneMessage() {
        if (manage_ != nullptr) manage_(Op::Destroy, slot_);
    }

    void operator()(const CNetRecvMsg& msg) const { call_(slot_, msg); }
    explicit operator bool() const { return call_ != &drop; }

private:
    enum class Op { Clone, Destroy };
    using Call = void (*)(void*, const CNetRecvMsg&);
    using Manage = void* (*)(Op, void*);

    template <class T>
    static constexpr bool kInPlace =
        sizeof(T) <= sizeof(void*) && alignof(T) <= alignof(void*) &&
        std::is_trivially_copyable_v<T>&& std::is_invocable_v<const T&, const CNetRecvMsg&>;

    static void drop(void*, const CNetRecvMsg&) {}
    template <class T>
    static void callInPlace(void* slot, const CNetRecvMsg& msg) {
        if constexpr (sizeof(T) == sizeof(void*)) {
            // Straight from the register the slot came in.
            std::bit_cast<T>(slot)(msg);
        } else {
            alignas(T) unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, &slot, sizeof(T));
            (*std::launder(reinterpret_cast<const T*>(bytes)))(msg);
        }
    }
    template <class T>
    static void callOnHeap(void* target, const CNetRecvMsg& msg) {
        (*static_cast<T*>(target))(msg);
    }
    template <class T>
    static void* manageOnHeap(Op op, void* target) {
        if (op == Op::Clone) return new T(*static_cast<const T*>(target));
        delete static_cast<T*>(target);
        return nullptr;
    }

    Call call_ = &drop;
    Manage manage_ = nullptr;  // null: nothing owned (empty, or kept in place)
    void* slot_ = nullptr;     // the callable itself, or where it lives
};

// Carries each decoded message to the message handler in one reused record.
class CNetRecvMsgBuilder {
public:
    CNetRecvMsgBuilder() = default;
    explicit CNetRecvMsgBuilder(OnHandleOneMessage handler) : handleDelegate(std::move(handler)) {}

    // No handler (an empty one) drops the messages.
    void HandleDelegate(OnHandleOneMessage handler) { handleDelegate = std::move(handler); }

    // Fills the record, calls the handler, then puts the record back as it was, also when the
    // handler throws: cleared (id 0, no body), or, when a handler of the reader's calls this,
    // that handler's own message. `dataType` is always 0 and unused.
    void HandleMessage(int32_t msgId, int32_t /*dataType*/, const MemoryStreamEx& body) {
        struct RestoreAfter {
            CNetRecvMsg& msg;
            const CNetRecvMsg saved;
            ~RestoreAfter() { msg = saved; }
        } restore{clientNetMsg, clientNetMsg};
        clientNetMsg.m_nMsgID = msgId;
        clientNetMsg.m_DataMsg = &body;
        handleDelegate(clientNetMsg);
    }

private:
    // The reader's road for a run of messages, whose bodies are all read from one stream: the
    // record takes the stream once (StartRun) and then only each message's id, and is cleared
    // once by the reader, after the run and before it logs a handler's failure (ClearMessage).
    friend class NetStreamReader;
    void StartRun(const MemoryStreamEx& body) { clientNetMsg.m_DataMsg = &body; }
    void HandleMessageInRun(int32_t msgId) {
        clientNetMsg.m_nMsgID = msgId;
        handleDelegate(clientNetMsg);
    }
    void ClearMessage() { clientNetMsg = CNetRecvMsg{}; }
    // The id of the message of the run being handled, also after its handler threw.
    int32_t messageInRun() const { return clientNetMsg.m_nMsgID; }

    CNetRecvMsg clientNetMsg;
    OnHandleOneMessage handleDelegate;
};

}  // namespace net
