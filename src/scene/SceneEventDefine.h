#pragma once

#include <cstdint>

#include "foundation/EventDefine.h"
#include "foundation/GameEventId.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/C2G_Scene_Ready.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/C2G_Scene_Switch.h"
#include "net/C2G_Scene_sync_pos.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Scene_AOI.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/QVMessageFactory.h"
#include "scene/SceneActorEnterSceneActionEvent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneChangeLightToneActionEvent.h"
#include "scene/SceneClearDramaActorActionEvent.h"
#include "scene/SceneDramaActorEnterSceneActionEvent.h"
#include "scene/SceneEditorLigtActionEvent.h"
#include "scene/SceneHideAllNpcActionEvent.h"
#include "scene/SceneInitWeatherActionEvent.h"
#include "scene/SceneLightningActionEvent.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/SceneRefreshFogPlaneActionEvent.h"
#include "scene/SceneSetEffectDetailLevel.h"
#include "scene/SceneSetGlassVisibleActionEvent.h"
#include "scene/SceneSkipDramaActionEvent.h"
#include "scene/Scene_HideAllActor_AE.h"
#include "scene/SwitchSceneEvent.h"

namespace scene {

// The scene module's action-event and message ids, the names of its game events, and the
// registration of its classes with the message factory.
struct SceneEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t SceneHideAllNpcActionEvent = E::Scene_Message_Begin;
    static constexpr int16_t SceneActorLeaveSceneActionEvent = E::Scene_Message_Begin + 10001;
    static constexpr int16_t SceneSetGlassVisibleActionEvent = E::Scene_Message_Begin + 10002;
    static constexpr int16_t ScenePlayDramaActionEvent = E::Scene_Message_Begin + 10003;
    static constexpr int16_t SceneSkipDramaActionEvent = E::Scene_Message_Begin + 10004;
    static constexpr int16_t SceneChangeLightToneActionEvent = E::Scene_Message_Begin + 10005;
    static constexpr int16_t SceneRefreshFogPlaneActionEvent = E::Scene_Message_Begin + 10006;
    static constexpr int16_t SceneEditorLigtActionEvent = E::Scene_Message_Begin + 10007;
    static constexpr int16_t SceneInitWeatherActionEvent = E::Scene_Message_Begin + 10008;
    static constexpr int16_t SceneActorEnterSceneActionEvent = E::Scene_Message_Begin + 10009;
    static constexpr int16_t SceneLightningActionEvent = E::Scene_Message_Begin + 10010;
    static constexpr int16_t SceneDramaActorEnterSceneActionEvent = E::Scene_Message_Begin + 10011;
    static constexpr int16_t SceneClearDramaActorActionEvent = E::Scene_Message_Begin + 10012;
    static constexpr int16_t Scene_HideAllActor_AE = E::Scene_Message_Begin + 10013;
    static constexpr int16_t SceneSetEffectDetailLevelEvent = E::Scene_Message_Begin + 10014;
    static constexpr int16_t C2G_Scene_Start_Move = E::Scene_Message_Begin + 3;
    static constexpr int16_t C2G_Scene_Stop_Move = E::Scene_Message_Begin + 5;
    static constexpr int16_t C2G_Scene_Ready = E::Scene_Message_Begin + 53;
    static constexpr int16_t G2C_Scene_AOI = E::Scene_Message_Begin + 72;
    static constexpr int16_t C2G_Scene_Switch = E::Scene_Message_Begin + 51;
    static constexpr int16_t G2C_Scene_Switch = E::Scene_Message_Begin + 52;
    static constexpr int16_t C2G_Scene_sync_pos = E::Scene_Message_Begin + 75;
    static constexpr int16_t C2G_Scene_PickUp = E::Scene_Message_Begin + 81;
    static constexpr int16_t G2C_Scene_PickUp = E::Scene_Message_Begin + 83;
    static constexpr int16_t G2C_Scene_State_Change = E::Scene_Message_Begin + 90;
    static constexpr int16_t G2C_Scene_ShowTeXiao = E::Scene_Message_Begin + 91;
    static constexpr int16_t SwitchScene = E::Scene_Message_Begin + 10052;
    static constexpr int16_t G2C_Monster_owner_transfer = E::Monster_message_Begin + 2;

    static inline const foundation::GameEventId ScenePlayDramaGameEvent{"ScenePlayDramaGameEvent"};
    static inline const foundation::GameEventId SceneSkipDramaGameEvent{"SceneSkipDramaGameEvent"};
    static inline const foundation::GameEventId SceneDramaFinishGameEvent{
        "SceneDramaFinishGameEvent"};

    // The scene's local events and its messages to and from the server, in this order; the
    // actor-enters event is offered directly and never made by id.
    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<scene::SceneHideAllNpcActionEvent>(SceneHideAllNpcActionEvent);
        F::addMessage<scene::SceneActorLeaveSceneActionEvent>(SceneActorLeaveSceneActionEvent);
        F::addMessage<scene::SceneSetGlassVisibleActionEvent>(SceneSetGlassVisibleActionEvent);
        F::addMessage<scene::SceneSetEffectDetailLevel>(SceneSetEffectDetailLevelEvent);
        F::addMessage<scene::ScenePlayDramaActionEvent>(ScenePlayDramaActionEvent);
        F::addMessage<scene::SceneSkipDramaActionEvent>(SceneSkipDramaActionEvent);
        F::addMessage<scene::SceneChangeLightToneActionEvent>(SceneChangeLightToneActionEvent);
        F::addMessage<scene::SceneRefreshFogPlaneActionEvent>(SceneRefreshFogPlaneActionEvent);
        F::addMessage<scene::SceneEditorLigtActionEvent>(SceneEditorLigtActionEvent);
        F::addMessage<scene::SceneInitWeatherActionEvent>(SceneInitWeatherActionEvent);
        F::addMessage<scene::SceneLightningActionEvent>(SceneLightningActionEvent);
        F::addMessage<scene::SceneDramaActorEnterSceneActionEvent>(
            SceneDramaActorEnterSceneActionEvent);
        F::addMessage<scene::SceneClearDramaActorActionEvent>(SceneClearDramaActorActionEvent);
        F::addMessage<scene::Scene_HideAllActor_AE>(Scene_HideAllActor_AE);
        F::addMessage<net::C2G_Scene_Ready>(C2G_Scene_Ready);
        F::addMessage<net::G2C_Scene_AOI>(G2C_Scene_AOI);
        F::addMessage<net::C2G_Scene_Switch>(C2G_Scene_Switch);
        F::addMessage<net::G2C_Scene_Switch>(G2C_Scene_Switch);
        F::addMessage<scene::SwitchSceneEvent>(SwitchScene);
        F::addMessage<net::C2G_Scene_sync_pos>(C2G_Scene_sync_pos);
        F::addMessage<net::C2G_Scene_Start_Move>(C2G_Scene_Start_Move);
        F::addMessage<net::G2C_Scene_State_Change>(G2C_Scene_State_Change);
        F::addMessage<net::C2G_Scene_PickUp>(C2G_Scene_PickUp);
        F::addMessage<net::G2C_Scene_PickUp>(G2C_Scene_PickUp);
        F::addMessage<net::G2C_Monster_owner_transfer>(G2C_Monster_owner_transfer);
        F::addMessage<net::C2G_Scene_Stop_Move>(C2G_Scene_Stop_Move);
        F::addMessage<net::G2C_Scene_ShowTeXiao>(G2C_Scene_ShowTeXiao);
    }
};

}  // namespace scene
