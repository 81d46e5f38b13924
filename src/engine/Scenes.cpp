#include "engine/Scenes.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/NavMesh.h"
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

struct FoundScene {
    std::shared_ptr<const SceneAsset> scene;
    std::shared_ptr<const NavMeshAsset> navMesh;  // the built mesh beside it, if any
};

FoundScene findScene(const std::string& name) {
    for (const auto& p : Package::openPackages()) {
        if (auto a = p->loadAsset(name, AssetType::Scene)) {
            return {std::static_pointer_cast<const SceneAsset>(a),
                    std::static_pointer_cast<const NavMeshAsset>(
                        p->loadAsset(NavMeshAsset::nameFor(name), AssetType::NavMesh))};
        }
    }
    return {};
}

}  // namespace

namespace {

// The objects of a template first, each with its own flags and placement, so that components
// on an inactive object never see onEnabled and builders find every object of the tree.
Object& buildObjects(const TemplateNode& node, Object* parent,
                     std::vector<std::pair<const TemplateNode*, Object*>>& made) {
    Object& object = Object::create(node.name, parent);
    object.setActive(node.active);
    object.setLayer(node.layer);
    object.setTag(node.tag);
    Transform& t = object.transform();
    t.setLocalPosition(node.position);
    t.setLocalEulerAngles(node.rotation);
    t.setLocalScale(node.scale);
    made.emplace_back(&node, &object);
    for (const auto& child : node.children) buildObjects(child, &object, made);
    return object;
}

}  // namespace

Object& instantiateTemplate(const TemplateNode& node, Object* parent) {
    std::vector<std::pair<const TemplateNode*, Object*>> made;
    Object& root = buildObjects(node, parent, made);
    const ComponentRegistry& kinds = ComponentRegistry::shared();
    ComponentFields::Pending pending;
    // Depth first, as the hierarchy reads; each object's components in order.
    for (const auto& [n, object] : made) {
        for (const auto& c : n->components) {
            if (!object->alive()) break;  // a builder may destroy what it was given
            ComponentFields fields(c, *object, root);
            fields.setPending(&pending);
            kinds.attach(*object, fields);
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i) pending[i]();
    return root;
}

const TemplateData* TemplateData::find(const Object& object, std::string_view type) {
    for (const TemplateData* d : object.getBehaviours<TemplateData>()) {
        if (d->type() == type) return d;
    }
    return nullptr;
}

std::shared_ptr<SceneLoadRequest> Scenes::loadSceneAsync(const std::string& name, bool additive) {
    const FoundScene found = findScene(name);
    const std::shared_ptr<const SceneAsset>& scene = found.scene;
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
    // The walkable ground of what is loaded now, without the objects on their way out: the
    // scene's built mesh when it was built from that ground.
    if (found.navMesh) {
        Navigation::rebuild(found.navMesh->bytes(), name);
    } else {
        Navigation::rebuild();
    }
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
