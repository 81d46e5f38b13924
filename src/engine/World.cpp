/*
 * Runs a frame as a fixed row of phases over flat lists of behaviours and keeps the object tree
 * those behaviours hang on. Two counters shape the code: phase_ decides whether destroy() acts at
 * once or queues, and busy_ holds back the release of memory. A dying thing passes from the
 * pending lists through destroyNow(), which runs its callbacks and moves it to the dead lists, and
 * flush() frees it when busy_ falls to 0. Callbacks can re-enter nearly all of this, so loops go
 * by index, ended behaviours leave null slots, and compact() closes those slots between phases.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/SmallVector.h"

namespace engine {
namespace {

// The first id is 1, which leaves 0 free to mark a removed hook. The counter is shared by all
// worlds and all hook lists, so an id fits at most one hook.
HookId nextHookId() {
    static HookId next = 0;
    return ++next;
}

// Engine callbacks never let an exception through: it is logged and the caller goes on.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::exception(fmt::format("exception in {}", what));
    }
}

// The objects of a tree, object first, then its children in order, depth first. An actor's
// tree fits in the list's own room, so destroying one allocates nothing for it.
using TreeList = SmallVector<Object*, 32>;

// The order is the parent, then the whole subtree of each child: a with children b and c, and d
// under b, gives a, b, d, c. destroyNow() and instantiate() take their callback order from it.
template <class List>
void collectTree(Object& o, List& out) {
    out.push_back(&o);
    for (Object* c : o.children()) collectTree(*c, out);
}

// Tells whether the rest of a path leads anywhere below o, so that findByPath() can move on to
// another root of the same name. A rest with nothing but slashes counts as o itself.
bool matchPath(const Object& o, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return true;
    return o.findChild(path) != nullptr;
}

}  // namespace

World::World(Time& time) : routines_(time), time_(time) {}

// Done here and not left to the members' destructors, so that the last callbacks still find a
// whole world to call into.
World::~World() {
    destroyAll();
}

void World::destroyAll() {
    Busy busy(*this);
    // Requests still queued are dropped because their targets go below in any case.
    pendingObjects_.clear();
    pendingBehaviours_.clear();
    // Roots made by the callbacks of dying objects go too.
    for (;;) {
        Object* next = nullptr;
        // The search starts over after each root, since destroyNow() and its callbacks change
        // roots_. A root already marked destroying_ must be passed over: when a callback of a
        // dying root calls this, that root is still listed, destroyNow() would return at once, and
        // the loop would never end.
        for (Object* r : roots_) {
            if (!r->destroying_) {
                next = r;
                break;
            }
        }
        if (next == nullptr) break;
        destroyNow(*next);
    }
}

// ---------------------------------------------------------------- objects

Object& World::createObject(std::string name, Object* parent) {
    if (parent != nullptr && (!parent->alive() || &parent->world() != this))
        throw std::logic_error(
            "World::createObject: the parent is not a live object of this world");
    std::unique_ptr<Object> owned(new Object(*this, std::move(name)));
    Object& o = *owned;
    // The object's place in objects_ lets destroyNow() take it out without a search. It has to be
    // kept right whenever an object moves within that vector.
    o.ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent != nullptr) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // A child made under an inactive parent starts out inactive in the hierarchy. No callback
        // runs here, as the new object has no behaviours yet.
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

void World::destroy(Object* object) {
    // destroyRequested_ turns a second request away, so an object is queued at most once.
    if (object == nullptr || !object->alive() || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    if (inFrame()) {
        // A Ref and not a pointer is queued, because destroyImmediate() may take the object before
        // the phase ends. The Ref then reads null and processPending() passes over it.
        pendingObjects_.push_back(object->ref());
    } else {
        destroyNow(*object);
    }
}

void World::destroyImmediate(Object* object) {
    // destroyRequested_ is not tested here, so an object already waiting in the queue can still be
    // destroyed at once.
    if (object == nullptr || !object->alive()) return;
    object->destroyRequested_ = true;
    destroyNow(*object);
}

void World::destroy(Behaviour* behaviour) {
    if (behaviour == nullptr || !behaviour->alive() || behaviour->destroying_) return;
    if (inFrame()) {
        // The same behaviour may be queued twice in a phase. The first entry ends it, and the
        // second then reads null.
        pendingBehaviours_.push_back(behaviour->ref());
    } else {
        destroyNow(*behaviour);
    }
}

void World::destroyImmediate(Behaviour* behaviour) {
    if (behaviour == nullptr || !behaviour->alive()) return;
    destroyNow(*behaviour);
}

// Runs the last callbacks of a behaviour and takes it out of the lists, but leaves its memory and
// its place in the object to the caller. destroying_ is set first so that a callback asking for
// the same destruction finds nothing to do. invalidate() comes last, so Refs to the behaviour
// still resolve inside onDisabled and onDestroyed.
void World::endBehaviour(Behaviour& b) {
    if (b.destroying_) return;
    b.destroying_ = true;
    routines_.stopAll(b);
    if (b.isActiveAndEnabled()) {
        // The flag drops before the call, so the behaviour already reads as inactive within
        // onDisabled.
        setActiveFlag(b, false);
        guarded("onDisabled", [&] { b.onDisabled(); });
    }
    // A copy that instantiate() has built but not yet announced has had no onCreated, and so gets
    // no onDestroyed.
    if (b.created_) guarded("onDestroyed", [&] { b.onDestroyed(); });
    if (b.listIndex_ < updateList_.size() && updateList_[b.listIndex_].behaviour == &b) {
        Entry& e = updateList_[b.listIndex_];
        // Slots are cleared, not erased: a phase loop further up the stack may be walking these
        // lists by index. Zeroed run flags make the update loop skip the slot without looking at
        // the pointer.
        e.behaviour = nullptr;
        ++updateGaps_;
        if (e.update != kNotListed) {
            updaters_[e.update] = nullptr;
            updaterRun_[e.update] = 0;
        }
        if (e.lateUpdate != kNotListed) lateUpdaters_[e.lateUpdate] = nullptr;
        if (e.gui != kNotListed) guiPassers_[e.gui] = nullptr;
        listDirty_ = true;
    }
    b.invalidate();
}

void World::destroyNow(Object& object) {
    // A callback of a dying object may ask for the same object, or one below it, again; this ends
    // that call.
    if (object.destroying_ || !object.alive()) return;
    Busy busy(*this);
    TreeList dying;
    TreeList tree;
    // Callbacks may add children or behaviours to the dying objects; go round until a pass
    // finds nothing new.
    for (bool changed = true; changed;) {
        changed = false;
        tree.clear();
        collectTree(object, tree);
        for (Object* o : tree) {
            if (o->destroying_) continue;
            o->destroying_ = true;
            o->destroyRequested_ = true;
            dying.push_back(o);
            changed = true;
        }
        // The walk covers objects from earlier passes too, since a callback may have added a
        // behaviour to one already handled. If a callback removes an earlier behaviour of the same
        // object, the list shifts and j skips one; changed is set by then, so the next pass picks
        // it up.
        for (std::size_t i = 0; i < dying.size(); ++i) {
            Object* o = dying[i];
            for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
                Behaviour& b = *o->behaviours_[j];
                if (b.destroying_) continue;
                endBehaviour(b);
                changed = true;
            }
        }
    }
    // Only the top object leaves its parent. Those below keep their links to each other, as the
    // whole tree goes together.
    detach(object);
    for (Object* o : dying) {
        o->invalidate();
        const std::size_t idx = o->ownerIndex_;
        std::unique_ptr<Object> owned = std::move(objects_[idx]);
        // The last object fills the hole and learns its new index. With five objects and idx 1,
        // the one at 4 moves to 1 and the vector shrinks to four. When idx is already the last
        // place there is nothing to move.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->ownerIndex_ = idx;
        }
        objects_.pop_back();
        // Ownership passes to the dead list, so pointers held by callers up the stack stay
        // readable until flush().
        deadObjects_.push_back(std::move(owned));
    }
}

void World::destroyNow(Behaviour& behaviour) {
    if (behaviour.destroying_ || !behaviour.alive()) return;
    Busy busy(*this);
    endBehaviour(behaviour);
    Object& o = *behaviour.object_;
    auto it = std::find_if(o.behaviours_.begin(), o.behaviours_.end(),
                           [&](const auto& p) { return p.get() == &behaviour; });
    if (it != o.behaviours_.end()) {
        // The pointer is moved out before the erase, which would otherwise delete a behaviour
        // whose callback may still be on the stack.
        deadBehaviours_.push_back(std::move(*it));
        o.behaviours_.erase(it);
    }
}

// Unlinks the object from its parent or from roots_, and erases in place so that the siblings keep
// their order, which searches and callbacks follow. The object belongs to neither list afterwards:
// reparent() must link it again, while destroyNow() goes on to retire it.
void World::detach(Object& object) {
    if (object.parent_ != nullptr) {
        // Runs while parent_ still names the old parent. Its counterpart joinParent() is called in
        // reparent() once the new one is set.
        object.transform_.leaveParent();
        auto& siblings = object.parent_->children_;
        auto it = std::find(siblings.begin(), siblings.end(), &object);
        if (it != siblings.end()) siblings.erase(it);
        object.parent_ = nullptr;
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    }
}

void World::reparent(Object& object, Object* parent, bool keepWorld) {
    if (parent == object.parent_) return;
    if (object.destroying_)
        throw std::logic_error("Object::setParent: the object is being destroyed");
    if (parent != nullptr) {
        if (!parent->alive() || &parent->world() != this)
            throw std::logic_error(
                "Object::setParent: the parent is not a live object of this world");
        // Walks up from the new parent. Starting at the parent itself also catches an object set
        // under itself. Without this the tree could hold a ring, and the recursive walks would not
        // end.
        for (Object* p = parent; p != nullptr; p = p->parent_)
            if (p == &object)
                throw std::logic_error("Object::setParent: an object cannot be its own ancestor");
    }
    Transform& t = object.transform_;
    // Read before detach(), while the world values still come from the old parent.
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    detach(object);
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    t.joinParent();
    if (keepWorld) {
        t.setPosition(pos);
        t.setRotation(rot);
        const glm::vec3 ps = parent != nullptr ? parent->transform_.lossyScale() : glm::vec3(1);
        glm::vec3 local = scale;
        // Divides the parent's scale out axis by axis: a world scale of 6 under a parent scale of
        // 2 gives a local 3. On an axis where the parent's scale is 0 the division is skipped and
        // the 6 is taken as it is.
        for (int i = 0; i < 3; ++i) local[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
        t.setLocalScale(local);
    }
    Busy busy(*this);
    // A root has no ancestor that could switch it off, hence true for a null parent.
    object.updateActiveInHierarchy(parent == nullptr || parent->activeInHierarchy_);
}

// The behaviour is linked and listed before onCreated, so the callback can already reach its
// object. If onCreated throws, the exception is logged and the behaviour stays attached. If it
// destroys the behaviour, Busy keeps b in memory and refreshActive() sees destroying_ and does not
// enable it.
void World::attach(Object& object, std::unique_ptr<Behaviour> behaviour) {
    if (!object.alive()) throw std::logic_error("Object::addBehaviour: the object is destroyed");
    Busy busy(*this);
    Behaviour& b = *behaviour;
    b.object_ = &object;
    object.behaviours_.push_back(std::move(behaviour));
    enlist(b);
    b.created_ = true;
    guarded("onCreated", [&] { b.onCreated(); });
    refreshActive(b);
}

// Appends only. The phase loops fix their end before they start, so a behaviour added during a
// phase is first reached in a later walk.
void World::enlist(Behaviour& b) {
    auto at = [](std::vector<Behaviour*>& list, Behaviour& x) {
        list.push_back(&x);
        return static_cast<std::uint32_t>(list.size() - 1);
    };
    const std::uint8_t calls = b.calls_;
    if (calls & Behaviour::kCallUpdate) b.run_ |= Behaviour::kUpdates;
    // Every behaviour is started in the update phase, so each is listed there until then.
    const std::uint32_t update = at(updaters_, b);
    // Must follow the change to run_ above, as this is a copy of it. updaters_ and updaterRun_
    // have to stay equally long, with the same index meaning the same behaviour.
    updaterRun_.push_back(b.run_);
    const std::uint32_t late =
        (calls & Behaviour::kCallLateUpdate) ? at(lateUpdaters_, b) : kNotListed;
    const std::uint32_t gui = (calls & Behaviour::kCallGui) ? at(guiPassers_, b) : kNotListed;
    b.listIndex_ = static_cast<std::uint32_t>(updateList_.size());
    // Made as a whole from the values at hand: an entry made aside field by field and copied
    // in stalls on the copy's read.
    updateList_.push_back(Entry{&b, update, late, gui});
}

void World::setActiveFlag(Behaviour& b, bool active) {
    b.setActiveFlag(active);
    // The flags beside the list are what the update loop trusts, so they must follow run_. There
    // may be no slot to write to: compact() takes a started behaviour without an update off the
    // list and marks its place kNotListed.
    if (b.listIndex_ < updateList_.size() && updateList_[b.listIndex_].behaviour == &b)
        if (const std::uint32_t at = updateList_[b.listIndex_].update; at != kNotListed)
            updaterRun_[at] = b.run_;
}

// Brings the active flag in line with the four conditions and calls back only on a change, so
// repeated calls do nothing. The flag is set before the callback; a nested call from inside it
// then compares against the new state.
void World::refreshActive(Behaviour& b) {
    const bool want = b.created_ && !b.destroying_ && b.enabled_ && b.object_->activeInHierarchy_;
    if (want == b.isActiveAndEnabled()) return;
    setActiveFlag(b, want);
    if (want) {
        guarded("onEnabled", [&] { b.onEnabled(); });
    } else {
        guarded("onDisabled", [&] { b.onDisabled(); });
    }
}

void World::refreshActiveTree(Object& o) {
    // The sizes are read again each round because onEnabled or onDisabled may add behaviours or
    // children.
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) refreshActive(*o.behaviours_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) refreshActiveTree(*o.children_[i]);
}

// Works in stages: record the shape, clone the behaviours, build the objects, remap references,
// then run the callbacks. Everything that may stop the copy for want of a clone hook happens
// before the first object is made, and the clones gathered so far are freed by their unique_ptrs.
Object& World::instantiate(const Object& original, Object* parent) {
    if (!original.alive()) throw std::logic_error("World::instantiate: the original is destroyed");
    if (parent != nullptr && (!parent->alive() || &parent->world() != this))
        throw std::logic_error("World::instantiate: the parent is not a live object of this world");
    // The shape of the original first (the copy may land inside it), then every clone, so
    // that a behaviour without a clone hook stops the copy before anything is built.
    struct Node {
        const Object* original;
        std::size_t parent;  // index of the parent node; the root has none
    };
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The vector doubles as the queue of a breadth-first walk. For a with children b and c, and d
    // under b, it holds a, b, c, d with parents none, 0, 0, 1. A parent comes before its children,
    // so copies[parent] is already filled when a child is built.
    std::vector<Node> nodes{{&original, kNone}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const Object* c : nodes[i].original->children_)
            if (!c->destroying_) nodes.push_back({c, i});
    }
    std::vector<std::vector<std::unique_ptr<Behaviour>>> clones(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& b : nodes[i].original->behaviours_) {
            // Skipped here and again when the map is filled; the two must agree or originals would
            // be paired with the wrong copies.
            if (b->destroying_) continue;
            std::unique_ptr<Behaviour> c = b->clone();
            if (!c)
                throw std::logic_error("World::instantiate: a behaviour of \"" +
                                       nodes[i].original->name_ + "\" has no clone hook");
            clones[i].push_back(std::move(c));
        }
    }

    Busy busy(*this);
    std::vector<Object*> copies(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Object& o = *nodes[i].original;
        Object* under = nodes[i].parent == kNone ? parent : copies[nodes[i].parent];
        Object& copy = createObject(o.name_, under);
        copies[i] = &copy;
        copy.tag_ = o.tag_;
        copy.layer_ = o.layer_;
        copy.activeSelf_ = o.activeSelf_;
        // Replaces what createObject() took from the parent, since the original's own flag may be
        // off.
        copy.activeInHierarchy_ = o.activeSelf_ && (under == nullptr || under->activeInHierarchy_);
        copy.transform_.setLocalPosition(o.transform_.localPosition());
        copy.transform_.setLocalRotation(o.transform_.localRotation());
        copy.transform_.setLocalScale(o.transform_.localScale());
        for (auto& nb : clones[i]) {
            Behaviour& b = *nb;
            // Linked by hand and not through attach(), which would run onCreated while the rest of
            // the tree is still unbuilt. Until created_ is set, refreshActive() keeps the copy
            // inactive.
            b.object_ = &copy;
            copy.behaviours_.push_back(std::move(nb));
            enlist(b);
        }
    }
    // References inside the copied tree follow it to the copies.
    CloneMap map;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        map.copies_.emplace(nodes[i].original, copies[i]);
        const auto& from = nodes[i].original->behaviours_;
        const auto& to = copies[i]->behaviours_;
        // j walks the originals and k the copies. With originals x, y, z and x being destroyed
        // there are two copies: y pairs with copy 0 and z with copy 1.
        for (std::size_t j = 0, k = 0; j < from.size() && k < to.size(); ++j) {
            if (from[j]->destroying_) continue;
            map.copies_.emplace(from[j].get(), to[k++].get());
        }
    }
    // Remapping comes before the first onCreated, so callbacks see references that already point
    // into the new tree.
    for (Object* copy : copies)
        for (const auto& b : copy->behaviours_) guarded("remapClone", [&] { b->remapClone(map); });
    // Nodes were made breadth first; the callbacks go depth first, as the hierarchy reads.
    std::vector<Object*> order;
    // Taken before the callbacks run, so objects they add are not in it. Copies they destroy are,
    // and stay readable while Busy is held.
    collectTree(*copies[0], order);
    for (Object* o : order) {
        for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
            Behaviour& b = *o->behaviours_[j];
            // An earlier callback may have ended this behaviour, or attached a new one to the
            // copy; attach() has already called onCreated for the latter.
            if (!b.alive() || b.destroying_ || b.created_) continue;
            b.created_ = true;
            guarded("onCreated", [&] { b.onCreated(); });
            refreshActive(b);
        }
    }
    return *copies[0];
}

std::size_t World::behaviourCount() const {
    std::size_t n = 0;
    // Ended behaviours can stay as null entries for some time, so the size of the list alone would
    // count too many.
    for (const Entry& e : updateList_)
        if (e.behaviour != nullptr) ++n;
    return n;
}

// ---------------------------------------------------------------- finding

namespace {

// An object is tested before its descendants, and the subtree of an earlier sibling before a later
// sibling, so a deep match under the first root wins over the second root itself.
Object* findByName(const std::vector<Object*>& level, std::string_view name) {
    for (Object* o : level) {
        if (!o->alive()) continue;
        if (o->name() == name) return o;
        if (Object* f = findByName(o->children(), name)) return f;
    }
    return nullptr;
}

// With all false the search ends at the first match, which it recognises by out no longer being
// empty; the caller must therefore pass an empty vector. With all true it also goes on below a
// match.
void findTagged(const std::vector<Object*>& level, std::string_view tag, bool all,
                std::vector<Object*>& out) {
    for (Object* o : level) {
        if (!o->alive()) continue;
        if (o->tag() == tag) {
            out.push_back(o);
            if (!all) return;
        }
        findTagged(o->children(), tag, all, out);
        if (!all && !out.empty()) return;
    }
}

}  // namespace

Object* World::find(std::string_view nameOrPath) const {
    // One slash anywhere makes the text a path, so a root whose own name contains a slash is not
    // found this way.
    if (nameOrPath.find('/') != std::string_view::npos) return findByPath(nameOrPath);
    return findByName(roots_, nameOrPath);
}

Object* World::findByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const std::size_t cut = path.find('/');
    // "/a/b/c" gives first "a" and rest "b/c". Without a slash cut is npos and substr takes the
    // whole text. "a/" leaves an empty rest and finds the root a itself.
    const std::string_view first = path.substr(0, cut);
    const std::string_view rest =
        cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    for (Object* r : roots_) {
        if (!r->alive() || r->name() != first) continue;
        if (rest.empty()) return r;
        // Roots may share a name: the first whose subtree holds the rest is used, not simply the
        // first with the name.
        if (!matchPath(*r, rest)) continue;
        return r->findChild(rest);
    }
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    if (tag.empty()) return nullptr;
    std::vector<Object*> out;
    findTagged(roots_, tag, false, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    if (!tag.empty()) findTagged(roots_, tag, true, out);
    return out;
}

// ---------------------------------------------------------------- scenes

void World::changeScene(std::string name) {
    // The name changes at once even during a phase, while the old roots live on until that phase
    // ends. Callbacks of the dying roots read the new name.
    sceneName_ = std::move(name);
    Busy busy(*this);
    // A copy, because outside a frame destroy() edits roots_ straight away. Busy keeps a root in
    // memory when a callback of an earlier one has destroyed it, so alive() can still be asked.
    // Roots made by those callbacks are not in the copy and stay.
    const std::vector<Object*> roots = roots_;
    for (Object* r : roots)
        if (r->alive() && !r->survivesSceneChange_) destroy(r);
}

// ---------------------------------------------------------------- frame

void World::beginPhase(FramePhase p) {
    phase_ = p;
    ++busy_;
}

void World::endPhase() {
    // The order matters. With the phase cleared, a destroy() from the callbacks below acts at
    // once, and compact() is allowed to run. busy_ is still held during processPending(), so what
    // dies there is not freed under its own callbacks. compact() is called separately because an
    // outer Busy may keep flush() from running.
    phase_ = FramePhase::None;
    processPending();
    --busy_;
    compact();
    if (busy_ == 0) flush();
}

void World::processPending() {
    // Destruction asked for during the phase; callbacks run now may ask for more.
    while (!pendingObjects_.empty() || !pendingBehaviours_.empty()) {
        std::vector<Ref<Object>> objects;
        // The swap empties the queue, so a new request waits for the next round and does not grow
        // the vector being walked. When an object and one of its behaviours are both queued, the
        // object goes first and the behaviour's Ref then reads null.
        objects.swap(pendingObjects_);
        for (const Ref<Object>& r : objects)
            if (Object* o = r.get()) destroyNow(*o);
        std::vector<Ref<Behaviour>> behaviours;
        behaviours.swap(pendingBehaviours_);
        for (const Ref<Behaviour>& r : behaviours)
            if (Behaviour* b = r.get()) destroyNow(*b);
    }
}

void World::compact() {
    // The loops hold indices into these lists, so nothing may move while one runs. iterating_
    // covers the notify calls, which can walk updateList_ outside a frame.
    if (!listDirty_ || iterating_ != 0 || inFrame()) return;
    // Closing a gap writes the new place into every behaviour after it, and those lie apart
    // in memory: the list of every behaviour closes its gaps once they are a quarter of it,
    // and a phase list moves only what comes after its first gap. Only the flags beside the
    // update list are read to tell which of its behaviours stay.
    if (updateGaps_ * 4 >= updateList_.size()) {
        // With 100 entries, 24 gaps are left alone and 25 set this off. A behaviour that moves
        // must have its listIndex_ rewritten along with the entry, since the other methods reach
        // the entry through it.
        std::size_t w = 0;
        for (std::size_t r = 0; r < updateList_.size(); ++r) {
            const Entry e = updateList_[r];
            if (e.behaviour == nullptr) continue;
            if (w != r) {
                e.behaviour->listIndex_ = static_cast<std::uint32_t>(w);
                updateList_[w] = e;
            }
            ++w;
        }
        updateList_.resize(w);
        updateGaps_ = 0;
    }
    // The phase lists keep their order; a started behaviour without an update leaves the
    // update list.
    auto squeeze = [this](std::vector<Behaviour*>& list, std::uint32_t Entry::*place,
                          std::uint8_t* flags) {
        // Keeps each entry's place in step with the slot. For A, null, C, D, A stays, C moves to 1
        // and D to 2, their entries are updated, and the list ends at length 3.
        std::size_t n = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            if (b == nullptr) continue;
            if (flags != nullptr && (flags[i] & Behaviour::kStarted) != 0 &&
                (flags[i] & Behaviour::kUpdates) == 0) {
                // Tells setActiveFlag() and endBehaviour() that there is no slot left; a stale
                // index would make them write into another behaviour's.
                updateList_[b->listIndex_].*place = kNotListed;
                continue;
            }
            if (n != i) {
                updateList_[b->listIndex_].*place = static_cast<std::uint32_t>(n);
                list[n] = b;
                if (flags != nullptr) flags[n] = flags[i];
            }
            ++n;
        }
        list.resize(n);
    };
    squeeze(updaters_, &Entry::update, updaterRun_.data());
    // squeeze() moved the flags but shortened only the pointer list, so the two are made equally
    // long again.
    updaterRun_.resize(updaters_.size());
    squeeze(lateUpdaters_, &Entry::lateUpdate, nullptr);
    squeeze(guiPassers_, &Entry::gui, nullptr);
    // Gaps still left in updateList_ do not keep the flag up; they are weighed again the next time
    // it is set.
    listDirty_ = false;
}

void World::flush() {
    compact();
    // Destructors of behaviours may call back into the world; release one at a time.
    ++busy_;
    while (!deadObjects_.empty() || !deadBehaviours_.empty()) {
        std::vector<std::unique_ptr<Behaviour>> behaviours;
        // The swap takes the batch out first, so a destructor that causes more deaths adds to the
        // empty member list and the loop goes round again. Behaviours removed singly go before the
        // objects their object_ points at.
        behaviours.swap(deadBehaviours_);
        behaviours.clear();
        std::vector<std::unique_ptr<Object>> objects;
        objects.swap(deadObjects_);
        objects.clear();
    }
    --busy_;
}

void World::step(double unscaledDelta, bool measured) {
    constexpr std::size_t kAhead = 4;
    if (inFrame()) throw std::logic_error("World::step: a frame is running already");
    time_.beginFrame(unscaledDelta, measured);
    Log::dispatchPending();

    beginPhase(FramePhase::Input);
    fire(hooks_[static_cast<int>(FrameHook::Input)]);
    endPhase();

    beginPhase(FramePhase::FixedStep);
    // The step count is taken once, and all steps share one phase: an object destroyed in the
    // first step is still there for the last.
    for (int i = 0, n = time_.takeFixedSteps(); i < n; ++i)
        fire(hooks_[static_cast<int>(FrameHook::FixedStep)]);
    endPhase();

    beginPhase(FramePhase::Update);
    ++iterating_;
    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        // By index each time: a callback may add behaviours and move the list. The flags
        // beside the list tell which behaviours are to be read at all; those lie apart in
        // memory, and the next active one a few places on is asked for early.
        if (i + kAhead < updaters_.size() && (updaterRun_[i + kAhead] & Behaviour::kActive))
            __builtin_prefetch(updaters_[i + kAhead]);
        // Read at its turn, so a behaviour switched off by an earlier callback of this phase is
        // passed over. The bound n was fixed beforehand, which leaves those added meanwhile for
        // the next frame.
        const std::uint8_t run = updaterRun_[i];
        if (run == Behaviour::kDue) [[likely]] {
            Behaviour* b = updaters_[i];
            guarded("onUpdate", [&] { b->onUpdate(); });
            continue;
        }
        // Gone (no flags), inactive, or started without an update: nothing to do.
        if ((run & Behaviour::kActive) == 0 || (run & Behaviour::kStarted) != 0) continue;
        Behaviour* b = updaters_[i];
        // Marked before the call, in both places, so that an onStarted that throws is not called
        // again next frame.
        b->run_ |= Behaviour::kStarted;
        updaterRun_[i] = b->run_;
        // One without an update leaves the list once the phase is over.
        if ((b->run_ & Behaviour::kUpdates) == 0) listDirty_ = true;
        guarded("onStarted", [&] { b->onStarted(); });
        // onStarted may have destroyed the behaviour, which clears the slot, or switched it off. b
        // itself is still readable because the phase holds busy_. If neither happened, the first
        // onUpdate follows in the same frame.
        if (updaters_[i] != b || !b->isActiveAndEnabled()) continue;
        if (b->run_ & Behaviour::kUpdates) guarded("onUpdate", [&] { b->onUpdate(); });
    }
    --iterating_;
    endPhase();

    beginPhase(FramePhase::Routines);
    routines_.resumeWaiting();
    endPhase();

    beginPhase(FramePhase::Animation);
    fire(hooks_[static_cast<int>(FrameHook::Animation)]);
    endPhase();

    beginPhase(FramePhase::LateUpdate);
    ++iterating_;
    for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        if (i + kAhead < lateUpdaters_.size()) __builtin_prefetch(lateUpdaters_[i + kAhead]);
        // Both flags are needed: a behaviour enabled after the update phase has not been started,
        // and waits for its onStarted in a later frame before it gets this call. The GUI pass
        // keeps the same rule.
        Behaviour* b = lateUpdaters_[i];
        if (b != nullptr && (b->run_ & (Behaviour::kActive | Behaviour::kStarted)) ==
                                (Behaviour::kActive | Behaviour::kStarted))
            guarded("onLateUpdate", [&] { b->onLateUpdate(); });
    }
    --iterating_;
    endPhase();

    beginPhase(FramePhase::Gui);
    ++iterating_;
    for (std::size_t i = 0, n = guiPassers_.size(); i < n; ++i) {
        Behaviour* b = guiPassers_[i];
        if (b != nullptr && (b->run_ & (Behaviour::kActive | Behaviour::kStarted)) ==
                                (Behaviour::kActive | Behaviour::kStarted))
            guarded("onGui", [&] { b->onGui(); });
    }
    --iterating_;
    endPhase();

    beginPhase(FramePhase::EndOfFrame);
    routines_.resumeEndOfFrame();
    endPhase();

    beginPhase(FramePhase::BeforeDraw);
    fire(hooks_[static_cast<int>(FrameHook::BeforeDraw)]);
    endPhase();

    beginPhase(FramePhase::Image);
    fire(hooks_[static_cast<int>(FrameHook::Image)]);
    endPhase();
}

// ---------------------------------------------------------------- hooks

HookId World::addHook(FrameHook hook, std::function<void()> fn) {
    HookId id = nextHookId();
    hooks_[static_cast<int>(hook)].hooks.push_back(Hook{id, std::move(fn)});
    return id;
}

void World::removeFrom(HookList& list, HookId id) {
    for (Hook& h : list.hooks) {
        if (h.id == id) {
            // A hook list in use is never shortened, since fire() walks it by index: the id is
            // zeroed and fire() erases it later. Otherwise the erase happens now, and the return
            // right after it leaves the range loop before its iterators are used again.
            h.id = 0;
            if (list.firing == 0) {
                std::erase_if(list.hooks, [](const Hook& x) { return x.id == 0; });
            } else {
                list.dirty = true;
            }
            return;
        }
    }
}

void World::removeHook(HookId id) {
    // The id does not tell which list it belongs to, so all are tried; at most one has it.
    // Low-memory listeners are kept apart and are not reached from here.
    for (HookList& l : hooks_) removeFrom(l, id);
}

// firing is a count and not a flag because a hook may fire its own list again; only the outermost
// call erases the removed hooks. Hooks added meanwhile lie beyond n and wait for the next firing.
void World::fire(HookList& list) {
    ++list.firing;
    for (std::size_t i = 0, n = list.hooks.size(); i < n; ++i) {
        if (list.hooks[i].id == 0 || !list.hooks[i].fn) continue;
        // A copy: the hook may add hooks, which can move the list.
        std::function<void()> fn = list.hooks[i].fn;
        guarded("a frame hook", fn);
    }
    if (--list.firing == 0 && list.dirty) {
        std::erase_if(list.hooks, [](const Hook& x) { return x.id == 0; });
        list.dirty = false;
    }
}

// ---------------------------------------------------------------- application events

void World::notifyFocus(bool focused) {
    Busy busy(*this);
    // If a callback runs step(), the compact() at the end of each phase would move entries under
    // this walk; the count prevents that.
    ++iterating_;
    for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Behaviour* b = updateList_[i].behaviour;
        if (b != nullptr && b->isActiveAndEnabled())
            guarded("onApplicationFocus", [&] { b->onApplicationFocus(focused); });
    }
    --iterating_;
}

// Walks like notifyFocus(), and also reaches active behaviours that have not been started. Outside
// a frame a destroy() from a callback takes effect at once and leaves a null entry, hence the test
// for null.
void World::notifyPause(bool paused) {
    Busy busy(*this);
    ++iterating_;
    for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Behaviour* b = updateList_[i].behaviour;
        if (b != nullptr && b->isActiveAndEnabled())
            guarded("onApplicationPause", [&] { b->onApplicationPause(paused); });
    }
    --iterating_;
}

HookId World::addLowMemoryListener(std::function<void()> fn) {
    HookId id = nextHookId();
    lowMemory_.hooks.push_back(Hook{id, std::move(fn)});
    return id;
}

void World::removeLowMemoryListener(HookId id) {
    removeFrom(lowMemory_, id);
}

void World::notifyLowMemory() {
    // Listeners can run outside a phase, where a destroy() acts immediately. Busy keeps the memory
    // until the last listener has returned.
    Busy busy(*this);
    fire(lowMemory_);
}

}  // namespace engine
