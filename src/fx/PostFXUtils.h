#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "fx/PostFXHelper.h"
#include "fx/PostFXInstance.h"

namespace fx {

class PostFXUtils;

// The post-effect manager's state; one set per run.
struct PostFXState {
    engine::Ref<PostFXUtils> _instance;  // the manager on the current main camera's object
    engine::Ref<PostFXWaterWave> waterWave;
    std::vector<engine::Ref<PostFXInstance>> _fxList;  // in the order added
    std::map<int, bool> _postFXReqs;                   // open post requests by key
    int _postKey = 0;                                  // the last key handed out
    bool enablePostFX = true;                          // master switch of all post effects
    int RT_RES = 256;                                  // default side of a temporary texture
    int _tmpRTCount = 0;                               // temporary textures held now
};

// The camera side of the post effects: owns the effect instances on the main camera's object,
// the post requests that keep the overlay camera alive, and the count of the temporary
// render textures the effects draw through. The component itself stays disabled; the frame
// update (driven once a frame through PostFXHelper::update, CameraModule) switches the
// instances, and the image step draws the enabled ones after the camera has drawn.
class PostFXUtils : public engine::Behaviour {
public:
    static PostFXState& state();

    // Sets the manager up on the camera's object, unless a live one exists; the manager.
    static PostFXUtils* initPostFX(engine::Object* cameraObj);
    // The T component of the manager's object (added if missing), appended to the effect
    // list on every call; none without a manager.
    template <class T>
    static T* addPostFX() {
        PostFXUtils* manager = state()._instance.get();
        if (manager == nullptr) return nullptr;
        T& fx = manager->object().getOrAddBehaviour<T>();
        state()._fxList.emplace_back(&fx);
        return &fx;
    }
    static void clearAllFX();
    static void postWaterWave(float time, float distanceFactor, float timeFactor, float totalFactor,
                              float waveWidth, float waveSpeed, bool donotDestory);
    static int getPostRequest(int key);
    static void disposePostRequest(int key);
    static bool hasPostRequest();
    static void update(float deltaTime);
    // A temporary texture from the engine's pool: the screen's size with ptp, else res (or
    // RT_RES for 0) high and as wide, or with ratio as wide as the screen's proportions give.
    static std::shared_ptr<engine::RenderTexture> getTmpRT(bool ptp, bool ratio, int res,
                                                           int depth);
    static void disposeRT(const std::shared_ptr<engine::RenderTexture>& rt);
    // Draws the camera's picture through every enabled effect, in the order they were added.
    static void renderImage();
};

// The post-effect facade's implementation that start-up installs.
class PostFXUtilsImplement : public PostFXImplement {
public:
    PostFXImplement* initPostFX(engine::Object* cameraObj) override;
    bool isEnablePostFX() override;
    void setEnablePostFX(bool value) override;
    void clearAllFX() override;
    void postWaterWave(float time, float distanceFactor, float timeFactor, float totalFactor,
                       float waveWidth, float waveSpeed, bool donotDestory) override;
    int getPostRequest(int key) override;
    void disposePostRequest(int key) override;
    bool hasPostRequest() override;
    void update(float deltaTime) override;
    std::shared_ptr<engine::RenderTexture> getTmpRT(bool ptp, bool ratio, int res,
                                                    int depth) override;
    void disposeRT(const std::shared_ptr<engine::RenderTexture>& rt) override;
};

}  // namespace fx
