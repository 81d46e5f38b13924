#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>

#include "actor/AbstractActor.h"
#include "actor/Actor.h"
#include "actor/ModelObject.h"
#include "actor/QVActorBuffComponent.h"
#include "combat/FightStateEventDefine.h"
#include "combat/ICombatUIManager.h"
#include "combat/ISkillManager.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "script/CSHelper.h"

namespace combat {

// What an actor's scale looks ("large", "small") do to its body model. The body's scale is
// taken before the first look and given back exactly once the last look ends; each keyword
// applies its factor once, however many buffs show it.
struct BuffScaleLooks {
    static constexpr float LARGE = 1.5f;
    static constexpr float SMALL = 0.7f;

    engine::Ref<engine::Object> model;
    glm::vec3 origin{1.0f};
    int large = 0;
    int small = 0;

    void add(engine::Object& body, bool isLarge) {
        if ((large == 0 && small == 0) || model.get() != &body) {
            model = &body;
            origin = body.transform().localScale();
            large = small = 0;
        }
        ++(isLarge ? large : small);
        apply();
    }
    void release(bool isLarge) {
        int& count = isLarge ? large : small;
        if (count > 0) --count;
        apply();
    }

private:
    void apply() {
        engine::Object* body = model.get();
        if (body == nullptr) return;
        float factor = 1;
        if (large > 0) factor *= LARGE;
        if (small > 0) factor *= SMALL;
        body->transform().setLocalScale(origin * factor);
    }
};

// One buff on an actor: its template, its remaining time and its state bit, 1 shifted left
// by (buff_type - 1) modulo 32; its look on the actor (a start effect, a lasting effect, a
// shader look, a name-pad animation), its composite-state request and its notices to the
// scripts.
//
// Inline, because the actors' buff component (below the combat folder) starts, ticks and
// ends the records, and the game data keeps them across a scene change. Held shared: the
// subscriptions a record makes (the actor's mount changes, the skill uses that end
// invisibility) hold it weakly.
class BuffVo : public std::enable_shared_from_this<BuffVo> {
public:
    static constexpr int32_t BUFF_STATE_STUN = 1;
    static constexpr int32_t BUFF_STATE_POISION = 2;
    static constexpr int32_t BUFF_STATE_MUTE = 4;
    static constexpr int32_t BUFF_STATE_SLOW = 256;
    static constexpr int32_t BUFF_STATE_INVISIBLE = 1024;

    // The state bit of a buff type.
    static int32_t stateBitOf(int32_t buffType) {
        return static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(buffType - 1) & 31u));
    }

    explicit BuffVo(std::shared_ptr<const data::TplBuff> row) : tpl(std::move(row)) {
        if (tpl) buffState = stateBitOf(tpl->buff_type);
    }
    BuffVo(std::shared_ptr<const data::TplBuff> row, float time) : BuffVo(std::move(row)) {
        leftTime = time;
    }
    BuffVo(const BuffVo&) = delete;
    BuffVo& operator=(const BuffVo&) = delete;

    float leftTime = 0;
    bool forever = false;
    std::shared_ptr<const data::TplBuff> tpl;
    int32_t buffState = 0;
    // The lasting effect of the buff, while shown.
    engine::Ref<fx::Effect> fx;
    engine::Ref<actor::AbstractActor> ownerActor;

    int32_t id() const { return tpl ? tpl->id : 0; }

    // Starts the buff: the time given (> 0), forever for about -0.001, else the template's
    // time; shows it, asks the actor for its composite state and tells the scripts of the
    // hero's buffs.
    void startBuff(float time) {
        actor::AbstractActor* actor = ownerActor.get();
        if (!tpl || actor == nullptr) {
            engine::Log::error("Start Not init Buff!");
            return;
        }
        if (forever) {
            leftTime = -0.001f;
        } else if (time > 0) {
            leftTime = time;
            forever = false;
        } else if (std::fabs(time * 1000 + 1) < 0.01f) {
            forever = true;
        } else {
            leftTime = static_cast<float>(tpl->buff_time) / 1000.0f;
            forever = false;
        }
        showDisplay();
        Add_Composit_State request;
        request.state = buffState;
        actor->RequestAction(request);
        if (actor->isMain) notifyScripts(leftTime);
    }

    // Ends the buff: its effects, its look (isEmpty: the last of its state bit goes), its
    // composite state, and the hero's notice with time 0.
    void endBuff(bool isEmpty) {
        clearFX();
        actor::AbstractActor* actor = ownerActor.get();
        if (actor == nullptr) return;
        endDisplay(isEmpty);
        leftTime = 0;
        Remove_Composit_State request;
        request.state = buffState;
        actor->RequestAction(request);
        if (actor->isMain && tpl) notifyScripts(0);
    }

    void update(float deltaTime) { leftTime -= deltaTime; }

    // The buff's look, once the actor's model has loaded: the start effect at the buff mount
    // point, the lasting effect on the body or at the mount point (mounted again whenever
    // the actor's mount changes), the shader look and the name-pad animation.
    void showDisplay() {
        actor::Actor* actor = owner();
        if (actor == nullptr || !tpl || !actor->finishLoad) return;
        const data::TplBuff& row = *tpl;
        if (!row.effect_pre.empty()) {
            if (fx::Effect* pre =
                    fx::Effect::getEffect(effectId(row.effect_pre), 1, 0, true, true, false))
                mountAtBuffPoint(*actor, *pre);
        }
        if (!row.effect_display.empty()) {
            subscribeMount(*actor);
            fx = fx::Effect::getEffect(effectId(row.effect_display), 0, 0, true, true, false);
            mountLasting(*actor);
        }
        showLook(*actor, row.shader_display);
        if (!row.buff_anim.empty()) {
            if (ICombatUIManager* display = actor->CombatUIMgr)
                display->ShowBuffAnim(row.buff_anim);
        }
    }

    // Ends the look when the last buff of the state bit goes (isEmpty). The scale looks count
    // per buff instead, so that the body's scale comes back exactly.
    void endDisplay(bool isEmpty) {
        actor::Actor* actor = owner();
        if (actor == nullptr || !tpl) return;
        releaseScale(*actor);
        const std::string& look = tpl->shader_display;
        if (look.empty() || !isEmpty) return;
        if (look == "freeze") {
            actor->endFreeze();
            actor->setAnimSpeed(1);
        } else if (look == "golden" || look == "poison" || look == "crazy") {
            actor->restoreRim();
        } else if (look == "frost") {
            actor->endFlow();
        } else if (look == "invisible") {
            if (actor->isMain) {
                actor->endCloakFade();
            } else {
                actor->show(false);
            }
            if (ISkillManager* skills = actor->skillMgr)
                skills->SKILL_USED.remove(skillUsedHandler());
        } else if (look == "namePadAnim") {
            if (ICombatUIManager* display = actor->CombatUIMgr) display->ShowBuffAnim("");
        }
        if (!tpl->buff_anim.empty()) {
            if (ICombatUIManager* display = actor->CombatUIMgr) display->ShowBuffAnim("");
        }
    }

    void clearFX() {
        if (fx::Effect* effect = fx.get()) effect->dispose(kTailHandOver);
        fx.reset();
        if (tpl && !tpl->effect_display.empty()) {
            if (actor::Actor* actor = owner()) actor->MOUNT.remove(mountHandler());
        }
    }
    void showFX(bool show) {
        if (fx::Effect* effect = fx.get()) effect->object().setActive(show);
    }

    // The actor's mount changed: the lasting effect is mounted again.
    void mountCallback(actor::Actor* actor) {
        actor::Actor* self = owner();
        if (fx.get() == nullptr || self == nullptr) return;
        mountLasting(*self);
    }

    // A skill was used: one that is neither of cast type 1 nor 2 ends the whole state bit
    // (using such a skill ends invisibility).
    void endBuffCallback(ISkillVo* skill) {
        actor::Actor* actor = owner();
        if (actor == nullptr || skill == nullptr) return;
        const int32_t cast = skill->getCastType();
        if (cast == 1 || cast == 2) return;
        if (auto* buffs = actor->buffComponent()) buffs->removeBuffState(buffState);
    }

private:
    // Seconds the lasting effect's trails run on after it ends.
    static constexpr float kTailHandOver = 1.0f;

    actor::Actor* owner() const {
        actor::AbstractActor* actor = ownerActor.get();
        return actor ? actor->asActor() : nullptr;
    }
    static int32_t effectId(const std::string& text) {
        int32_t id = 0;
        foundation::StringUtils::parseInt32(text, id);
        return id;
    }
    glm::vec3 mountOffset(actor::Actor& actor) const {
        const float high = tpl ? static_cast<float>(tpl->effect_high) : 0.0f;
        return glm::vec3(0, 1, 0) * actor.getOriginHeight() * high / 1000.0f;
    }
    void mountAtBuffPoint(actor::Actor& actor, fx::Effect& effect) {
        if (engine::Object* point = actor.BuffMountPoint())
            effect.mountEffect(&point->transform(), true, true, mountOffset(actor));
    }
    void mountLasting(actor::Actor& actor) {
        fx::Effect* effect = fx.get();
        if (effect == nullptr) return;
        if (tpl->effect_follow == 1) {
            effect->mountEffect(&actor, true, false, mountOffset(actor));
            effect->behaviour().active = true;
        } else {
            mountAtBuffPoint(actor, *effect);
        }
    }

    void showLook(actor::Actor& actor, const std::string& look) {
        if (look == "freeze") {
            actor.setFreeze();
            actor.setAnimSpeed(0);
        } else if (look == "golden") {
            actor.setRim(glm::vec4(1, 0.1686f, 0, 1), 1, 0.1f);
        } else if (look == "poison") {
            actor.setRim(glm::vec4(0.2f, 1, 0.1f, 1), 2, 0.5f);
        } else if (look == "frost") {
            actor.setFlow();
        } else if (look == "invisible") {
            actor.setCloakFade(0.5f, 0, 0.8f, glm::vec4(1), "", false);
            if (ISkillManager* skills = actor.skillMgr) skills->SKILL_USED.add(skillUsedHandler());
        } else if (look == "crazy") {
            actor.setRim(glm::vec4(1, 0, 0, 0), 1.67f, 0.13f);
        } else if (look == "large" || look == "small") {
            applyScale(actor, look == "large");
        }
    }

    // The scale looks, kept by the actor's buff manager.
    BuffScaleLooks* scaleLooks(actor::Actor& actor);
    void applyScale(actor::Actor& actor, bool isLarge) {
        if (scaleShown_) return;
        BuffScaleLooks* looks = scaleLooks(actor);
        actor::ModelObject* body = actor.MetaModelObject();
        engine::Object* model = body ? body->getModel() : nullptr;
        if (looks == nullptr || model == nullptr) return;
        looks->add(*model, isLarge);
        scaleShown_ = true;
        scaleLarge_ = isLarge;
    }
    void releaseScale(actor::Actor& actor) {
        if (!scaleShown_) return;
        scaleShown_ = false;
        if (BuffScaleLooks* looks = scaleLooks(actor)) looks->release(scaleLarge_);
    }

    void subscribeMount(actor::Actor& actor) { actor.MOUNT.add(mountHandler()); }
    // Handlers that reach this record only while it lives.
    actor::Actor::ActorHandler::Handler mountHandler() {
        return {engine::OwnerToken{this, 1}, [self = weak_from_this()](actor::Actor* a) {
                    if (auto buff = self.lock()) buff->mountCallback(a);
                }};
    }
    foundation::HandlerList<void(ISkillVo*)>::Handler skillUsedHandler() {
        return {engine::OwnerToken{this, 2}, [self = weak_from_this()](ISkillVo* skill) {
                    if (auto buff = self.lock()) buff->endBuffCallback(skill);
                }};
    }

    void notifyScripts(float time) {
        script::CSHelper::BrocastEvent2Lua("BUFF_STATE",
                                           {script::ScriptValue{int64_t{tpl->id}},
                                            script::ScriptValue{static_cast<double>(time)}});
    }

    bool scaleShown_ = false;
    bool scaleLarge_ = false;
};

}  // namespace combat

// The buff manager keeps the scale looks the records reach through their actor.
#include "combat/BuffMgr.h"
