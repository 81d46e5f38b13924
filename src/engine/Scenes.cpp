#include "engine/Scenes.h"

#include <fmt/format.h>

#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/Runtime.h"
#include "engine/TemplateData.h"
#include "engine/World.h"

namespace engine {
namespace {

struct LoadedScene {
    std::string name;
    std::vector<Ref<Object>> roots;
};

struct SceneList {
    std::vector<LoadedScene> scenes;
};

// The loaded scenes belong to the current runtime's world.
std::vector<LoadedScene>& loaded() {
    return Runtime::current().singleton<SceneList>().scenes;
}

std::shared_ptr<const SceneAsset> findScene(const std::string& name) {
    for (const auto& p : Package::openPackages()) {
        if (auto a = p->loadAsset(name, AssetType::Scene)) {
            return std::static_pointer_cast<const SceneAsset>(a);
        }
    }
    return nullptr;
}

}  // namespace

Object& instantiateTemplate(const TemplateNode& node, Object* parent) {
    Object& object = Object::create(node.name, parent);
    object.setLayer(node.layer);
    for (const auto& c : node.components) object.addBehaviour<TemplateData>(c);
    for (const auto& child : node.children) instantiateTemplate(child, &object);
    object.setActive(node.active);
    return object;
}

const TemplateData* TemplateData::find(const Object& object, std::string_view type) {
    for (const TemplateData* d : object.getBehaviours<TemplateData>()) {
        if (d->type() == type) return d;
    }
    return nullptr;
}

std::shared_ptr<SceneLoadRequest> Scenes::loadSceneAsync(const std::string& name, bool additive) {
    auto scene = findScene(name);
    if (!scene) return nullptr;
    auto request = std::make_shared<SceneLoadRequest>();
    request->sceneName_ = name;
    if (!additive) {
        // The new scene becomes the active one: every root object that does not survive
        // scene changes goes, the loaded scenes' roots among them.
        Runtime::current().world().changeScene(name);
        loaded().clear();
    }
    LoadedScene entry{name, {}};
    for (const auto& root : scene->roots()) entry.roots.push_back(instantiateTemplate(root).ref());
    loaded().push_back(std::move(entry));
    return request;
}

std::vector<std::string> Scenes::loadedScenes() {
    std::vector<std::string> names;
    for (const auto& s : loaded()) names.push_back(s.name);
    return names;
}

std::string Scenes::activeSceneName() {
    return loaded().empty() ? std::string() : loaded().front().name;
}

std::vector<Object*> Scenes::rootsOf(const std::string& name) {
    std::vector<Object*> out;
    for (const auto& s : loaded()) {
        if (s.name != name) continue;
        for (const auto& r : s.roots) {
            if (Object* o = r.get()) out.push_back(o);
        }
    }
    return out;
}

void Scenes::reset() {
    loaded().clear();
}

}  // namespace engine
