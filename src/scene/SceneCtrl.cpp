#include "scene/SceneCtrl.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "actor/AbstractActor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "actor/PlayerVo.h"
#include "actor/QVActorFactory.h"
#include "combat/ICombatUIManager.h"
#include "control/ActorCtrl.h"
#include "control/IControlPanel.h"
#include "control/IManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/TransformHelper.h"
#include "fx/ICameraCtrl.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "ui/AbstractControlFactory.h"

namespace scene {
namespace {

constexpr glm::vec3 kDown{0, -1, 0};

fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

control::IControlPanel* controlPanel() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetControlPanel() : nullptr;
}

// The hero's distance to where it stood when it left the last scene; a height difference
// under 1 counts as none.
float distanceToCachedPosition(const glm::vec3& at) {
    glm::vec3 d = at - data::GlobalData::Instance().heroPos;
    if (std::fabs(d.y) < 1.0f) d.y = 0;
    return glm::length(d);
}

}  // namespace

void SceneCtrl::init(int sceneId) {
    if (engine::Object* respawn = engine::Object::find("Respawn")) {
        respawn->setActive(false);
        _respawnPt = respawn;
    }
    _sceneId = sceneId;
}

void SceneCtrl::initHero(const actor::PlayerVo& playerVo) {
    std::shared_ptr<actor::ActorVo> vo = actor::QVActorFactory::newActorVo();
    if (!vo) return;  // no actor can be built without the actor subsystem
    vo->role_id = playerVo.role_id;
    vo->cloth = playerVo.cloth;
    vo->equip = playerVo.equip;
    vo->god_cloth = playerVo.god_cloth;
    vo->god_equip = playerVo.god_equip;
    vo->wingResID = playerVo.wingResID;
    vo->looks_ID = playerVo.looks_ID;
    vo->montResID = playerVo.montResID;
    vo->animal_soulID = playerVo.animal_soulID;
    vo->red_name = playerVo.red_name;
    vo->bShowGod_Colth = playerVo.bShowGod_Colth;
    vo->bShowGod_Equip = playerVo.bShowGod_Equip;
    vo->bShowNameInfo = playerVo.bShowNameInfo;
    vo->teamID = playerVo.teamID;
    vo->fillNativeData(playerVo.currentRoleProf, playerVo.currentRoleLevel, playerVo.currentRoleSex,
                       1);
    vo->obj_id = playerVo.obj_id;
    vo->type = 1;
    vo->name = playerVo.currentRoleName;
    vo->hp_max = playerVo.currentRoleHpMax;
    vo->hp = playerVo.currentRoleHp;
    vo->mp_max = playerVo.currentRoleMpMax;
    vo->mp = playerVo.currentRoleMp;
    vo->aiType = 3001;
    vo->pvpMode = playerVo.pvpMode;
    vo->clan = playerVo.clan;
    vo->titleLevel = playerVo.titleLevel;
    vo->battleTitleLevel = playerVo.battleTitleLevel;
    vo->factionName = playerVo.factionName;
    vo->long_id = playerVo.long_id;
    vo->updateWeapon(playerVo.equip, 0);

    actor::AbstractActorManager& registry = net::QVGameContext::Instance()->getActorManager();
    actor::AbstractActor* hero = registry.getHero();
    if (hero == nullptr) {
        hero = actor::QVActorFactory::instPlayer(vo, true, true);
    } else {
        hero->actorVo = vo;
    }
    if (hero == nullptr) return;
    registry.activeHero(hero);
    hero->applyRootMotion(false);
    if (combat::ICombatUIManager* display = hero->CombatUIMgr) {
        display->showBloodBar(true);
        display->changeBloodBarType(6, 1);
        display->showNamePad(true);
        display->setAllyBlood(true);
        display->ShowAllUIInfo(vo->bShowNameInfo);
    }
    if (hero->ActCtrl && hero->ActCtrl->manual)
        hero->ActCtrl->manual->setHang(playerVo.currentHangState, "", 0);

    engine::Object* heroObject = hero->gameObject();
    if (heroObject != nullptr) {
        if (actor::ActorInterpreter::mode() != 0) {
            heroObject->transform().setPosition(
                control::PathFindingHelper::getRealPos(playerVo.enterScenePos, kDown));
        } else if (engine::Object* respawn = _respawnPt.get()) {
            heroObject->transform().setPosition(respawn->transform().position());
        }
    }
    if (hero->ActCtrl) hero->ActCtrl->resetSendSync();

    // The camera and the control panel follow the current scene's row.
    const std::shared_ptr<const data::TplSceneData> row =
        LevelManager::Instance().curScene().sceneData;
    if (row) {
        if (fx::ICameraCtrl* cam = camera()) {
            cam->Set_cam_dis_multiple(row->camera_distance);
            cam->Reset();
            const std::string& prev = LevelManager::Instance().PrevMapResName();
            const glm::vec3 at = heroObject ? heroObject->transform().position() : glm::vec3(0);
            if (prev.empty() || prev != engine::Runtime::current().world().sceneName() ||
                distanceToCachedPosition(at) > 0.5f) {
                cam->horAngle(static_cast<float>(row->camera_point));
                if (row->cam_rotation == 3 && heroObject != nullptr) {
                    engine::Transform& t = heroObject->transform();
                    t.lookAt({static_cast<float>(row->x), 0, static_cast<float>(row->y)});
                    cam->horAngle(foundation::TransformHelper::getAngleFromToAxixsY(t.forward()));
                }
                cam->setParamsImm();
            }
        }
        if (control::IControlPanel* panel = controlPanel()) {
            if (row->camera_mode == 3) {
                panel->SetCameraBtnState(true);
            } else {
                panel->SetCameraBtnState(false);
                if (row->camera_mode == 1 && heroObject != nullptr) {
                    if (fx::ICameraCtrl* cam = camera())
                        cam->setTarget(&heroObject->transform(), false, false);
                }
            }
            engine::Preferences::current().setInt("System_Setting_cameraModeSetting",
                                                  row->camera_mode);
            data::GameSetting::setCameraMode();
        }
    }

    vo->spouseName = playerVo.spouseName;
    vo->serverName = playerVo.serverName;
    vo->crossServerTeamName = playerVo.crossServerTeamName;
    if (combat::ICombatUIManager* display = hero->CombatUIMgr) {
        display->setUnionName(playerVo.factionName);
        display->SetSpouseName(playerVo.spouseName);
        display->SetServerName(playerVo.serverName);
        display->SetBattleTeamName(playerVo.crossServerTeamName);
    }
    if (vo->looks_ID != 0) hero->updateLooksByLooksID();
}

}  // namespace scene
