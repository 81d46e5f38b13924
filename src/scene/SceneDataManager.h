#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "scene/SceneCtrl.h"
#include "scene/SceneObjectData.h"

namespace scene {

// The holder of the per-scene state: the controller kinds by engine scene name, the current
// controller, the current scene id, the skills forbidden in the scene and the scene-loaded
// gate that lets the actor interpreter build queued actors. One per runtime, on the
// persistent object; main thread only.
class SceneDataManager : public engine::Behaviour {
public:
    using CtrlMaker = std::function<std::unique_ptr<SceneCtrl>()>;

    // What outlives the manager within a run.
    struct Statics {
        bool sceneLoaded = false;
        // The editor run-time sets it false.
        bool isSeekPath = true;
        int defaultLitIndex = 0;
    };
    static Statics& statics();

    // The manager, attached to the persistent object on first use.
    static SceneDataManager& Instance();

    // Registers the controller kind of an engine scene name; a name already present keeps its
    // first kind.
    void setSceneCtrlClassType(const std::string& sceneName, CtrlMaker maker);
    template <class T>
    void setSceneCtrlClassType(const std::string& sceneName) {
        setSceneCtrlClassType(sceneName, [] { return std::unique_ptr<SceneCtrl>(new T()); });
    }

    // A scene starts: the controller of its engine scene name (else the "default" one, else
    // none) is made, and gets init and start.
    void initScene(int sceneId, const std::string& name);
    // The scene ends: the gate closes, the forbidden skills and the camp fires are dropped,
    // and the controller is disposed and dropped.
    void endScene();

    SceneCtrl* getCtrl() const { return _ctrl.get(); }
    int getCurSceneId() const { return _curSceneID; }
    bool forbidSkill(int id) const;
    bool windCircle() const { return _windCircle; }
    // The camp fires of the current scene.
    std::vector<std::shared_ptr<SceneObjectData>>& campFireObjectDataList() {
        return _campFireObjectDataList;
    }

    // Loads the default reflection cube map for the scenes' proxies (a start-up step).
    static engine::Routine PreLoad();
    // The cube map taken when the lighting row names none.
    static constexpr const char* kDefaultCubeMap =
        "external_res/scenes/cubemap/reflect/Day_High_SummerSky";

protected:
    // The controller's step, with the unscaled frame time.
    void onUpdate() override;

private:
    std::map<std::string, CtrlMaker> sceneCtrlClassDict;
    std::unique_ptr<SceneCtrl> _ctrl;
    int _curSceneID = 0;
    std::vector<int> _forbiddenSkill;
    std::vector<std::shared_ptr<SceneObjectData>> _campFireObjectDataList;
    bool _windCircle = false;
};

}  // namespace scene
