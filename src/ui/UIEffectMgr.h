#pragma once

#include <cstdint>
#include <string>

#include "data/tpl/CTplEffect.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace ui {

// The effects the interface plays on its widgets, by effect id, each under its holder object
// "DaskEffect_" + id of the widget it belongs to. What this build has of it: the holder,
// found again or made, and the effect table's check; loading the effect's content into the
// holder and its life timer come with the interface's effects.
struct UIEffectMgr {
    static engine::Object* GetEffectById(int queue, int32_t id, engine::Object* parent) {
        if (parent == nullptr) return nullptr;
        const std::string name = "DaskEffect_" + std::to_string(id);
        engine::Object* holder = parent->findChild(name);
        if (holder == nullptr) {
            holder = &engine::Object::create(name, parent);
            holder->setLayer(parent->layer());
            holder->transform().setLocalPosition(glm::vec3(0.0f));
            holder->transform().setLocalScale(glm::vec3(1.0f));
        }
        if (!data::CTplEffect::GetTpl(id)) {
            engine::Log::error("UIEffectMgr: no effect row {}", id);
            engine::Object::destroy(holder);
            return nullptr;
        }
        holder->setActive(true);
        return holder;
    }
};

}  // namespace ui
