#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "foundation/QVSimulationObject.h"

namespace foundation {

// Base of every component: a plain object that knows its owner, a simulation object of
// class TParent, and carries one slice of the owner's behaviour. Component classes provide
// their own ready (and suspend where they can be suspended).
template <class TParent>
class QVConcreteComponent : public QVComponent {
    static_assert(std::is_base_of_v<QVSimulationObject, TParent>,
                  "the owner of a component is a simulation object");

public:
    // The owner, none when unset or once its engine object is destroyed.
    TParent* ParentT() const { return parentT_.get(); }

    QVSimulationObject* Parent() const override { return ParentT(); }
    // None clears the owner; an object of another class is a programming error.
    void setParent(QVSimulationObject* parent) override {
        if (parent == nullptr) {
            parentT_.reset();
            return;
        }
        auto* owner = dynamic_cast<TParent*>(parent);
        if (owner == nullptr) {
            throw std::logic_error("component " + className() +
                                   ": parent of another class than its owner class");
        }
        parentT_ = owner;
    }

    void ready() override {
        engine::ScriptLog::info("class name:{}", className());
        throw std::logic_error("ready not implemented by " + className());
    }
    void suspend() override { throw std::logic_error("suspend not implemented by " + className()); }
    void destroy() override {}
    virtual void handleGameEvent(QVSimulationObject* sender, const QVEventPack<QVGameEvent>& pack) {
    }
    // Nothing to do each frame; the holder stops calling it after the first time. A class
    // with per-frame work overrides it and does not call this one.
    void tick() override { markIdleTick(); }
    QVComponentChangedHandler ChangedHandler() const override {
        throw std::logic_error("ChangedHandler not implemented by a component");
    }

    void addActionEventListener(int16_t eventId, QVSimulationObject::ActionHandler handler) {
        if (TParent* p = ParentT()) p->addActionEventListener(eventId, std::move(handler));
    }
    void removeActionEventListener(int16_t eventId) {
        if (TParent* p = ParentT()) p->removeActionEventListener(eventId);
    }
    // Registers this component's handleGameEvent.
    void addGameEventListener(GameEventId eventId) {
        if (TParent* p = ParentT()) p->addGameEventListener(eventId, ownGameEventHandler());
    }
    void addGameEventListener(GameEventId eventId, QVSimulationObject::GameHandler handler) {
        if (TParent* p = ParentT()) p->addGameEventListener(eventId, std::move(handler));
    }
    // Takes back the handleGameEvent registration (a handler built anew equals it).
    void removeGameEventListener(GameEventId eventId) {
        if (TParent* p = ParentT()) p->removeGameEventListener(eventId, ownGameEventHandler());
    }
    void removeGameEventListener(GameEventId eventId,
                                 const QVSimulationObject::GameHandler& handler) {
        if (TParent* p = ParentT()) p->removeGameEventListener(eventId, handler);
    }

protected:
    QVConcreteComponent() = default;

private:
    QVSimulationObject::GameHandler ownGameEventHandler() {
        return {this, &QVConcreteComponent::handleGameEvent};
    }

    engine::Ref<TParent> parentT_;
};

}  // namespace foundation
