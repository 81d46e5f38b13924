#include "foundation/QVSimulationObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "engine/Object.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVPropertyDictionary.h"

namespace foundation {

namespace {

// The decimal text of an action id, made once per id for the whole process. The tables are
// the main thread's, so the texts found last sit in a small cache of its own, in front of the
// locked set of every thread.
const std::string* actionIdText(int16_t id) {
    struct Cached {
        int16_t id = 0;
        const std::string* text = nullptr;
    };
    static std::array<Cached, 256> cache;
    Cached& slot = cache[static_cast<std::uint16_t>(id) & 0xFFu];
    if (slot.text == nullptr || slot.id != id) slot = {id, &keptEventId(std::to_string(id))};
    return slot.text;
}

// The text of a component's tag, made once for the whole process: the components of every
// actor carry the same few tags, which each actor would otherwise copy.
std::string_view keptTagLocked(std::string_view tag);

std::string_view keptTag(std::string_view tag) {
    // The tags met last on this thread, by the address of the caller's text: the callers pass
    // the same few constant texts again and again. A slot serves only a text equal to the one
    // it kept, wherever the caller's text lies.
    struct Seen {
        const char* data = nullptr;
        std::string_view kept;
    };
    thread_local std::array<Seen, 16> seen;
    Seen& last = seen[(reinterpret_cast<std::uintptr_t>(tag.data()) >> 3) & 15u];
    if (last.kept.data() != nullptr && last.data == tag.data() && last.kept == tag)
        return last.kept;
    const std::string_view kept = keptTagLocked(tag);
    last = {tag.data(), kept};
    return kept;
}

std::string_view keptTagLocked(std::string_view tag) {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // Nodes of a set never move; the texts stay until the process ends.
    static std::mutex& lock = *new std::mutex;
    static auto& tags = *new std::unordered_set<std::string, Hash, std::equal_to<>>;
    const std::lock_guard<std::mutex> hold(lock);
    auto it = tags.find(tag);
    if (it == tags.end()) it = tags.emplace(tag).first;
    return *it;
}

}  // namespace

const std::string& keptEventId(std::string id) {
    // Nodes of a set never move; the texts stay until the process ends, as packs may still
    // refer to them while static objects go.
    static std::mutex& lock = *new std::mutex;
    static std::unordered_set<std::string>& texts = *new std::unordered_set<std::string>;
    const std::lock_guard<std::mutex> hold(lock);
    return *texts.insert(std::move(id)).first;
}

bool QVSimulationObject::ActionTable::add(int16_t id, ActionHandler handler) {
    if (find(id) != nullptr) return false;
    const ActionEntry* before = entries_.data();
    entries_.push_back({id, actionIdText(id), std::move(handler)});
    // The entries stayed where they were and the index stays at most half full: the new one
    // takes its slot; otherwise the index is made anew.
    if (entries_.data() != before || slots_.empty() || 2 * entries_.size() > slots_.size()) {
        reindex();
        return true;
    }
    changed();
    std::uint32_t i = slotOf(id);
    while (slots_[i].at != kFree) i = (i + 1) & mask_;
    slots_[i] = Slot{id, static_cast<std::uint32_t>(entries_.size() - 1)};
    return true;
}

void QVSimulationObject::ActionTable::erase(int16_t id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const ActionEntry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    reindex();
}

void QVSimulationObject::ActionTable::clear() {
    entries_.clear();
    reindex();
}

const QVSimulationObject::ActionTable::Slot QVSimulationObject::ActionTable::kNoSlot{};

const QVSimulationObject::ActionEntry* QVSimulationObject::ActionTable::findFurther(
    int16_t id, std::uint32_t from) const {
    // The index always has an empty slot, so the search ends.
    for (std::uint32_t i = (from + 1) & mask_;; i = (i + 1) & mask_) {
        const Slot& s = slotData_[i];
        if (s.at == kFree) return nullptr;
        if (s.id == id) return entries_.data() + s.at;
    }
}

void QVSimulationObject::ActionTable::reindex() {
    changed();
    if (entries_.empty()) {
        slots_.clear();
        slotData_ = &kNoSlot;
        mask_ = 0;
        return;
    }
    // At most half full even when the entries fill their room: a power of two of at least
    // twice the room, so that adding finds a free slot until the entries move.
    std::size_t size = 4;
    while (size < 2 * entries_.capacity()) size *= 2;
    mask_ = static_cast<std::uint32_t>(size - 1);
    slots_.assign(size, Slot{});
    for (std::uint32_t at = 0; at < entries_.size(); ++at) {
        const int16_t id = entries_[at].id;
        std::uint32_t i = slotOf(id);
        while (slots_[i].at != kFree) i = (i + 1) & mask_;
        slots_[i] = Slot{id, at};
    }
    slotData_ = slots_.data();
}

QVSimulationObject::QVSimulationObject()
    : propertyDictionary_(std::make_shared<QVPropertyDictionary>()),
      componentChangedHandler_(this, &QVSimulationObject::DefaultComponentChangedHandler) {}

QVSimulationObject::~QVSimulationObject() = default;

const std::string& QVSimulationObject::Name() const {
    return object().name();
}

void QVSimulationObject::setName(std::string name) {
    object().setName(std::move(name));
}

void QVSimulationObject::setParent(QVSimulationObject* parent) {
    parent_ = parent;
    engine::linksChanged();
}

void QVSimulationObject::onCreated() {
    ready();
}

void QVSimulationObject::onDestroyed() {
    destroy();
}

template <class Visit>
void QVSimulationObject::visitComponents(Visit visit) {
    // Components added during the visit are not visited by it; each visited component is
    // kept alive for its call: those removed meanwhile wait in released_ until the outermost
    // visit ends.
    const Visiting visiting(*this);
    const std::size_t count = taggedComponents_.size();
    for (std::size_t i = 0; i < count && i < taggedComponents_.size(); ++i) {
        if (!taggedComponents_[i].present()) continue;
        visit(*taggedComponents_[i].component);
    }
}

void QVSimulationObject::keepWhileVisiting(TaggedComponent& c) {
    if (visiting_ != 0 && c.component) released_.push_back(std::move(c.component));
}

void QVSimulationObject::ready() {
    visitComponents([](QVComponent& c) { c.ready(); });
}

void QVSimulationObject::suspend() {
    visitComponents([](QVComponent& c) { c.suspend(); });
    takeBackGameEventHandlers();
}

void QVSimulationObject::destroy() {
    visitComponents([](QVComponent& c) { c.destroy(); });
    actionEventHandlerDict_.clear();
    takeBackGameEventHandlers();
}

void QVSimulationObject::tick() {
    // A component whose tick was once the empty default is not called again, and once all
    // are like that, a tick has nothing to do until the list changes. Otherwise as the other
    // visits: in the order of adding, those added meanwhile not visited.
    if (ticksIdle_) return;
    const std::uint64_t version = componentsVersion_;
    bool busy = false;
    {
        const Visiting visiting(*this);
        const std::size_t count = taggedComponents_.size();
        for (std::size_t i = 0; i < count && i < taggedComponents_.size(); ++i) {
            TaggedComponent& c = taggedComponents_[i];
            if (c.idle) continue;
            if (!c.present()) {
                c.idle = true;  // a held object that is gone does not come back
                continue;
            }
            QVComponent* component = c.component.get();
            const bool held = c.held.key() != 0;
            component->tick();
            // The call may have changed the list; an owned component is kept alive until the
            // visit ends, a held object is never idle.
            if (!held && component->idleTick() && i < taggedComponents_.size() &&
                taggedComponents_[i].component.get() == component) {
                taggedComponents_[i].idle = true;
            } else {
                busy = true;
            }
        }
    }
    ticksIdle_ = !busy && version == componentsVersion_;
}

void QVSimulationObject::addComponentWithTag(std::shared_ptr<QVComponent> component,
                                             std::string_view tag) {
    if (!component) return;
    if (getComponent(tag) != nullptr) return;
    if (QVSimulationObject* held = component->asSimulationObject()) {
        addComponentWithTag(*held, tag);
        return;
    }
    component->setParent(this);
    reserveComponents();
    taggedComponents_.push_back({keptTag(tag), std::move(component), {}});
    componentsChanged();
}

void QVSimulationObject::addComponentWithTag(QVSimulationObject& component, std::string_view tag) {
    if (getComponent(tag) != nullptr) return;
    component.setParent(this);
    reserveComponents();
    // Not owned: an aliasing pointer without owner, guarded by the handle.
    taggedComponents_.push_back({keptTag(tag),
                                 std::shared_ptr<QVComponent>(std::shared_ptr<void>(), &component),
                                 &component});
    componentsChanged();
}

void QVSimulationObject::addComponentWithClassName(std::shared_ptr<QVComponent> component) {
    if (!component) return;
    const std::string tag = component->className();
    addComponentWithTag(std::move(component), tag);
}

void QVSimulationObject::removeComponent(std::string_view tag) {
    std::erase_if(taggedComponents_, [&](TaggedComponent& c) {
        if (c.tag != tag) return false;
        keepWhileVisiting(c);
        return true;
    });
    componentsChanged();
}

void QVSimulationObject::removeAllComponent() {
    for (TaggedComponent& c : taggedComponents_) keepWhileVisiting(c);
    taggedComponents_.clear();
    componentsChanged();
}

QVComponent* QVSimulationObject::getComponent(std::string_view tag) const {
    for (const auto& c : taggedComponents_) {
        if (c.tag == tag) return c.present() ? c.component.get() : nullptr;
    }
    return nullptr;
}

bool QVSimulationObject::requestAtRoot(QVActionEvent& request) {
    QVSimulationObject* root = cachedRoot();
    const ActionEntry* entry = root->actionEventHandlerDict_.find(request.Id());
    LastAction& last = lastActions_[keptSlot(request.Id())];
    last = {};
    if (entry == nullptr) return false;
    request.pack_.referTo(*entry->idText);
    // A handler may take itself out of the table while it runs; one made of a callable is
    // called through a copy that keeps the callable alive, the others need nothing.
    if (entry->handler.holdsCallable()) {
        const ActionHandler handler = entry->handler;
        handler(root, request.pack_);
        return true;
    }
    last = {entry, actionKey(request.Id())};
    entry->handler(root, request.pack_);
    return true;
}

void QVSimulationObject::PerformAction(QVActionEvent&) {
    throw std::logic_error("PerformAction not support");
}

void QVSimulationObject::addActionEventListener(int16_t eventId, ActionHandler handler) {
    if (!handler) return;
    getRoot()->actionEventHandlerDict_.add(eventId, std::move(handler));
}

void QVSimulationObject::removeActionEventListener(int16_t eventId) {
    getRoot()->actionEventHandlerDict_.erase(eventId);
    actionEventHandlerDict_.erase(eventId);
}

void QVSimulationObject::addGameEventListener(GameEventId eventId, GameHandler handler) {
    if (!handler) return;
    QVSimulationObject* root = getRoot();
    root->gameEventHandlers_.emplace_back(eventId, handler);
    QVGameEventManager::Instance().addGameEventListener(eventId, std::move(handler));
}

void QVSimulationObject::removeGameEventListener(GameEventId eventId, const GameHandler& handler) {
    if (QVSimulationObject* root = getRoot(); root != this) {
        root->removeGameEventListener(eventId, handler);
    }
    // Only an object that registered some handler of the id takes one back from the manager.
    bool hasId = false;
    for (auto it = gameEventHandlers_.rbegin(); it != gameEventHandlers_.rend(); ++it) {
        if (it->first != eventId) continue;
        hasId = true;
        if (it->second == handler) {
            gameEventHandlers_.erase(std::next(it).base());
            break;
        }
    }
    if (!hasId) return;
    QVGameEventManager::Instance().removeGameEventListener(eventId, handler);
}

void QVSimulationObject::takeBackGameEventHandlers() {
    if (gameEventHandlers_.empty()) return;
    const auto handlers = std::move(gameEventHandlers_);
    gameEventHandlers_.clear();
    // Each id's handlers go in the order they came; the ids' lists do not depend on one another.
    QVGameEventManager& manager = QVGameEventManager::Instance();
    for (const auto& [eventId, handler] : handlers)
        manager.removeGameEventListener(eventId, handler);
}

}  // namespace foundation
