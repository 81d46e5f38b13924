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
    virtual QVComponentChangedHandler ChangedHandler() const = 0;

    // The bare class name (without namespace or template arguments), the tag that
    // addComponentWithClassName uses. Classes may override it.
    virtual std::string className() const;

protected:
    QVComponent() = default;
    QVComponent(const QVComponent&) = default;
    QVComponent& operator=(const QVComponent&) = default;
};

// The bare name of a C++ type as the compiler names it: "ns::Outer<ns::A>" gives "Outer".
std::string bareClassName(const char* mangledName);

}  // namespace foundation
