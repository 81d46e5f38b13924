#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "foundation/HandlerList.h"
#include "foundation/MathHelper.h"

namespace combat {
class IFightStateMachine;
}
namespace control {
class IAiManager;
}
namespace fx {
class Effect;
}

namespace actor {

class ModelObject;
class QVActorAIComponent;
class QVActorBuffComponent;
class QVActorProxy3DComponent;

// The simulation object of every character in a scene: the hero, other players, monsters,
// NPCs, pets, companions, fairies, guards, flags, collectables and the actors of dramas and
// show screens. It owns the actor's components, keeps its value record, runs its per-frame
// step, and carries its death, revival, hiding, showing, disposal and destruction; it
// dresses itself through its 3D proxy, applies hit-point and mana changes, keeps its skill
// list and its followers. The factory creates and initialises actors; the registry and the
// scene's area-of-interest component hold them. Main thread only.
//
// Every reference to another actor (master, partners, fairy, last attacker, queued players)
// is a handle that reads as none once that actor is destroyed.
class Actor : public AbstractActor {
public:
    static constexpr const char* MODEL_WEAPON = "weapon";
    static constexpr const char* MODEL_WING = "wing";
    static constexpr const char* MODEL_MOUNT = "mount";
    static constexpr const char* MODEL_BODY = "body";
    static constexpr const char* MODEL_WEAPONSEC = "weaponSec";
    static constexpr const char* DEFAULT_SHADER = "Custom/Character/CharacterUnified_VL";

    static constexpr const char* TAG_MOVE = "MoveComponent";
    static constexpr const char* TAG_PROXY = "Proxy3DComponent";
    static constexpr const char* TAG_AI = "AIComponent";
    static constexpr const char* TAG_BUFF = "buffComponent";
    static constexpr const char* TAG_SKILL = "SkillComponent";
    static constexpr const char* TAG_FIGHT_STATE = "FightStateMachineComponent";
    static constexpr const char* TAG_SHOW_RANGE = "ShowRangeComponent";
    static constexpr const char* TAG_FIGHT_BRAIN = "AIFightBrain";

    static constexpr const char* SHADOW_PATH = "external_res/ui/prefab/Other/Shadow";

    using ActorHandler = foundation::HandlerList<void(Actor*)>;
    using LoadComplete = std::function<void(Actor*)>;

    // A new actor: on a new empty engine object with forceCreate, else on an instance of the
    // resource manager's actor template (a new empty object when there is none).
    static Actor* getInstance(bool forceCreate);

    Actor();
    ~Actor() override;

    Actor* asActor() override { return this; }

    // Adds the move, proxy, AI and buff components, once.
    void InitActor();
    // Takes the record and sets the actor up: name, selection, attack area, layer, shadow,
    // skills, AI, buffs, the proxy with its controller (1 local, 2 remote, 3 show, 4 NPC) and
    // overhead display, and unless doNotShowModel the body. The name and the shader are kept
    // as given (taken, not copied).
    virtual void init(std::shared_ptr<ActorVo> vo, std::string name, int ctrlType,
                      bool initCombatUI, int layer, std::string defaultShader, int lightModel,
                      bool attachToUI, bool doNotShowModel);

    // --- components ---
    QVActorProxy3DComponent* Proxy3DComponent();
    QVActorBuffComponent* buffComponent();
    QVActorAIComponent* AIComponent();
    combat::IFightStateMachine* StateMachineComponent() const { return stateMachine_; }
    // The fight state machine the factory added (found by its tag).
    void attachStateMachine();
    control::IAiManager* AiMgr();

    // --- layers ---
    void setLayer(int value);
    void setLayerTemp(int value);
    void setLayerOrigin();
    void ignoreMonBlock(bool value, bool applyToChildren);

    // --- display and the limit on shown other players ---
    void show(bool showUI) override;
    // Hides after `time` seconds (at once for 0).
    void hide(float time, bool hideUI) override;
    // True while the actor is hidden (the name is the system's own).
    bool isShow() const { return isHide; }
    static void ClearHidePlayerQueue();
    void RemoveHideQueue();
    void DequeueHidePlayer();
    // Whether the game settings show an actor of this record's kind (monsters, pets and
    // companions have a setting each; every other kind is shown).
    static bool settingShows(const ActorVo& vo);
    // The number of other players counted as shown, and those waiting.
    static int32_t playerShowCount();
    static std::vector<Actor*> hidePlayerQueue();

    // --- life cycle ---
    void setDead(bool isdeadDes, int fxType, bool anim);
    void revive(int64_t hp);
    void resetRole();
    // The first call ends the actor's work and destroys it after `time` seconds (at once for
    // 0); a later call only brings the destruction forward.
    void dispose(float time) override;
    // Destroys the actor; runs once.
    void destroyAll();

    void setPVPMode(int32_t mode);
    int32_t getPVPMode() const;
    bool isInCombat() const { return inCombatTimer > 0; }
    void setCombatTimer(float value);
    void setReadyTimer(float value);
    void checkDrama(int state);
    void SetPos(float x, float y, float z);

    // --- forwarders to the proxy ---
    void setAnimState(int state);
    void setAnimSpeed(float speed);
    void playAnim(const std::string& state);
    void applyRootMotion(bool value) override;
    bool getRootMotion();
    void applyAlwaysAnimate(bool value);
    void updateModel(float deltaTime);
    float getOriginHeight() override;
    void setWalkAnimSpeed(int state);
    bool isInAnimState(const std::string& fullName) const override;
    engine::Object* HeadMountPoint();
    engine::Object* BuffMountPoint();
    void onTrigger() {}
    void onCollision() {}

    // --- appearance ---
    void changeModel(int32_t tplResId, const std::string& changeShader, int lightMode);
    void ShowInitModel(bool forceInit);
    void DestroyRootObject();
    void updateModelByCloth() override;
    void updateWeaponByEquip() override;
    void updateEquip(const std::string& partKey);
    void updateEquip() override;
    void updateWingByWingItem() override;
    void updateLooksByLooksID() override;
    void changeLooks(int32_t looksId);
    void updateMountByMountResID(bool useAnimation);
    void changeMount();
    void SetEquipDetailVisible(bool visible);
    void setModelDisplay(bool value);
    ModelObject* MetaModelObject();
    ModelObject* WeaponModelObj();
    ModelObject* WingModelObj();
    ModelObject* MountModelObj();
    glm::vec3 GetOffsetPos();
    engine::Transform* getMount(const std::string& name) override;
    engine::Transform* GetMasterMount(const std::string& name);
    static engine::Transform* findMountTarget(engine::Object* go, const std::string& name);
    void updateFootEffectShow() override;

    // Material effects, forwarded to the proxy.
    void setCloakFade(float fadeTime, float startValue, float endValue, const glm::vec4& color,
                      const std::string& targetModel, bool autoDel);
    void endCloakFade();
    void setAlphaFade(float fadeTime, float startValue, float endValue);
    void setBurnFade(float fadeTime, float startValue, float endValue, const glm::vec4& color);
    void setFlashFade(float fadeTime, const glm::vec4& color, float power);
    void setFreeze();
    void endFreeze();
    void setFlow();
    void endFlow();
    void setRimFade(float fadeTime, const glm::vec4& color, float intensity);
    void setRim(const glm::vec4& color, float intensity, float sharp);
    void restoreRim();
    void resetMtConst();
    void updateShaderFeature(int value) override;

    // Effects mounted on the actor.
    void addMagicFX(fx::Effect* effect) override;
    void removeMagicFX(fx::Effect* effect) override;
    std::vector<fx::Effect*> getMagicFX() const;
    void displayFX(bool value);

    // --- shadow, click box, attack area ---
    void initQuadShadow() override;
    void disposeShadow() override;
    static engine::Object* getShadow();
    void addBoxCollider(float radius, float height);
    // The attack rectangle centred on the actor's ground position moved by the centre.
    foundation::Rect getAttRect();

    // --- vitals ---
    bool setHpVar(Actor* attacker, int64_t hpVar, int64_t syncHp, int64_t absorb, bool isCritical);
    bool checkHp(int64_t hpVar, int64_t syncHp, bool fly) override;
    bool checkGodHp(int64_t hpVar, int64_t syncHp, bool fly) override;
    void setMpVar(int32_t mpVar, int32_t syncMp) override;
    void ShowAllUIInfo(bool bShow) override;
    void ShowClickInfo(bool bShow);
    void updateRedName();

    // --- skills ---
    void initSkill();
    void updateSkill(const std::vector<int32_t>& list) override;
    void switchTempSkill(int32_t changeID, const std::vector<int32_t>& list);

    // --- followers ---
    void addPartner(Actor* pet);
    void removePartner(Actor* pet);
    void setPartnerVisible(bool isShow);
    std::vector<Actor*> partners() const;
    std::string GetFollowerId(int32_t pet) const;
    bool IsFollower(int32_t id) const;
    bool AddFollower(int32_t id);
    void UpdateFollowers(bool reAddFollower) override;
    void AddPet(int32_t id) override;
    void RemovePet() override;
    void RemoveAllFollowers();
    void ShowRange(float range);

    // --- model-load callbacks ---
    void onFinishLoad(ModelObject* mo);
    void onFinishLoadWeapon(ModelObject* mo);
    void onFinishLoadEquip(ModelObject* mo);
    void onFinishLoadWing(ModelObject* mo);
    void onFinishLoadMount(ModelObject* mo);

    // --- fields ---
private:
    // What the frame's steps read of every actor comes first, right after the actor's own
    // values (its record, controller, skills and flags), so that the step reads one or two
    // cache lines of the actor instead of four: its parts, then the timers counted down and
    // the flags looked at.
    QVActorProxy3DComponent* proxy_ = nullptr;
    QVActorBuffComponent* buff_ = nullptr;
    QVActorAIComponent* ai_ = nullptr;
    combat::IFightStateMachine* stateMachine_ = nullptr;

public:
    float inCombatTimer = 0;
    float readyTimer = 0;
    float timeToDes = 0;
    float timeToExplode = 0;
    float timeToBurn = 0;
    float timeToHide = 0;
    float walkSpeed = 1;
    bool aiActive = false;
    bool onMount = false;
    // True while hidden.
    bool isHide = false;
    bool finishLoad = false;
    bool showEffect = true;
    bool IsShowEffect() const { return isMain || showEffect; }
    int layer = 0;
    std::string defaultShader;
    int lightModel = 0;
    float attHeight = 0;
    glm::vec3 attCenter{0, 0, 0};
    bool canHitBack = true;
    bool canBeSelected = true;
    // The one-shot load-complete callback, run when the body model has loaded.
    LoadComplete complete;
    ActorHandler DEAD;
    ActorHandler HURT;
    ActorHandler MOUNT;
    bool useAnim = false;
    int32_t tempSkillChangeId = 0;

    Actor* master() const { return master_.get(); }
    void master(Actor* value) { master_ = value; }
    Actor* shenqi() const { return shenqi_.get(); }
    void shenqi(Actor* value) { shenqi_ = value; }
    Actor* lastHurtActor() const { return lastHurtActor_.get(); }
    engine::Object* shadow() const { return shadow_.get(); }
    engine::Object* clickBox() const { return clickBox_.get(); }

protected:
    void onUpdate() override;
    void onLateUpdate() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    // Holds the destruction of the engine object back until the outermost operation of the
    // actor that may dispose it returns, so that the rest of that operation still has its
    // actor.
    class KeepAlive {
    public:
        explicit KeepAlive(Actor& actor) : actor_(actor) { ++actor_.busy_; }
        ~KeepAlive();
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;

    private:
        Actor& actor_;
    };

    void step(float dt);
    void startBurn();
    void initShadow();
    void placeShadow(engine::Object& shadow);
    void setAttackArea();
    bool isOtherPlayer() const;
    bool countedAsShown() const;
    void uncount();
    bool inHideQueue() const;
    void enqueueHide();
    void leaveHideQueue();
    void storeHeroSkillCD();
    void setHpProperty();
    void sendTargetBar(bool god);

    int busy_ = 0;
    bool pendingObjectDestroy_ = false;
    bool initialised_ = false;
    bool disposing_ = false;
    bool destroying_ = false;
    // The show-count generation in which this player was counted (0: never).
    uint64_t countedEpoch_ = 0;
    // The generation of the queue of players waiting to be shown that holds this one (0: none).
    uint64_t queuedEpoch_ = 0;
    std::unique_ptr<combat::ISkillManager> ownedSkillMgr_;
    engine::Ref<engine::Object> shadow_;
    bool shadowLoading_ = false;
    engine::Ref<engine::Object> clickBox_;
    std::vector<engine::Ref<fx::Effect>> magic_;
    engine::Ref<Actor> master_;
    std::vector<engine::Ref<Actor>> partner_;
    engine::Ref<Actor> shenqi_;
    engine::Ref<Actor> lastHurtActor_;
    engine::Ref<engine::Object> masterMount_;
};

}  // namespace actor
