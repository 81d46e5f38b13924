/*
 * Carries out the operations on a hierarchy object that are not inline. Creation, lookup by name
 * or tag, reparenting, attachment and destruction are handed to a World: the static lookups and
 * create use the current runtime's, the rest the object's own. Activation is worked out here, by
 * storing the combined flag down the subtree before the world refreshes it.
 */
#include "engine/Object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {

namespace {
// Main thread only, like every object operation.
std::int32_t nextInstanceId = 0;
}  // namespace

// The counter is raised before use, so the first object gets 1.
Object::Object(World& world, std::string&& name)
    : world_(&world), instanceId_(++nextInstanceId), name_(std::move(name)) {}

Object::~Object() = default;

Object& Object::create(std::string name, Object* parent) {
    return Runtime::current().world().createObject(std::move(name), parent);
}

Object* Object::find(std::string_view nameOrPath) {
    return Runtime::current().world().find(nameOrPath);
}

Object* Object::findWithTag(std::string_view tag) {
    return Runtime::current().world().findWithTag(tag);
}

std::vector<Object*> Object::findAllWithTag(std::string_view tag) {
    return Runtime::current().world().findAllWithTag(tag);
}

void Object::destroy(Object* object) {
    if (object != nullptr) object->world_->destroy(object);
}

void Object::destroyImmediate(Object* object) {
    if (object != nullptr) object->world_->destroyImmediate(object);
}

Object& Object::instantiate(const Object& original, Object* parent) {
    return original.world_->instantiate(original, parent);
}

void Object::changeLayer(int layer) {
    const int from = layer_;
    // Stored before the call, so the physics scene finds the new layer on the object and gets the
    // old one as an argument.
    layer_ = layer;
    PhysicsScene::layerChanged(*this, from);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Busy busy(*world_);
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
    // and the call below returns early.
    updateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void Object::updateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on the ancestors only through this flag, so if it stays the same, theirs
    // do too.
    if (now == activeInHierarchy_) return;
    // Flags of the whole subtree first, then the callbacks, so that each callback sees the
    // final state.
    struct Walk {
        static void flags(Object& o, bool parentOn) {
            o.activeInHierarchy_ = parentOn && o.activeSelf_;
            for (Object* c : o.children_) flags(*c, o.activeInHierarchy_);
        }
    };
    Walk::flags(*this, parentActive);
    world_->refreshActiveTree(*this);
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (!alive()) throw std::logic_error("Object::setParent: the object is destroyed");
    world_->reparent(*this, parent, keepWorld);
}

std::size_t Object::siblingIndex() const {
    const std::vector<Object*>& level = parent_ != nullptr ? parent_->children_ : world_->roots();
    auto it = std::find(level.begin(), level.end(), this);
    return static_cast<std::size_t>(it - level.begin());
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o;
}

// Recurses one segment at a time and backtracks: for "a/b" with two children named "a", the second
// is tried when the first has no "b". An empty path, or one of slashes alone, gives this object,
// so "a/" and "a//" both give "a".
Object* Object::findChild(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return const_cast<Object*>(this);
    const std::size_t cut = path.find('/');
    const std::string_view first = path.substr(0, cut);
    const std::string_view rest =
        cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    for (Object* c : children_) {
        if (!c->alive() || c->name_ != first) continue;
        if (rest.empty()) return c;
        if (Object* f = c->findChild(rest)) return f;
    }
    return nullptr;
}

void Object::attach(std::unique_ptr<Behaviour> behaviour) {
    world_->attach(*this, std::move(behaviour));
}

void Object::removeBehaviour(Behaviour& behaviour) {
    if (behaviour.object_ != this)
        throw std::logic_error("Object::removeBehaviour: not attached here");
    world_->destroy(&behaviour);
}

}  // namespace engine
