#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actor/QVAOIComponent.h"
#include "engine/Routine.h"
#include "net/G2C_Scene_AOI.h"

namespace net {
struct SkillProcessInfo;
}

namespace actor {

class Actor;
class ActorVo;

// The scene's area-of-interest component: it turns the server's area-of-interest messages
// into actor records and scene-object records for the interpreter, which builds the actors
// and plays their behaviours; built actors come back through the actor-enters-scene request,
// and the component keeps, per actor kind, the set of the instance ids in the scene (the
// actors themselves belong to the registry). It applies the display settings to the actors
// in view, hides far NPCs and reports the nearest collectable once a second, and handles the
// scene messages about actors (switches, state changes, hits, owners, killers, pick-up
// errors, revivals, effects, name and hit-point-bar colours).
//
// The server's messages apply strictly in the order they arrive, one at a time: each list of
// a message is applied whole within one frame, a frame apart; a message with others waiting
// behind it applies the rest of its lists at once, so the backlog never grows.
//
// Main thread only. The component lives with its scene; its routines run on the scene's
// object and end with it.
class AOIComponent final : public QVAOIComponent {
public:
    static constexpr int32_t MAX_PROCESS_IN_ONCE_ROUND = 10;

    // The component of the current scene, or none.
    static AOIComponent* current() {
        return dynamic_cast<AOIComponent*>(QVAOIComponent::current());
    }

    AOIComponent();
    ~AOIComponent() override;

    // Registers the listeners.
    void ready() override;
    void suspend() override {}
    void destroy() override;

    // --- queries ---
    AbstractActor* getActor(int32_t type, const std::string& id) override;
    // The live registered actor of the key; with includeDeath a dead one when none lives;
    // the registry's dead and temporarily dead actors. They ask the registry, so they answer
    // also without a component.
    static Actor* getActor(const std::string& id);
    static Actor* getActor(const std::string& id, bool includeDeath);
    static Actor* getDeadActor(const std::string& id);
    static Actor* getTmpDeadActor(const std::string& id);
    bool containsActor(int32_t type, const std::string& id) const;
    Actor* getActorByObjId(int32_t objId, bool includeDead) const;
    Actor* getActorByRoleId(int32_t roleId, bool includeDead) const;
    Actor* findActorByRefId(int32_t type, int32_t refId) const;
    Actor* findNpcByRefId(int32_t refId) const { return findActorByRefId(16, refId); }
    // The live actors of one kind, and of all kinds, in one list that each call refills: a
    // caller is done with it before the next call.
    const std::vector<Actor*>& getActorsByType(int32_t type);
    // Counts the changes of the kind lists (for caches of looked-up lists).
    std::uint64_t changes() const { return _changes; }
    const std::vector<Actor*>& getActors();
    void lookupPlayer(const std::function<void(Actor*)>& callback);
    void lookupActors(const std::function<void(AbstractActor&)>& callback) override;
    // The ids of one kind in the scene, in the order they entered; none when the kind never
    // entered.
    const std::vector<std::string>* idsOf(int32_t type) const;

    // --- actors entering and leaving ---
    void enterScene(AbstractActor* actor) override;
    void leaveScene(const std::string& actorId, bool includeDead, bool isDispose);
    void removeAll(bool isChangeScene) override;
    void clearDrama();

    // --- display ---
    void setMaxPlayerShow() override;
    void setMonsterShow() override;
    void setPartnerShow() override;
    void setShenqiShow() override;
    // Hides (value) or shows every live actor, the overhead display as hideUI says; actors
    // entering later follow it.
    void hideAll(bool value, bool hideUI);
    bool shouldHideAllActor() const { return _shouldHideAllActor; }
    int32_t lastNearCollectItemId() const { return _lastNearCollectItemId; }

    // Once a second (outside dramas): far NPCs are hidden, near ones shown, and the nearest
    // collectable in reach is reported to the scripts.
    void update(float deltaTime) override;

    // --- the server's messages ---
    // Takes the message's lists and applies them after the messages before it.
    void onAOI(net::G2C_Scene_AOI& message);
    // The number of messages taken and not yet applied to the end, the running one included.
    std::size_t pendingMessages() const { return _messages.size(); }
    void applyProcess(std::vector<net::SkillProcessInfo> hits);

private:
    // Applying one message, list by list.
    engine::Routine drainMessages();
    bool catchingUp() const { return _messages.size() > 1; }
    void applyRemoved(const std::vector<net::SpriteInfo>& list);
    void applyDead(const std::vector<net::SpriteInfo>& list);
    void applyPlayers(const std::vector<net::SpriteDetailInfo>& list);
    void applyMonsters(const std::vector<net::SpriteDetailInfo>& list);
    void applyLoot(const std::vector<net::LootInfo>& list);
    void applyPlucks(const std::vector<net::PositionInfo>& list);
    void applyOthers(const std::vector<net::SpriteDetailInfo>& list);
    void applyMoves(const std::vector<net::PositionInfo>* moves,
                    const std::vector<net::PositionInfo>* stops,
                    const std::vector<net::PositionInfo>* jumps);
    void applyPropertyChanges(const std::vector<net::SpriteDetailInfo>& list);
    void applyPropertyChange(const net::SpriteDetailInfo& entry);
    std::shared_ptr<ActorVo> playerRecord(const net::SpriteDetailInfo& entry, bool isAgent);
    engine::Routine processHits(std::vector<net::SkillProcessInfo> hits);

    void listen();
    void dynamicHide();
    void nearCollect();
    void showKind(int32_t type, bool show, bool heroAlwaysShown);
    // The ids of one kind in the order they entered. An id that leaves leaves a gap, closed
    // up when the ids are read or once the gaps outnumber the ids: a crowd leaving is not a
    // shift of the list for each of its members.
    class KindSet {
    public:
        bool insert(const std::string& id);
        bool erase(const std::string& id);
        bool contains(const std::string& id) const;
        const std::vector<std::string>& ids() const;
        void clear();

    private:
        struct Found {
            std::size_t place;  // in ids_, kAbsent when the id is no member
            std::size_t slot;   // its slot, or the empty slot that ended the search
        };
        static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
        Found find(std::string_view id, std::size_t hash) const;
        // Indexes the members anew in that many slots (a power of two).
        void index(std::size_t slots) const;
        void closeGaps() const;

        // The ids in the order they entered; the entry of an id that left is a gap until the
        // gaps outnumber the members.
        mutable std::vector<std::string> ids_;
        // By place in ids_: the id's hash, and whether it is still a member.
        struct Entry {
            std::size_t hash;
            bool member;
        };
        mutable std::vector<Entry> entries_;
        // Open addressing over the members: a member's place plus one, 0 for an empty slot;
        // at most half the slots are taken.
        mutable std::vector<std::uint32_t> slots_;
        std::size_t members_ = 0;
        mutable std::size_t gaps_ = 0;
    };
    KindSet& kindSet(int32_t type);
    const KindSet* findKind(int32_t type) const;
    // The live actors of the kind's ids (none when the kind never entered), appended.
    void collect(const KindSet& set, std::vector<Actor*>& out) const;

    // The scene messages (AOISceneMessages.cpp).
    void onSceneSwitch(foundation::QVActionEvent* event);
    void onLocalSwitch(foundation::QVActionEvent* event);
    void onStateChange(foundation::QVActionEvent* event);
    void onSkillProcess(foundation::QVActionEvent* event);
    void onEffectResult(foundation::QVActionEvent* event);
    void onShowTeXiao(foundation::QVActionEvent* event);
    void onOwnerTransfer(foundation::QVActionEvent* event);
    void onKillerInfo(foundation::QVActionEvent* event);
    void onPickUp(foundation::QVActionEvent* event);
    void onRevive(foundation::QVActionEvent* event);
    void onNameColor(foundation::QVActionEvent* event);
    void onHpBarColor(foundation::QVActionEvent* event);

    // By kind, the ids in the scene, in the order the kinds first entered.
    std::vector<std::pair<int32_t, KindSet>> _actorTypeDict;
    std::uint64_t _changes = 0;
    std::vector<Actor*> tmpActorList;
    float _dynimicHideTimer = 0;
    bool _shouldHideAllActor = false;
    int32_t _lastNearCollectItemId = 0;
    // The messages taken, in arrival order; the first is being applied.
    std::deque<net::G2C_Scene_AOI> _messages;
    bool _draining = false;
    bool _listening = false;
};

}  // namespace actor
