#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/Actor.h"
#include "engine/Ref.h"
#include "foundation/QVConcreteComponent.h"

namespace combat {
class ICombatUIManager;
}
namespace control {
class IActorCtrl;
}
namespace fx {
class Effect;
}

namespace actor {

class Actor;
class ActorMsg;
class ActorVo;
class ModelObject;

// The presentation component of an actor (tag "Proxy3DComponent"): its models by part key,
// its controller, its overhead display, its speech bubbles, its mount points and the effects
// that follow it. The actor calls it; it calls nothing back in the actor but the model-load
// callbacks the actor hands in.
//
// What this build has of it: the mount points, the controller by kind, the overhead display
// with its forwarders, the models by key (each delivered to its callback in the proxy's next
// step, as a load would), their visibility and layers, the animation state asked for, the
// effects that follow the actor, and the last material look asked for. Asset loading,
// animators and materials come with the actor's presentation.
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
    // Replaces the model of the key (none removes it); the old one is disposed.
    void setModel(const std::string& key, std::unique_ptr<ModelObject> model);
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

    // --- animation ---
    void playAnim(const std::string& state);
    void setAnimSpeed(float speed);
    void applyRootMotion(bool value) { rootAnimMotion = value; }
    void setAnimState(bool isDead, int state);
    bool RootAnimMotion() const { return rootAnimMotion; }
    bool ApplyAlwaysAnim() const { return applyAlwaysAnim; }
    void ApplyAlwaysAnim(bool value) { applyAlwaysAnim = value; }
    // The state the actor was last asked to play (-1 before any), and the last speed and
    // named animation.
    int animState() const { return _lastPlayedAnimState; }
    float animSpeed() const { return animSpeed_; }
    const std::string& lastAnim() const { return lastAnim_; }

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
    ActorMsg* ActMsg() const { return actorMsg_.get(); }

    // --- effects ---
    void setEffectVisible(bool value);
    void updateFootEffectShow();
    void setFootEffectVisible(bool value);
    std::size_t effectCount() const { return effectList_.size(); }
    int32_t footEffectId() const { return footEffectId_; }

    // --- mount points ---
    engine::Object* HeadMountPoint() const { return headMountPoint_.get(); }
    void HeadMountPoint(engine::Object* value) { headMountPoint_ = value; }
    engine::Object* BuffMountPoint() const { return buffMountPoint_.get(); }
    void BuffMountPoint(engine::Object* value) { buffMountPoint_ = value; }

    // --- material looks (forwarded to the models) ---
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
    // The name of the last look asked for ("" for none), for the presentation to take up.
    const std::string& lastLook() const { return lastLook_; }

private:
    struct Part {
        std::string key;
        std::unique_ptr<ModelObject> model;
    };
    struct PendingLoad {
        std::string key;
        ModelCallBack callback;
    };
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;

    void changeBody(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback,
                    const std::string& changeShader, int lightMode);
    void changeWeapon(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeWing(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeMount(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void changeEquip(const std::string& partKey, const ActorVo& actorVo, ModelCallBack callback);
    void clearModels();
    ModelObject& makeModel(const std::string& key, int32_t modelId, const std::string& resName);
    void load(const std::string& key, ModelCallBack callback);
    void deliverLoads();
    void placeHeadMount(float height);
    void onAddEffect(foundation::QVSimulationObject* sender, const Pack& pack);
    void onRemoveEffect(foundation::QVSimulationObject* sender, const Pack& pack);
    void look(const char* name) { lastLook_ = name; }

    engine::Ref<Actor> actor_;
    ModelObject* _rootObject = nullptr;
    std::vector<Part> modelObjectDict_;
    std::vector<std::pair<std::string, ModelCallBack>> modelCallbackDict_;
    std::vector<PendingLoad> pending_;
    std::vector<PendingLoad> delivering_;
    std::vector<engine::Ref<fx::Effect>> effectList_;
    std::string _defaultShader;
    int _lightModel = 0;
    bool _attachToUI = false;
    std::unique_ptr<control::IActorCtrl> ctrl_;
    std::unique_ptr<combat::ICombatUIManager> combatUIMgr_;
    std::unique_ptr<ActorMsg> actorMsg_;
    engine::Ref<fx::Effect> _mountFX;
    engine::Ref<engine::Object> headMountPoint_;
    engine::Ref<engine::Object> buffMountPoint_;
    engine::Ref<engine::Object> footMountPoint_;
    int32_t footEffectId_ = 0;
    engine::Ref<fx::Effect> footEffect_;
    bool footVisible_ = true;
    bool rootAnimMotion = false;
    bool applyAlwaysAnim = false;
    int _lastPlayedAnimState = -1;
    float animSpeed_ = 1;
    std::string lastAnim_;
    std::string lastLook_;
    bool modelShown_ = true;
};

}  // namespace actor
