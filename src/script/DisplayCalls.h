#pragma once

#include <optional>
#include <string>

#include "engine/Object.h"

struct lua_State;

namespace script {

// The scripts' calls that decorate actors: overhead messages, floating numbers and texts,
// titles and kill titles, the name pad, NPC state flags, the god-equipment look and animator
// parameters. A missing actor makes a call do nothing. Registered as functions of the script
// class LuaHelper.
class DisplayCalls {
public:
    static void ShowTargetUIInfo(const std::string& instId, bool show);
    // Also the click box; a hidden actor stops being the hero's locked target.
    static void ShowTargetClickInfo(const std::string& instId, bool show);
    static void SetActorShowMsg(engine::Object* go, const std::string& text, float time,
                                float delay);
    static void showActorMsg(const std::string& instId, const std::string& text, float time,
                             float delay);
    static void ShowTipsInMonsterHead(int32_t refId, const std::string& text, int32_t time,
                                      int32_t delay);
    static void flyText(int64_t value, int32_t kind);
    static void ActorFlyText(const std::string& instId, int64_t value, int32_t kind);
    static void flyTextCommon(const std::string& text, float offset);
    static void flyTextLabel(const std::string& text, float offset, int32_t fontSize);
    // Object id -1 is the hero; without one only the player record keeps the flags.
    static void ChangeAvatarByShield(int32_t objId, bool godWeapon, bool godCloth, bool rebuild);
    static void SetActorLevelUpState(int32_t objId, bool state);
    // The pad reads "[ffffff]Lv.{level}[-] [3acb2f]{name}[-]".
    static void SetActorShowNamePad(int32_t objId, bool show, int32_t level);
    // Title ids joined by "|"; none clears the hero's titles.
    static void SetPlayerTitle(const std::optional<std::string>& ids);
    static void SetOtherPlayerTitle(int32_t roleId, const std::optional<std::string>& json);
    // An actor not built yet gets the kill title on its waiting record.
    static void SetPlayerKillTitle(int32_t objId, const std::optional<std::string>& templateName);
    static void SetHeroKillTitle(const std::optional<std::string>& templateName);
    static void UpdateNpcState(int32_t npcId, int32_t state);
    // Stops the actor and knocks it back against its facing by the distance over the duration.
    static void hitBackActor(const std::string& instId, float distance, float duration,
                             float power);
    // An effect of the pool on the actor for the duration, bound at the offset.
    static void ActorAddEffect(const std::string& instId, int32_t effectId, float duration, float x,
                               float y, float z);
    // A scene effect from the pool at the point, living as long as its table row says (the
    // old one goes back to the pool first); null for an unknown effect.
    static engine::Object* getSceneEffectById(int32_t effectId, float x, float y, float z,
                                              engine::Object* oldEffect);
    static void SetIntAnimatorStateByLayer(const std::string& tag, const std::string& name,
                                           int32_t value, float speed);
    static void SetIntAnimatorState(engine::Object* go, const std::string& name, int32_t value,
                                    float speed);

    static void Bind(lua_State* L);
};

}  // namespace script
