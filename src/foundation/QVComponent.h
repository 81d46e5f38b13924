#pragma once

#include <string>

#include "foundation/Delegate.h"

namespace foundation {

class QVSimulationObject;

// Takes the sender; nothing in the system raises it.
using QVComponentChangedHandler = Delegate<void(QVSimulationObject*)>;

// Everything a simulation object can hold under a tag.
class QVComponent {
public:
    virtual ~QVComponent() = default;

    // The simulation object that holds the component, or none (also once it is destroyed).
    virtual QVSimulationObject* Parent() const = 0;
    // Set by the holder when the component is added.
    virtual void setParent(QVSimulationObject* parent) = 0;
    // Takes up its work (registers handlers, builds what it needs).
    virtual void ready() = 0;
    // Pauses its work.
    virtual void suspend() = 0;
    // Releases what it holds.
    virtual void destroy() = 0;
    // One step of per-frame work.
    virtual void tick() = 0;
    // True once the component's tick turned out to be the empty default of a class with no
    // per-frame work: the holder need not call it again.
    bool idleTick() const { return idleTick_; }
    virtual QVComponentChangedHandler ChangedHandler() const = 0;

    // The bare class name (without namespace or template arguments), the tag that
    // addComponentWithClassName uses. Classes may override it.
    virtual std::string className() const;

    // The component as a simulation object of its own, or none: what a holder asks of each
    // component it is given, without a cast.
    virtual QVSimulationObject* asSimulationObject() { return nullptr; }

protected:
    QVComponent() = default;
    // What a class's tick does is the class's own: the mark is never copied.
    QVComponent(const QVComponent&) {}
    QVComponent& operator=(const QVComponent&) { return *this; }

    // Called by the empty default tick (and only by it).
    void markIdleTick() { idleTick_ = true; }

private:
    bool idleTick_ = false;
};

// The bare name of a C++ type as the compiler names it: "ns::Outer<ns::A>" gives "Outer".
std::string bareClassName(const char* mangledName);

}  // namespace foundation
