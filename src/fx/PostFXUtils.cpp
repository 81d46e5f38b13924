/*
 * Manages the post effects of the main camera through state held once per run. initPostFX has to
 * come first: it puts the manager and the water wave on the camera's object and registers the
 * image step. Requests such as postWaterWave only write fields; the next update counts the effects
 * down and enables or disables their components, and renderImage later chains the enabled ones
 * together. PostFXUtilsImplement at the end exposes the same static functions behind the facade's
 * interface.
 */
#include "fx/PostFXUtils.h"

#include "engine/Camera.h"
#include "engine/FrameHooks.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Screen.h"
#include "fx/CameraCtrl.h"

namespace fx {
namespace {

constexpr char kImageHook = 0;  // names the per-run image step

}  // namespace

PostFXState& PostFXUtils::state() {
    return engine::perRun<PostFXState>();
}

PostFXUtils* PostFXUtils::initPostFX(engine::Object* cameraObj) {
    PostFXState& s = state();
    // While the current manager lives, the camera passed in is ignored, even a different one.
    if (PostFXUtils* live = s._instance.get()) return live;
    if (cameraObj == nullptr) return nullptr;
    PostFXUtils* manager = cameraObj->getBehaviour<PostFXUtils>();
    if (manager == nullptr) {
        manager = &cameraObj->addBehaviour<PostFXUtils>();
        // Must be set before addPostFX, which finds the object to add to through _instance and
        // would otherwise return none, to be dereferenced two lines on.
        s._instance = manager;
        // The list may still hold references to effects of an earlier camera, and addPostFX only
        // appends.
        s._fxList.clear();
        s.waterWave = addPostFX<PostFXWaterWave>();
        // The instance's _enabled starts out true, so this call really disables the component and
        // the wave waits for a request.
        s.waterWave->setPostEnable(false);
    }
    s._instance = manager;
    manager->setEnabled(false);
    // The address of kImageHook identifies the hook, so setting up again for a later camera in the
    // same run does not draw the effects twice.
    engine::addRunHookOnce(engine::FrameHook::Image, &kImageHook, renderImage);
    return manager;
}

void PostFXUtils::clearAllFX() {
    for (const auto& ref : state()._fxList) {
        PostFXInstance* fx = ref.get();
        if (fx == nullptr || fx->donotDestory) continue;
        // Only the fields change here; the component is disabled by the next update, which finds
        // active false.
        fx->time = fx->timer = 0;
        fx->active = false;
    }
}

void PostFXUtils::postWaterWave(float time, float distanceFactor, float timeFactor,
                                float totalFactor, float waveWidth, float waveSpeed,
                                bool donotDestory) {
    PostFXWaterWave* wave = state().waterWave.get();
    if (wave == nullptr) return;
    // Both start equal, so progress begins at 0. Calling again while a wave runs restarts the
    // countdown with the new values.
    wave->time = wave->timer = time;
    wave->distanceFactor = distanceFactor;
    wave->timeFactor = timeFactor;
    wave->totalFactor = totalFactor;
    wave->waveWidth = waveWidth;
    wave->waveSpeed = waveSpeed;
    wave->donotDestory = donotDestory;
    wave->active = true;
}

int PostFXUtils::getPostRequest(int key) {
    PostFXState& s = state();
    // 0 asks for a new key: the first is 1, then 2. Any other key is registered as given without
    // moving the counter, and registering it twice still leaves one entry, so a single dispose
    // ends it.
    if (key == 0) key = ++s._postKey;
    s._postFXReqs[key] = true;
    return key;
}

void PostFXUtils::disposePostRequest(int key) {
    state()._postFXReqs.erase(key);
}

bool PostFXUtils::hasPostRequest() {
    return !state()._postFXReqs.empty();
}

void PostFXUtils::update(float deltaTime) {
    PostFXState& s = state();
    bool needDepth = false;
    for (const auto& ref : s._fxList) {
        PostFXInstance* fx = ref.get();
        if (fx == nullptr) continue;
        // Effects are updated even while the master switch is off, so their time runs out as usual
        // and they don't resume where they stopped when it comes back on.
        const bool running = fx->update(deltaTime);
        fx->setPostEnable(running && s.enablePostFX);
    }
    // A second pass after all updates, so an effect that ended in this frame no longer asks for
    // depth.
    for (const auto& ref : s._fxList)
        if (PostFXInstance* fx = ref.get(); fx != nullptr && fx->depth && fx->active)
            needDepth = true;
    CameraCtrl::setDepthBuffer(needDepth);
    // This only ever switches the overlay camera off; an open request merely keeps update from
    // doing so.
    if (!hasPostRequest()) CameraCtrl::setOverlayCamera(false);
    if (s._tmpRTCount > 0) {
        // A temporary texture was not given back within the frame.
        s.enablePostFX = false;
        engine::Log::error("Memery Leak!");
    }
}

std::shared_ptr<engine::RenderTexture> PostFXUtils::getTmpRT(bool ptp, bool ratio, int res,
                                                             int depth) {
    PostFXState& s = state();
    const engine::Screen& screen = engine::Screen::shared();
    int width, height;
    if (ptp) {
        width = screen.width;
        height = screen.height;
    } else {
        height = res != 0 ? res : s.RT_RES;
        width = height;
        // For a height of 512 on a 1920 by 1080 screen the width is 512 * 1920 / 1080 = 910,
        // rounded down. The product is taken in long long so that it can't overflow an int.
        if (ratio && screen.height > 0)
            width = static_cast<int>(static_cast<long long>(height) * screen.width / screen.height);
    }
    auto rt = engine::RenderTexture::getTemporary(width, height, depth);
    rt->setName("getTmpRT");
    rt->setFilterMode(engine::FilterMode::Bilinear);
    rt->setAnisoLevel(0);
    // Paired with the decrement in disposeRT; update reads a count above 0 as a texture that was
    // kept too long.
    ++s._tmpRTCount;
    return rt;
}

void PostFXUtils::disposeRT(const std::shared_ptr<engine::RenderTexture>& rt) {
    // Returning before the decrement keeps the count right when a caller passes on an empty
    // pointer.
    if (!rt) return;
    engine::RenderTexture::releaseTemporary(rt);
    --state()._tmpRTCount;
}

void PostFXUtils::renderImage() {
    PostFXUtils* manager = state()._instance.get();
    if (manager == nullptr) return;
    engine::Camera* camera = manager->object().getBehaviour<engine::Camera>();
    if (camera == nullptr || !camera->isActiveAndEnabled()) return;
    // Most frames no effect is on: the list is made only for those that are.
    std::vector<PostFXInstance*> on;
    manager->object().eachBehaviour<PostFXInstance>([&on](PostFXInstance& fx) {
        if (fx.isActiveAndEnabled()) on.push_back(&fx);
    });
    if (on.empty()) return;
    // The camera's picture, then one texture between each two effects; the last draws into
    // the camera's target.
    const int width = static_cast<int>(camera->pixelWidth());
    const int height = static_cast<int>(camera->pixelHeight());
    // The chain's own textures come straight from the engine's pool and are released below, so
    // they don't enter _tmpRTCount.
    std::shared_ptr<engine::RenderTexture> input =
        engine::RenderTexture::getTemporary(width, height, 24);
    for (std::size_t i = 0; i < on.size(); ++i) {
        const bool last = i + 1 == on.size();
        std::shared_ptr<engine::RenderTexture> output =
            last ? camera->targetTexture() : engine::RenderTexture::getTemporary(width, height, 24);
        on[i]->render(input, output);
        // The input has been read by now and can go back to the pool. With two effects, the first
        // texture is released after effect one and the one between them after effect two; the
        // camera's own target is never released, as the loop ends once it becomes input.
        engine::RenderTexture::releaseTemporary(input);
        input = output;
    }
}

// Answers itself even when no manager could be set up, as with a null camera object, so the result
// says nothing about success.
PostFXImplement* PostFXUtilsImplement::initPostFX(engine::Object* cameraObj) {
    PostFXUtils::initPostFX(cameraObj);
    return this;
}

bool PostFXUtilsImplement::isEnablePostFX() {
    return PostFXUtils::state().enablePostFX;
}

void PostFXUtilsImplement::setEnablePostFX(bool value) {
    // Takes effect at the next update, which combines the switch with each effect's own state.
    PostFXUtils::state().enablePostFX = value;
}

void PostFXUtilsImplement::clearAllFX() {
    PostFXUtils::clearAllFX();
}

void PostFXUtilsImplement::postWaterWave(float time, float distanceFactor, float timeFactor,
                                         float totalFactor, float waveWidth, float waveSpeed,
                                         bool donotDestory) {
    PostFXUtils::postWaterWave(time, distanceFactor, timeFactor, totalFactor, waveWidth, waveSpeed,
                               donotDestory);
}

int PostFXUtilsImplement::getPostRequest(int key) {
    return PostFXUtils::getPostRequest(key);
}

void PostFXUtilsImplement::disposePostRequest(int key) {
    PostFXUtils::disposePostRequest(key);
}

bool PostFXUtilsImplement::hasPostRequest() {
    return PostFXUtils::hasPostRequest();
}

void PostFXUtilsImplement::update(float deltaTime) {
    PostFXUtils::update(deltaTime);
}

std::shared_ptr<engine::RenderTexture> PostFXUtilsImplement::getTmpRT(bool ptp, bool ratio, int res,
                                                                      int depth) {
    return PostFXUtils::getTmpRT(ptp, ratio, res, depth);
}

void PostFXUtilsImplement::disposeRT(const std::shared_ptr<engine::RenderTexture>& rt) {
    PostFXUtils::disposeRT(rt);
}

}  // namespace fx
