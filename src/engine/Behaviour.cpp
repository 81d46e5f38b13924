#include "engine/Behaviour.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return object_->transform();
}

World& Behaviour::world() const {
    return object_->world();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) object_->world().refreshActive(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (object_ == nullptr) return {};
    World& w = object_->world();
    World::Busy busy(w);
    return w.routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    if (object_ != nullptr) object_->world().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    if (object_ != nullptr) object_->world().routines().stopAll(*this);
}

}  // namespace engine
