/*
 * Routes post-effect calls to one installed implementation. That implementation sits in a Slot
 * held by the current runtime, so it belongs to one run and has to be set through the Implement
 * setter before a call can have an effect. The forwarding calls look the Slot up afresh, then pass
 * their arguments on through a virtual call or fall back to a neutral answer. Nothing is cached
 * between calls, so a newly installed implementation takes over from the next call on.
 */
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace engine {
// Both types appear here only behind pointers and shared_ptr, so declarations are enough and users
// of the facade don't pull in the engine's object and texture headers.
class Object;
class RenderTexture;
}  // namespace engine

namespace fx {

// The work behind the post-effect facade; start-up installs the camera's one
// (PostFXUtilsImplement). Every operation has a harmless default, so that a test's recorder
// overrides only what it watches.
class PostFXImplement {
public:
    virtual ~PostFXImplement() = default;
    // The default hands back the implementation itself, so a caller that keeps the result gets a
    // usable pointer even from a recorder that overrides nothing.
    virtual PostFXImplement* initPostFX(engine::Object* cameraObj) { return this; }
    virtual bool isEnablePostFX() { return false; }
    virtual void setEnablePostFX(bool value) {}
    // Ends every post effect that does not survive a scene change.
    virtual void clearAllFX() {}
    virtual void postFXRadioBlur(float time, float amount, glm::vec3 center, float centerH) {}
    virtual void postFXCA(float time, float amount, float pow, float centerH, float chromatic) {}
    virtual void postFXDOF(float time, float amount, float focus, float len, float lenSP,
                           int times) {}
    virtual void postFXShaft(float amount, int blend, glm::vec3 pos, int mode, bool useSky,
                             bool active, glm::vec4 color) {}
    virtual void posFXBloom(float time, float amount, int mode, bool alphaMask, float threshold,
                            bool origin, float len, float lenSP, int times, glm::vec4 color) {}
    // Starts the water-wave post effect.
    virtual void postWaterWave(float time, float distanceFactor, float timeFactor,
                               float totalFactor, float waveWidth, float waveSpeed,
                               bool donotDestory) {}
    // Echoes the key, so a caller that asks for a new one with 0 gets 0 back here; an
    // implementation that hands out keys must override this.
    virtual int getPostRequest(int key) { return key; }
    virtual void disposePostRequest(int key) {}
    virtual bool hasPostRequest() { return false; }
    // Once a frame: switches the effects on and off and checks the temporary textures.
    virtual void update(float deltaTime) {}
    // None is a possible answer, so a caller has to check the texture before drawing into it.
    virtual std::shared_ptr<engine::RenderTexture> getTmpRT(bool ptp, bool ratio, int res,
                                                            int depth) {
        return nullptr;
    }
    virtual void disposeRT(const std::shared_ptr<engine::RenderTexture>& rt) {}
};

// Full-screen image effects are reached through this facade; without an installed
// implementation (or without a runtime) every operation does nothing and answers false, 0
// or none.
class PostFXHelper {
public:
    static constexpr int BlendMode_Add = 1;
    static constexpr int BlendMode_Scene = 2;
    static constexpr int PostType_Bloom = 1;
    static constexpr int PostType_RadialBlur = 2;
    static constexpr int PostType_Dof = 3;
    static constexpr int PostType_Shaft = 4;
    static constexpr int PostType_Ca = 5;

    // Answers none both when no runtime exists and when the runtime holds no Slot yet. The
    // shared_ptr is returned by value on purpose: the caller's copy keeps the implementation alive
    // until its call has finished, even if another one is installed meanwhile.
    static std::shared_ptr<PostFXImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    // Goes through Runtime::current rather than tryCurrent, so unlike the getter it is meant for
    // code that runs inside a runtime. Setting a second time replaces the first implementation,
    // and setting none turns the facade back into no-ops.
    static void Implement(std::shared_ptr<PostFXImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    // The pointer returned owns nothing: it stays valid only as long as something else, normally
    // the Slot, holds the implementation.
    static PostFXImplement* initPostFX(engine::Object* cameraObj) {
        auto impl = Implement();
        return impl ? impl->initPostFX(cameraObj) : nullptr;
    }
    static bool isEnablePostFX() {
        auto impl = Implement();
        return impl && impl->isEnablePostFX();
    }
    static void setEnablePostFX(bool value) {
        if (auto impl = Implement()) impl->setEnablePostFX(value);
    }
    static void drawGUI() {}
    static void clearAllFX() {
        if (auto impl = Implement()) impl->clearAllFX();
    }
    // Has no effect (it reaches no effect instance).
    static void postFXRadioBlur(float time, float amount, glm::vec3 center, float centerH = 100) {}
    // The defaults for centerH and chromatic exist only at the facade; the virtual it forwards to
    // declares none, so a direct call on an implementation must pass every argument.
    static void postFXCA(float time, float amount, float pow, float centerH = 100,
                         float chromatic = 1) {
        if (auto impl = Implement()) impl->postFXCA(time, amount, pow, centerH, chromatic);
    }
    static void postFXDOF(float time, float amount, float focus, float len, float lenSP,
                          int times) {
        if (auto impl = Implement()) impl->postFXDOF(time, amount, focus, len, lenSP, times);
    }
    static void postFXShaft(float amount, int blend, glm::vec3 pos, int mode, bool useSky,
                            bool active, glm::vec4 color) {
        if (auto impl = Implement())
            impl->postFXShaft(amount, blend, pos, mode, useSky, active, color);
    }
    static void posFXBloom(float time, float amount, int mode, bool alphaMask, float threshold,
                           bool origin, float len, float lenSP, int times, glm::vec4 color) {
        if (auto impl = Implement())
            impl->posFXBloom(time, amount, mode, alphaMask, threshold, origin, len, lenSP, times,
                             color);
    }
    static void postWaterWave(float time, float distanceFactor, float timeFactor, float totalFactor,
                              float waveWidth, float waveSpeed, bool donotDestory = false) {
        if (auto impl = Implement())
            impl->postWaterWave(time, distanceFactor, timeFactor, totalFactor, waveWidth, waveSpeed,
                                donotDestory);
    }
    // An answer of 0 means that no request was opened, because the installed manager numbers its
    // own keys from 1.
    static int getPostRequest(int key) {
        auto impl = Implement();
        return impl ? impl->getPostRequest(key) : 0;
    }
    static void disposePostRequest(int key) {
        if (auto impl = Implement()) impl->disposePostRequest(key);
    }
    static bool hasPostRequest() {
        auto impl = Implement();
        return impl && impl->hasPostRequest();
    }
    static void update(float deltaTime) {
        if (auto impl = Implement()) impl->update(deltaTime);
    }
    // Each texture obtained here must go back through disposeRT within the same frame: the manager
    // counts those still out and reacts to a leftover in its update.
    static std::shared_ptr<engine::RenderTexture> getTmpRT(bool ptp, bool ratio, int res,
                                                           int depth = 0) {
        auto impl = Implement();
        return impl ? impl->getTmpRT(ptp, ratio, res, depth) : nullptr;
    }
    static void disposeRT(const std::shared_ptr<engine::RenderTexture>& rt) {
        if (auto impl = Implement()) impl->disposeRT(rt);
    }

private:
    // The type itself is the key under which the runtime finds the implementation; being private,
    // it leaves the Implement pair as the only way in.
    struct Slot {
        std::shared_ptr<PostFXImplement> implementation;
    };
};

}  // namespace fx
