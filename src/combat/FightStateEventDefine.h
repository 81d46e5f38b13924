#pragma once

#include <any>
#include <cstdint>
#include <set>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"
#include "net/QVMessageFactory.h"

namespace combat {

// Asks an actor to change its fight state; nothing creates or handles it.
class Change_Fight_State : public foundation::QVActionEvent {
public:
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
    int32_t state = 0;
    std::any arg;
};

// Adds a composite state (stun, silence, slow...) to the actor it is requested on.
class Add_Composit_State : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Fight_State_Begin + 2;
    Add_Composit_State() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
    int32_t state = 0;
    std::any arg;
};

// Removes a composite state from the actor it is requested on.
class Remove_Composit_State : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Fight_State_Begin + 3;
    Remove_Composit_State() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
    int32_t state = 0;
    std::any arg;
};

// The server's whole set of composite states of an actor.
class Update_Composit_State_List : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Fight_State_Begin + 4;
    Update_Composit_State_List() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
    std::set<int32_t> list;
};

// The fight-state module's action ids and their registration.
struct FightStateEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t Change_Fight_State = E::Fight_State_Begin + 1;
    static constexpr int16_t Add_Composit_State = E::Fight_State_Begin + 2;
    static constexpr int16_t Remove_Composit_State = E::Fight_State_Begin + 3;
    static constexpr int16_t Update_Composit_State_List = E::Fight_State_Begin + 4;

    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<combat::Change_Fight_State>(Change_Fight_State);
        F::addMessage<combat::Add_Composit_State>(Add_Composit_State);
        F::addMessage<combat::Remove_Composit_State>(Remove_Composit_State);
        F::addMessage<combat::Update_Composit_State_List>(Update_Composit_State_List);
    }
};

}  // namespace combat
