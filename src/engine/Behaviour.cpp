#include "engine/Behaviour.h"

#include <cstddef>

#include "engine/BlockPool.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

void* Behaviour::operator new(std::size_t size) {
    return detail::poolAllocate(size);
}

void* Behaviour::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Behaviour::operator delete(void* block, std::size_t size) noexcept {
    detail::poolRelease(block, size);
}

void Behaviour::operator delete(void* block, std::size_t size,
                                std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
}

Behaviour::~Behaviour() = default;

void Behaviour::onUpdate() {}
void Behaviour::onLateUpdate() {}
void Behaviour::onGui() {}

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
