#include "engine/Layers.h"

#include "engine/PerRun.h"

namespace engine {
namespace {

// The project's layers after "Default", numbered from 1 in this order.
constexpr std::string_view kProjectLayers[] = {
    "Role",        "Hero",      "Scene",         "SceneMisc", "Wall",  "SceneInteract",
    "SceneObject", "IgnoreMon", "OverlaySample", "Overlay",   "Drama", "Water",
    "LitTrigger",  "Test",      "Trigger",       "UI",        "_UI",   "HeroWall",
};

}  // namespace

Layers::Layers() {
    reset();
}

int Layers::nameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::layerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[static_cast<std::size_t>(layer)];
}

void Layers::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::clear() {
    names_.fill({});
    names_[0] = "Default";
}

void Layers::reset() {
    clear();
    int layer = 1;
    for (std::string_view name : kProjectLayers) names_[static_cast<std::size_t>(layer++)] = name;
}

std::int32_t Layers::getMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = nameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<std::int32_t>(mask);
}

Layers& Layers::shared() {
    return perRun<Layers>();
}

}  // namespace engine
