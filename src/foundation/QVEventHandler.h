#pragma once

#include "foundation/Delegate.h"
#include "foundation/QVEventPack.h"

namespace foundation {

class QVSimulationObject;

// The handler of an event: the sender (may be none) and the pack holding the event.
template <class T>
using QVEventHandler = Delegate<void(QVSimulationObject*, const QVEventPack<T>&)>;

}  // namespace foundation
