#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace fx {

// The work behind the dynamic-shadow facade; start-up installs the shadow projector's one
// (ShadowUtilsImplement). The operations the settings use are pure; the others do nothing
// unless overridden.
class ShadowImplement {
public:
    virtual ~ShadowImplement() = default;
    virtual void simpleInit(float size, float height) = 0;
    virtual void setColor(glm::vec4 color) {}
    virtual void disable() = 0;
    virtual void changeRTSize(int size) = 0;
    // Places the projector over the point.
    virtual void update(glm::vec3 pos) {}
    virtual bool isEnableShadow() = 0;
    virtual void setEnableShadow(bool value) = 0;
    virtual void setSoftShadow(bool value) = 0;
    virtual void setLightDir(glm::vec3 lightDIR) {}
};

// Dynamic shadows are reached through this facade; without an installed implementation (or
// without a runtime) every operation does nothing and isEnableShadow is false.
class ShadowHelper {
public:
    static std::shared_ptr<ShadowImplement> Implemenet() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void Implemenet(std::shared_ptr<ShadowImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    static void simpleInit(float size = 8, float height = 20) {
        if (auto impl = Implemenet()) impl->simpleInit(size, height);
    }
    static void setColor(glm::vec4 color) {
        if (auto impl = Implemenet()) impl->setColor(color);
    }
    static void disable() {
        if (auto impl = Implemenet()) impl->disable();
    }
    static void changeRTSize(int size) {
        if (auto impl = Implemenet()) impl->changeRTSize(size);
    }
    static void update(glm::vec3 pos) {
        if (auto impl = Implemenet()) impl->update(pos);
    }
    static bool isEnableShadow() {
        auto impl = Implemenet();
        return impl && impl->isEnableShadow();
    }
    static void setEnableShadow(bool value) {
        if (auto impl = Implemenet()) impl->setEnableShadow(value);
    }
    static void setSoftShadow(bool value) {
        if (auto impl = Implemenet()) impl->setSoftShadow(value);
    }
    static void setLightDir(glm::vec3 lightDIR) {
        if (auto impl = Implemenet()) impl->setLightDir(lightDIR);
    }

private:
    struct Slot {
        std::shared_ptr<ShadowImplement> implementation;
    };
};

}  // namespace fx
