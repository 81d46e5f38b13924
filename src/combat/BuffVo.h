#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "actor/AbstractActor.h"
#include "combat/FightStateEventDefine.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "fx/Effect.h"
#include "script/CSHelper.h"

namespace combat {

// One buff on an actor: its template, its remaining time and its state bit, 1 shifted left
// by (buff_type - 1) modulo 32.
//
// Inline, because the actors' buff component (below the combat folder) starts, ticks and
// ends the records, and the game data keeps them across a scene change.
class BuffVo {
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

    // The buff's look on the actor. The looks (effects, shader looks, name-pad animations)
    // come with the fight states; until then a buff shows nothing.
    void showDisplay() {}
    void endDisplay(bool isEmpty) {}

    void clearFX() {
        if (fx::Effect* effect = fx.get()) effect->dispose(0);
        fx.reset();
    }
    void showFX(bool show) {
        if (fx::Effect* effect = fx.get()) effect->object().setActive(show);
    }

private:
    void notifyScripts(float time) {
        script::CSHelper::BrocastEvent2Lua("BUFF_STATE",
                                           {script::ScriptValue{int64_t{tpl->id}},
                                            script::ScriptValue{static_cast<double>(time)}});
    }
};

}  // namespace combat
