#pragma once

#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace fx {

// The work behind the post-effect facade; start-up installs the post-effect chain's one.
class PostFXImplement {
public:
    virtual ~PostFXImplement() = default;
    virtual void setEnablePostFX(bool value) = 0;
    // Removes every post effect.
    virtual void clearAllFX() {}
    // Starts the water-wave post effect.
    virtual void postWaterWave(float time, float distanceFactor, float timeFactor,
                               float totalFactor, float waveWidth, float waveSpeed,
                               float donotDestory) {}
    // Opens a post request that keeps the overlay camera alive (a key of 0 gets a new key);
    // the key in use.
    virtual int getPostRequest(int key) { return key; }
    virtual void disposePostRequest(int key) {}
};

// Post effects are reached through this facade; without an installed implementation (or
// without a runtime) every operation does nothing.
class PostFXHelper {
public:
    static std::shared_ptr<PostFXImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void Implement(std::shared_ptr<PostFXImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    static void setEnablePostFX(bool value) {
        if (auto impl = Implement()) impl->setEnablePostFX(value);
    }
    static void clearAllFX() {
        if (auto impl = Implement()) impl->clearAllFX();
    }
    static void postWaterWave(float time, float distanceFactor, float timeFactor, float totalFactor,
                              float waveWidth, float waveSpeed, float donotDestory) {
        if (auto impl = Implement())
            impl->postWaterWave(time, distanceFactor, timeFactor, totalFactor, waveWidth, waveSpeed,
                                donotDestory);
    }

    // Without an implementation the key comes back unchanged and nothing is opened.
    static int getPostRequest(int key) {
        if (auto impl = Implement()) return impl->getPostRequest(key);
        return key;
    }
    static void disposePostRequest(int key) {
        if (auto impl = Implement()) impl->disposePostRequest(key);
    }

private:
    struct Slot {
        std::shared_ptr<PostFXImplement> implementation;
    };
};

}  // namespace fx
