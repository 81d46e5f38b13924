#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "foundation/HandlerList.h"
#include "scene/AbstractScene.h"

namespace actor {
class AbstractActor;
class QVAOIComponent;
}  // namespace actor
namespace control {
class AbstractJumpPoint;
}
namespace foundation {
class QVComponent;
}

namespace scene {

class QVDramaComponent;
class QVSceneObjectComponent;
class QVSceneProxy3DComponent;
class QVSceneTargetComponent;

// The simulation object of the current scene: it holds the scene's type, id and table row,
// owns the scene's components, runs the load sequence that the presenter's switch drives
// (reporting weighted progress), and tears everything down when the scene is left. The level
// manager adds it to the persistent engine object. Main thread only.
class SceneBase : public AbstractScene {
public:
    static constexpr int SCENE_TYPE_NONE = 0;
    static constexpr int SCENE_TYPE_LOGIN = 1;
    static constexpr int SCENE_TYPE_SELECT_CHAR = 2;
    static constexpr int SCENE_TYPE_MAIN = 3;
    static constexpr int SCENE_TYPE_TEST = 4;
    static constexpr int SCENE_TYPE_EMPTY = 5;

    // The progress weight, in hundredths, of steps 0 to 3.
    static constexpr std::array<int, 4> stepValue{5, 85, 5, 5};

    // The progress texts of the load steps.
    static constexpr const char* kBuildingBackground = "배경을 구축중…";
    static constexpr const char* kEnteringGame = "게임으로 들어가는 중…";
    static constexpr const char* kBuildingBarrier = "장벽을 구축중입니다…";
    static constexpr const char* kTrainingHeroes = "새로운 용사 교육 중... ";

    using PreEnterCallback = foundation::HandlerList<void(SceneBase&)>;
    // Called with the scene once it is about to be entered (the level manager's music).
    PreEnterCallback preEnterCallback;

    // Makes the components, in their order under their tags; the ones of subsystems that
    // supply none are left out.
    SceneBase();
    ~SceneBase() override;

    // Stores both and looks the table row of the id up.
    void setSceneData(int type, int sceneId);
    std::string GetEngineSceneName() const override;

    // The sequence: LoadScene, LoadSceneDrama, PreEnter, PreLoad, Enter.
    engine::Routine Load(bool isLoading) override;

    virtual engine::Routine PreLoad(bool isLoading);
    virtual engine::Routine LoadEmptyScene();
    virtual engine::Routine LoadScene(bool isLoading);
    virtual engine::Routine LoadSceneDrama(bool isLoading);
    virtual engine::Routine PreEnter(bool isLoading);
    virtual engine::Routine Enter(bool isLoading);
    void PreDispose(bool isChangeScene) override;
    void removeSkillMagic(const std::string& key) override;
    // Sends (the weights of the steps before `step` + the weight of `step` × v) / 100.
    virtual void UpdateProgress(int step, float v, const std::string& msg);
    // Passes the values straight to the progress callback.
    void notifyProgessChange(float value, const std::string& key);

    // The components, each looked up by its tag once and kept; none where a scene has none.
    QVSceneProxy3DComponent* getSceneProxy3D();
    actor::QVAOIComponent* getAOIComponent();
    QVSceneObjectComponent* getSceneObjectComponent();
    QVDramaComponent* getDramaComponent();
    foundation::QVComponent* getBuffComponent();
    QVSceneTargetComponent* getSceneTargetComponent();

    bool IsInCopy() const;
    bool IsInPVP() const;
    bool IsInBattleScene() const;
    bool IsInCrossBattleScene() const;
    bool IsNeedShowInfo() const;

    // Hands a locally built NPC to the area-of-interest component (ignored when none).
    void addNpc(actor::AbstractActor* npc);
    // The NPC of that table id that is in the scene, or none.
    actor::AbstractActor* findNPC(int id);
    // The scene's jump point of that number (numbered from 1 as the scene was entered), or
    // none.
    control::AbstractJumpPoint* getJumpPoint(int id);

protected:
    // The 3D proxy's and then the area-of-interest component's step, with the unscaled frame
    // time.
    void onUpdate() override;

private:
    template <class T>
    T* cached(T*& slot, bool& looked, const char* tag);

    QVSceneProxy3DComponent* proxy_ = nullptr;
    actor::QVAOIComponent* aoi_ = nullptr;
    QVSceneObjectComponent* sceneObjects_ = nullptr;
    QVDramaComponent* drama_ = nullptr;
    foundation::QVComponent* buff_ = nullptr;
    QVSceneTargetComponent* target_ = nullptr;
    bool proxyLooked_ = false, aoiLooked_ = false, sceneObjectsLooked_ = false,
         dramaLooked_ = false, buffLooked_ = false, targetLooked_ = false;
};

}  // namespace scene
