#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SmallVector.h"
#include "foundation/GameEventId.h"
#include "foundation/QVActionEvent.h"
#include "foundation/QVComponent.h"
#include "foundation/QVEventHandler.h"
#include "foundation/QVGameEvent.h"

namespace foundation {

class QVPropertyDictionary;

// A simulated thing with behaviour of its own (scene, actor, game context, login host): a
// behaviour on one engine object that holds tagged components, typed properties, a parent
// link, one action handler per id (used at the root) and the game-event handlers registered
// through it. Attaching it readies its components; destroying its engine object destroys
// them. Main thread only.
class QVSimulationObject : public engine::Behaviour, public QVComponent {
public:
    using ActionHandler = QVEventHandler<QVActionEvent>;
    using GameHandler = QVEventHandler<QVGameEvent>;

    QVSimulationObject();
    ~QVSimulationObject() override;

    const std::string& Id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    int64_t UId() const { return uId_; }
    void setUId(int64_t uId) { uId_ = uId; }

    // The object's properties; an owner may replace them with a dictionary shared with a
    // record.
    const std::shared_ptr<QVPropertyDictionary>& PropertyDictionary() const {
        return propertyDictionary_;
    }
    void setPropertyDictionary(std::shared_ptr<QVPropertyDictionary> dictionary) {
        propertyDictionary_ = std::move(dictionary);
    }

    // The name of the engine object.
    const std::string& Name() const;
    void setName(std::string name);

    // QVComponent. The parent counts as absent once its engine object is destroyed.
    QVSimulationObject* Parent() const final { return parent_.get(); }
    void setParent(QVSimulationObject* parent) override;
    void ready() override;
    void suspend() override;
    void destroy() override;
    void tick() override;
    QVComponentChangedHandler ChangedHandler() const override { return componentChangedHandler_; }
    QVSimulationObject* asSimulationObject() final { return this; }

    QVSimulationObject* getRoot() {
        QVSimulationObject* node = this;
        while (QVSimulationObject* parent = node->parent_.get()) node = parent;
        return node;
    }
    bool isRoot() const { return Parent() == nullptr; }

    // Stores the component under the tag and sets its parent to this object; nothing when
    // the tag is taken. The object owns its components.
    void addComponentWithTag(std::shared_ptr<QVComponent> component, std::string_view tag);
    // Holds another simulation object (not owned; it stays on its own engine object).
    void addComponentWithTag(QVSimulationObject& component, std::string_view tag);
    // The tag is the component's bare class name.
    void addComponentWithClassName(std::shared_ptr<QVComponent> component);
    // Forget the component(s); neither destroy nor the parent is touched.
    void removeComponent(std::string_view tag);
    void removeAllComponent();

    QVComponent* getComponent(std::string_view tag) const;
    // None when the tag is free; a component of another class is a programming error.
    template <class T>
    T* getComponentT(std::string_view tag) const {
        QVComponent* c = getComponent(tag);
        if (c == nullptr) return nullptr;
        T* t = dynamic_cast<T*>(c);
        if (t == nullptr) {
            throw std::logic_error("getComponentT: the component under \"" + std::string(tag) +
                                   "\" is of another class");
        }
        return t;
    }

    // Delivers the event to the root's handler for its id; true when one was called.
    bool RequestAction(QVActionEvent& request) {
        // The handler last found here for the same id serves again, at the same root, while
        // no parent link and no action table changed. Only a handler bound to a function is
        // kept, one for each of a few ids (a request of one id does not push out the next
        // id's).
        const LastAction& last = lastActions_[keptSlot(request.Id())];
        if (last.key == actionKey(request.Id())) [[likely]] {
            const ActionEntry& entry = *last.entry;
            request.pack_.referTo(*entry.idText);
            entry.handler(rootCache_, request.pack_);
            return true;
        }
        return requestAtRoot(request);
    }
    // Not supported: a programming error.
    void PerformAction(QVActionEvent& request);

    // Registers at the root; the first handler for an id keeps it.
    void addActionEventListener(int16_t eventId, ActionHandler handler);
    // Removes the root's handler for the id, whoever registered it.
    void removeActionEventListener(int16_t eventId);

    // Registers through the root, which also registers with the game-event manager.
    void addGameEventListener(GameEventId eventId, GameHandler handler);
    void removeGameEventListener(GameEventId eventId, const GameHandler& handler);

    virtual void HandleGameEvent(QVSimulationObject* sender, const QVEventPack<QVGameEvent>& pack) {
    }

protected:
    // Attaching readies the components added during construction.
    void onCreated() override;
    // The engine object is gone: destroy.
    void onDestroyed() override;

private:
    struct TaggedComponent {
        // Kept for the whole process (see keptTag).
        std::string_view tag;
        std::shared_ptr<QVComponent> component;
        // Set for a held simulation object, which lives on its own engine object.
        engine::Ref<QVSimulationObject> held;
        // The tick has nothing to call here: the component's tick is the empty default, or
        // the held object is gone for good.
        bool idle = false;
        bool present() const { return !held.key() || held; }
    };

    // One action handler and the decimal text of its id, which every pack of that id shows.
    // The text is kept for the whole process, so a pack stays whole when its handler goes.
    struct ActionEntry {
        int16_t id;
        const std::string* idText;
        ActionHandler handler;
    };
    // The action handlers by id: a small open-addressed index over the entries, so that
    // finding one is a multiplication and a load or two.
    class ActionTable {
    public:
        ActionTable() = default;
        ActionTable(const ActionTable&) = delete;
        ActionTable& operator=(const ActionTable&) = delete;

        const ActionEntry* find(int16_t id) const {
            // Most ids sit in their first slot; the search on is out of the way.
            const std::uint32_t i = slotOf(id);
            const Slot& s = slotData_[i];
            if (s.id == id && s.at != kFree) [[likely]]
                return entries_.data() + s.at;
            return s.at == kFree ? nullptr : findFurther(id, i);
        }
        ActionTable(ActionTable&&) = delete;
        ~ActionTable() { changed(); }

        // Moves whenever any table of the process changes or goes, so that what was found
        // in one may be kept while it stays.
        static std::uint64_t stamp() { return stamp_; }

        // False (and nothing changes) when the id has a handler already.
        bool add(int16_t id, ActionHandler handler);
        void erase(int16_t id);
        void clear();

    private:
        // An entry's place among the entries: a slot is a quarter of a cache line.
        static constexpr std::uint32_t kFree = ~std::uint32_t{0};
        struct Slot {
            int16_t id = 0;
            std::uint32_t at = kFree;  // kFree: the slot is empty
        };
        // The id's low bits: ids come in runs of neighbours (a message family's ids follow
        // one another), which these spread over the slots without a hash.
        std::uint32_t slotOf(int16_t id) const {
            return static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)) & mask_;
        }
        void reindex();
        const ActionEntry* findFurther(int16_t id, std::uint32_t from) const;
        static void changed() { ++stamp_; }

        static inline std::uint64_t stamp_ = 0;
        // An actor's components register thirteen: the table has room for them in itself,
        // and for an index at most half full over them.
        static constexpr std::size_t kFirstEntries = 16;
        static constexpr std::size_t kFirstSlots = 2 * kFirstEntries;

        static const Slot kNoSlot;
        engine::SmallVector<ActionEntry, kFirstEntries> entries_;
        engine::SmallVector<Slot, kFirstSlots> slots_;
        const Slot* slotData_ = &kNoSlot;
        std::uint32_t mask_ = 0;
    };

    // The root, as getRoot finds it; kept while no parent link changed and nothing was
    // destroyed since it was found.
    QVSimulationObject* cachedRoot() {
        const std::uint64_t stamp = engine::linkEpoch();
        if (rootStamp_ != stamp) [[unlikely]] {
            rootCache_ = getRoot();
            rootStamp_ = stamp;
            lastActions_ = {};
        }
        return rootCache_;
    }

    // An id with the link and table stamps as they stand: both stamps only ever grow, so
    // their sum stays only while neither moves (it would take 2^48 changes to come back to
    // the same low 48 bits).
    static std::uint64_t actionKey(int16_t id) {
        return (engine::linkEpoch() + ActionTable::stamp()) << 16 | static_cast<std::uint16_t>(id);
    }
    // Finds the root's handler for the request's id and calls it; keeps it as the last one
    // found when it is bound to a function.
    bool requestAtRoot(QVActionEvent& request);
    void DefaultComponentChangedHandler(QVSimulationObject* sender) {}
    // While one is alive, components taken out of the list wait in released_.
    struct Visiting {
        QVSimulationObject& o;
        explicit Visiting(QVSimulationObject& self) : o(self) { ++o.visiting_; }
        ~Visiting() {
            if (--o.visiting_ == 0) o.released_.clear();
        }
        Visiting(const Visiting&) = delete;
        Visiting& operator=(const Visiting&) = delete;
    };
    template <class Visit>
    void visitComponents(Visit visit);
    void componentsChanged() {
        ++componentsVersion_;
        ticksIdle_ = false;
    }
    void keepWhileVisiting(TaggedComponent& c);
    // Room for an actor's components at the first, not growth by growth.
    void reserveComponents() {
        if (taggedComponents_.capacity() == 0) taggedComponents_.reserve(8);
    }
    void takeBackGameEventHandlers();

    std::string id_;
    int64_t uId_ = 0;
    std::shared_ptr<QVPropertyDictionary> propertyDictionary_;
    engine::Ref<QVSimulationObject> parent_;
    QVSimulationObject* rootCache_ = nullptr;
    std::uint64_t rootStamp_ = ~std::uint64_t{0};
    // The root's handlers last found, each with the key of its id and the stamps it was
    // found under, by the id's low bits: the ids that follow one another (a message family's)
    // keep theirs side by side. None when the root was found again.
    struct LastAction {
        const ActionEntry* entry = nullptr;
        std::uint64_t key = ~std::uint64_t{0};  // no id and stamps have this key
    };
    static constexpr std::size_t kKeptActions = 4;
    static std::size_t keptSlot(int16_t id) {
        return static_cast<std::uint16_t>(id) & (kKeptActions - 1);
    }
    std::array<LastAction, kKeptActions> lastActions_;
    std::vector<TaggedComponent> taggedComponents_;
    int visiting_ = 0;
    // Counts changes of the list.
    std::uint64_t componentsVersion_ = 0;
    std::vector<std::shared_ptr<QVComponent>> released_;
    QVComponentChangedHandler componentChangedHandler_;
    ActionTable actionEventHandlerDict_;
    // The game-event handlers registered through this root with their ids, in the order of
    // adding: an actor has a few, kept in the object itself.
    static constexpr std::size_t kFirstGameEventHandlers = 4;
    engine::SmallVector<std::pair<GameEventId, GameHandler>, kFirstGameEventHandlers>
        gameEventHandlers_;
    // The last tick found every component idle and the list has not changed since. Read by
    // every frame's tick, it comes last, next to the values a derived object's frame reads
    // first.
    bool ticksIdle_ = false;
};

}  // namespace foundation
