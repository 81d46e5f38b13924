#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SmallVector.h"
#include "engine/Transform.h"

namespace engine {

class World;

// An engine object: a named node of the world's hierarchy with a transform and behaviours.
// The world owns it; everyone else keeps a Ref<Object> (or a plain pointer for the length of
// a call). Create with World::createObject or Object::create (in the current runtime's world),
// end with World::destroy / destroyImmediate or Object::destroy.
class Object : public Tracked {
public:
    // A new root object (or a child of `parent`) in the current runtime's world.
    static Object& create(std::string name = {}, Object* parent = nullptr);
    // World::find in the current runtime's world: a name, or a path "a/b/c" from a root.
    static Object* find(std::string_view nameOrPath);
    static Object* findWithTag(std::string_view tag);
    static std::vector<Object*> findAllWithTag(std::string_view tag);
    // World::destroy / destroyImmediate of the world that owns `object`; null is ignored.
    static void destroy(Object* object);
    static void destroyImmediate(Object* object);
    static Object& instantiate(const Object& original, Object* parent = nullptr);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Ref<Object> ref() { return Ref<Object>(this); }
    // A number no other object of the process has had, given at creation (copies get their
    // own). Code that keys things by object in text uses it.
    std::int32_t instanceId() const { return instanceId_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer != layer_) changeLayer(layer);
    }

    // Own flag, and the flag combined along the parent chain.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // The object survives World::changeScene (only roots are looked at).
    bool survivesSceneChange() const { return survivesSceneChange_; }
    void setSurvivesSceneChange(bool survive) { survivesSceneChange_ = survive; }

    // True from the moment its destruction has been requested (it may still be alive until
    // the running frame phase ends).
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    // Moves the object under `parent` (null: to the roots), as the last child. With
    // keepWorld the world placement stays, else the local values stay. Making an object its
    // own ancestor is a programming error (std::logic_error).
    void setParent(Object* parent, bool keepWorld = true);
    const std::vector<Object*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Makes room for `count` children in all, for a builder that knows how many it adds: the
    // list then grows once instead of doubling child by child.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    std::size_t siblingIndex() const;
    Object* root();
    // The descendant at a path of child names below this object ("a/b/c"); the first child
    // of a name is taken at each step. Empty segments are skipped; nullptr when missing.
    Object* findChild(std::string_view path) const;

    // Attaches a new behaviour of type T built from args; its onCreated (and onEnabled when
    // active) run before this returns.
    template <class T, class... A>
    T& addBehaviour(A&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "T must derive from engine::Behaviour");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& b = *owned;
        static_cast<Behaviour&>(b).calls_ = Behaviour::frameCallsOf<T>();
        attach(std::move(owned));
        return b;
    }
    // The first attached behaviour of type T (or derived), nullptr when none.
    template <class T>
    T* getBehaviour() const {
        for (const auto& b : behaviours_)
            if (!b->destroying_)
                if (T* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getBehaviours() const {
        std::vector<T*> out;
        eachBehaviour<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls f with each attached behaviour of type T (or derived) in the order
    // getBehaviours lists them, without making the list.
    template <class T, class F>
    void eachBehaviour(F&& f) const {
        for (const auto& b : behaviours_)
            if (!b->destroying_)
                if (T* t = dynamic_cast<T*>(b.get())) f(*t);
    }
    // The first behaviour of type T in this object or its descendants (depth first).
    template <class T>
    T* getBehaviourInChildren() const {
        if (T* t = getBehaviour<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->template getBehaviourInChildren<T>()) return t;
        return nullptr;
    }
    // Every behaviour of type T in this object and its descendants, depth first; objects
    // inactive in the hierarchy only with includeInactive.
    template <class T>
    std::vector<T*> getBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(includeInactive, out);
        return out;
    }
    // The first behaviour of type T in this object or its ancestors, nearest first.
    template <class T>
    T* getBehaviourInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->template getBehaviour<T>()) return t;
        return nullptr;
    }
    template <class T, class... A>
    T& getOrAddBehaviour(A&&... args) {
        if (T* t = getBehaviour<T>()) return *t;
        return addBehaviour<T>(std::forward<A>(args)...);
    }
    std::size_t behaviourCount() const { return behaviours_.size(); }
    Behaviour* behaviour(std::size_t index) const {
        return index < behaviours_.size() ? behaviours_[index].get() : nullptr;
    }
    // Destroys one behaviour (deferred like objects while a frame phase runs).
    void removeBehaviour(Behaviour& behaviour);

private:
    friend class World;
    friend class Behaviour;
    Object(World& world, std::string&& name);
    void attach(std::unique_ptr<Behaviour> behaviour);
    void updateActiveInHierarchy(bool parentActive);
    // Physics queries by layer hear of the change.
    void changeLayer(int layer);
    template <class T>
    void collectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy_) return;
        eachBehaviour<T>([&out](T& t) { out.push_back(&t); });
        for (const Object* c : children_)
            if (!c->destroying_) c->template collectInChildren<T>(includeInactive, out);
    }

    // What the frame reads of nearly every object it visits (whether it is active, its
    // world, and through the transform the parent, the position and the rotation) comes
    // first, in a run of 56 bytes that often shares one cache line; it lay over three before.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    World* world_;
    Object* parent_ = nullptr;
    Transform transform_{*this};
    std::int32_t instanceId_;
    int layer_ = 0;
    bool survivesSceneChange_ = false;
    std::string name_;
    std::string tag_;
    std::vector<Object*> children_;
    // Most objects hold one or two behaviours: those lie in the object itself.
    SmallVector<std::unique_ptr<Behaviour>, 2> behaviours_;
    std::size_t ownerIndex_ = 0;  // place in the world's owning list
};

}  // namespace engine
