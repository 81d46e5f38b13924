#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actor/Actor.h"
#include "actor/ActorMsg.h"
#include "actor/ActorEffectObject.h"
#include "actor/AnimationCtrl.h"
#include "engine/Ref.h"
#include "engine/SmallVector.h"
#include "foundation/QVConcreteComponent.h"

namespace combat {
class ICombatUIManager;
}
namespace control {
class IActorCtrl;
}
namespace data {
struct TplChaRes;
}
namespace fx {
class Effect;
}

namespace actor {

class Actor;
class ActorVo;
class ModelObject;

// The presentation component of an actor (tag "Proxy3DComponent"): its models by part key
// (body, weapons, wing, mount, equipment pieces), its controller, its overhead display, its
// speech bubbles, its mount points (head, buff, foot) with the effects mounted on the last
// two, and the effects that follow it. It builds each model through the model pool, drives
// the models' animators through its animation controller and forwards the actor's timed
// material looks to the models. The actor calls it; it calls nothing back in the actor but
// the model-load callbacks the actor hands in.
class QVActorProxy3DComponent : public foundation::QVConcreteComponent<Actor> {
public:
    using ModelCallBack = std::function<void(ModelObject*)>;

    QVActorProxy3DComponent();
    ~QVActorProxy3DComponent() override;

    // --- set-up and tear-down ---
    void init(Actor* actor, int actorCtrlType, bool initCombatUI, bool attachToUI,
              engine::Transform* pointTransform);
    void initCombatUIMgr(Actor* actor, bool initUI);
    void ready() override;
    void suspend() override {}
    void destroy() override { destroyAll(); }
    void destroyAll();
    void DestroyRootObject();

    // --- models ---
    void changeModel(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback,
                     const std::string& changeShader, int lightMode);
    ModelObject* getModel(const std::string& key) const;
    // Replaces the model of the key (none removes it); the old one goes back to the pool.
    void setModel(const std::string& key, std::shared_ptr<ModelObject> model);
    engine::Transform* getMount(const std::string& name) const;
    void onFinishLoad(int layer, engine::Transform* transform, bool showModel, bool isDead,
                      Actor* actor, const ActorVo& actorVo);
    void onFinishLoadWeapon(ModelObject* mo, int layer, Actor* actor);
    void onFinishLoadWing(ModelObject* mo, Actor* actor);
    void onFinishLoadMount(ModelObject* mo, Actor* actor, engine::Transform* transform, int layer);
    void setModelDisplay(bool value);
    void show(bool showUI);
    void hide(bool hideUI);
    void setLayer(int layer);
    float getOriginHeight() const;
    void setEquipVisible(bool isVisible, ActorVo& vo);
    void setModelCallback(const std::string& key, ModelCallBack callback);
    ModelCallBack getModelCallback(const std::string& key) const;
    void changeColor(const glm::vec4&) {}
    std::size_t modelCount() const { return modelObjectDict_.size(); }

    // --- animation (nothing before the body's animator came) ---
    void playAnim(const std::string& state);
    void setAnimSpeed(float speed);
    void applyRootMotion(bool value);
    void setAnimState(bool isDead, int state);
    void addAnimator(engine::Object* animObj, Actor* actor);
    AnimationCtrl* AnimCtrl() { return animCtrlMade_ ? &animCtrl_ : nullptr; }
    bool RootAnimMotion() const { return rootAnimMotion; }
    bool ApplyAlwaysAnim() const { return applyAlwaysAnim; }
    void ApplyAlwaysAnim(bool value) { applyAlwaysAnim = value; }
    // The state asked for before there was an animation controller (-1 for none).
    int lastPlayedAnimState() const { return _lastPlayedAnimState; }
    // What the actor was last asked to show, whether or not a model or animator was there to
    // show it: the state (-1 before any), the named animation, the speed, and the material
    // look ("" once it ended).
    int animState() const { return asked_.state; }
    const std::string& lastAnim() const { return asked_.anim; }
    float animSpeed() const { return asked_.speed; }
    const std::string& lastLook() const { return asked_.look; }

    // --- controller ---
    void update(float deltaTime);
    void lateUpdate(float deltaTime);
    void onStart();
    void revive(bool isMain);
    void setDead(bool animate);
    void setMoveAnimIndex(int index);
    bool onHurt();
    bool isHang() const;
    control::IActorCtrl* ActCtrl() const { return ctrl_.get(); }

    // --- overhead display ---
    combat::ICombatUIManager* CombatUIMgr() const { return combatUIMgr_.get(); }
    void checkBloodBarVisible();
    void updateNameColor();
    void refreshBloodBar();
    void refreshGodBloodBar();
    void showBloodBar(bool show);
    void showNamePad(bool show);
    void showTitlePad(bool show);
    void ShowAllUIInfo(bool show);
    void addFly(int64_t value, float waitTime, const std::string& data, int type, int fontSize,
                bool isCritical, bool isMiss, bool self, float offsetY);

    // --- speech bubbles ---
    void CheckTrigger(int triggerType, Actor* actor);
    ActorMsg* ActMsg() { return actorMsg_ ? &*actorMsg_ : nullptr; }

    // --- effects ---
    // The effect mount of that mount point ("buffMountPoint", "footMountPoint"), or none.
    ActorEffectObject* getEffectObject(const std::string& mountPointName) const;
    void setEffectVisible(bool value);
    void updateFootEffectShow();
    void setFootEffectVisible(bool value);
    std::size_t effectCount() const { return effectList_.size(); }
    fx::Effect* MountFX() const;

    // --- mount points ---
    engine::Object* HeadMountPoint() const { return headMountPoint_.get(); }
    void HeadMountPoint(engine::Object* value) { headMountPoint_ = value; }
    engine::Object* BuffMountPoint() const { return buffMountPoint_.get(); }
    void BuffMountPoint(engine::Object* value) { buffMountPoint_ = value; }

    // --- material looks, forwarded to the loaded models ---
    void setFlashFade(float fadeTime, const glm::vec4& color, float power);
    void setAlphaFade(float fadeTime, float startValue, float endValue);
    void setRimFade(float fadeTime, const glm::vec4& color, float intensity);
    void setRim(const glm::vec4& color, float intensity, float sharp);
    void restoreRim();
    void setBurnFade(float fadeTime, float startValue, float endValue, const glm::vec4& color);
    void setCloakFade(float fadeTime, float startValue, float endValue, const glm::vec4& color,
                      const std::string& targetModel, bool autoDel);
    void endCloakFade();
    void setFreeze();
    void endFreeze();
    void setFlow();
    void endFlow();
    void updateModel(float deltaTime);
    void updateShaderFeature(int lightModel);
    void resetMtConst();

private:
    struct Part {
        std::string key;
        std::shared_ptr<ModelObject> model;
    };
    // A mount's effects lie in the proxy's room for them or, past that, in their own object.
    struct EffectMount {
        std::string name;
        ActorEffectObject* mount;
        std::unique_ptr<ActorEffectObject> own;
    };
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;

    void changeBody(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback,
                    const std::string& changeShader, int lightMode);
    void changeWeapon(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeWing(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeMount(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeEquip(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void clearModels();
    // A model of the pool under the key, stored under the part key.
    ModelObject& takeModel(const std::string& partKey, const std::string& poolKey);
    void load(ModelObject& model, const std::shared_ptr<const data::TplChaRes>& row,
              ModelCallBack callback);
    void placeHeadMount(float height);
    // Adds the effects of a mount point under the name.
    ActorEffectObject& addEffectMount(const char* name, engine::Object* point);
    // Calls f with every loaded model.
    template <class F>
    void eachLoaded(F&& f);
    void onAddEffect(foundation::QVSimulationObject* sender, const Pack& pack);
    void onRemoveEffect(foundation::QVSimulationObject* sender, const Pack& pack);

    engine::Ref<Actor> actor_;
    std::shared_ptr<ModelObject> _rootObject;
    std::vector<std::pair<std::string, ModelCallBack>> modelCallbackDict_;
    std::vector<engine::Ref<fx::Effect>> effectList_;
    std::string _defaultShader;
    int _lightModel = 0;
    bool _attachToUI = false;
    // Made on the first trigger, and held in place on the line of the controller, which the
    // frame's step reads next: most monsters never get a bubble, and the step looks at their
    // empty list without reading an object apart.
    std::optional<ActorMsg> actorMsg_;
    std::unique_ptr<control::IActorCtrl> ctrl_;
    std::unique_ptr<combat::ICombatUIManager> combatUIMgr_;
    // Room for the body in place: most actors wear nothing else.
    engine::SmallVector<Part, 1> modelObjectDict_;
    // Set by the models when one of them may come to have fades to step (see
    // ModelObject::watchFades); cleared by the model step once none has. The frame steps the
    // models twice, and most have nothing to step: this spares reading each of them.
    bool fadesMayRun_ = false;
    // Whether the animation controller is made (with the body's first animator): kept here,
    // with the flags the frame's steps read, rather than after the controller's own values.
    bool animCtrlMade_ = false;
    bool rootAnimMotion = false;
    bool applyAlwaysAnim = false;
    int _lastPlayedAnimState = -1;
    // Held in place, after what the frame's steps read of the proxy, so that its own step
    // reads on from there instead of from an object apart.
    AnimationCtrl animCtrl_;
    engine::SmallVector<EffectMount, 2> actorEffectObjectDict_;
    // Room for the effects of the buff and foot mount points, which every proxy has.
    std::optional<ActorEffectObject> effectRoom_[2];
    engine::Ref<fx::Effect> _mountFX;
    engine::Ref<engine::Object> headMountPoint_;
    engine::Ref<engine::Object> buffMountPoint_;
    struct Asked {
        int state = -1;
        std::string anim;
        float speed = 1;
        std::string look;
    } asked_;
};

}  // namespace actor
