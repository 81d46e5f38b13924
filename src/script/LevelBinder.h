#pragma once

struct lua_State;

namespace script {

// The scripts' calls of the scene subsystem:
//   LevelManager     Instance (the manager): LoadScene, UnloadScene, HasLoaded,
//                    CheckLoadSceneQueue; curScene (read and write), PrevMapResName,
//                    doingLoadScene
//   SceneBase        the scene objects curScene hands out: type, sceneId, isLoaded,
//                    GetEngineSceneName
//   SceneCtrlCreateChar.setCamera(go)  the model the character-creation controller shows
//                    (nothing outside character creation)
//   CameraLightFollow, CameraLightStaticFollow, CharLightFollow
//                    Get(go): the behaviour on the object (nil: none); LightDir_1, LightDir_2
//                    (Euler angles, read and write)
class LevelBinder {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
