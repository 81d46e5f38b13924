#include "engine/Scenes.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/ComponentRegistry.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/Runtime.h"
#include "engine/SmallVector.h"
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

// Each template node with the object built for it; the trees copied per actor (the actor,
// its models, the shadow) fit in the list's own room.
using Made = SmallVector<std::pair<const TemplateNode*, Object*>, 16>;

// No turn at all: every angle +0, as a new object stands.
bool unturned(const glm::vec3& degrees) {
    static constexpr glm::vec3 zero(0.0f);
    return std::memcmp(&degrees, &zero, sizeof zero) == 0;
}

// The objects of a template first, each with its own flags and placement, so that components
// on an inactive object never see onEnabled and builders find every object of the tree.
Object& buildObjects(World& world, const TemplateNode& node, Object* parent, Made& made) {
    Object& object = world.createObject(node.name, parent);
    object.setActive(node.active);
    object.setLayer(node.layer);
    object.setTag(node.tag);
    Transform& t = object.transform();
    t.setLocalPosition(node.position);
    if (!unturned(node.rotation)) t.setLocalEulerAngles(node.rotation);
    t.setLocalScale(node.scale);
    made.emplace_back(&node, &object);
    if (!node.children.empty()) object.reserveChildren(node.children.size());
    for (const auto& child : node.children) buildObjects(world, child, &object, made);
    return object;
}

std::size_t countNodes(const TemplateNode& node) {
    std::size_t n = 1;
    for (const auto& child : node.children) n += countNodes(child);
    return n;
}

// Builds the tree and then its components: depth first, as the hierarchy reads, each
// object's components in order. `attach(object, index, component, fields)` attaches the
// component of that index among all of the tree's components.
template <class Attach>
Object& instantiate(const TemplateNode& node, Object* parent, std::size_t nodes, Attach attach) {
    Made made;
    made.reserve(nodes);
    // Object::create's world, asked for once for the whole tree.
    Object& root = buildObjects(Runtime::current().world(), node, parent, made);
    ComponentFields::Pending pending;
    std::size_t index = 0;
    for (const auto& [n, object] : made) {
        std::size_t next = index + n->components.size();
        for (const auto& c : n->components) {
            if (!object->alive()) break;  // a builder may destroy what it was given
            ComponentFields fields(c, *object, root);
            fields.setPending(&pending);
            attach(*object, index++, c, fields);
        }
        index = next;
    }
    for (std::size_t i = 0; i < pending.size(); ++i) pending[i]();
    return root;
}

}  // namespace

Object& instantiateTemplate(const TemplateNode& node, Object* parent) {
    const ComponentRegistry& kinds = ComponentRegistry::shared();
    return instantiate(node, parent, 0,
                       [&](Object& object, std::size_t, const TemplateComponent&,
                           const ComponentFields& fields) { kinds.attach(object, fields); });
}

// A template's tree read for copying: the count of its objects, and each component (depth
// first, in order) with its kind and its fields read, for the registry of one stamp.
class ReadyTemplate {
public:
    ReadyTemplate(const TemplateNode& root, const ComponentRegistry& kinds)
        : nodes_(countNodes(root)), stamp_(kinds.stamp()) {
        add(root, kinds);
    }

    bool readFor(const ComponentRegistry& kinds) const { return stamp_ == kinds.stamp(); }

    Object& instantiate(const TemplateNode& root, Object* parent,
                        const ComponentRegistry& kinds) const {
        return engine::instantiate(root, parent, nodes_,
                                   [&](Object& object, std::size_t index,
                                       const TemplateComponent& c, ComponentFields& fields) {
                                       const Component& ready = components_[index];
                                       if (ready.component != &c) {
                                           kinds.attach(object, fields);
                                           return;
                                       }
                                       fields.setReady(&ready.fields);
                                       // A builder may have added or removed a kind.
                                       if (readFor(kinds)) {
                                           fields.setDeclared(ready.declared.data(),
                                                              ready.declared.size());
                                           kinds.attach(object, fields, ready.kind);
                                       } else {
                                           kinds.attach(object, fields);
                                       }
                                   });
    }

private:
    struct Component {
        const TemplateComponent* component;
        const ComponentRegistry::Kind* kind;
        ReadyFields fields;
        // Where each field the kind declares stands among the component's fields (the first
        // of its name, as a read finds it; -1 when missing); empty for a kind without a list.
        std::vector<std::int32_t> declared;
    };

    static std::vector<std::int32_t> placesOf(const ComponentRegistry::Kind* kind,
                                              const TemplateComponent& c) {
        std::vector<std::int32_t> places;
        if (kind == nullptr) return places;
        places.reserve(kind->fields.size());
        for (const ComponentRegistry::FieldInfo& declared : kind->fields) {
            std::int32_t at = -1;
            for (std::size_t i = 0; i < c.fields.size() && at < 0; ++i)
                if (c.fields[i].name == declared.name) at = static_cast<std::int32_t>(i);
            places.push_back(at);
        }
        return places;
    }

    void add(const TemplateNode& node, const ComponentRegistry& kinds) {
        for (const auto& c : node.components) {
            const ComponentRegistry::Kind* kind = kinds.find(c.type);
            components_.push_back({&c, kind, ReadyFields(c), placesOf(kind, c)});
        }
        for (const auto& child : node.children) add(child, kinds);
    }

    std::vector<Component> components_;
    std::size_t nodes_;
    std::uint64_t stamp_;
};

Object& instantiateTemplate(const ObjectTemplate& tpl, Object* parent) {
    const ComponentRegistry& kinds = ComponentRegistry::shared();
    if (!tpl.ready_ || !tpl.ready_->readFor(kinds))
        tpl.ready_ = std::make_shared<const ReadyTemplate>(tpl.root_, kinds);
    // Held for the copy: a builder copying the same template may make it anew.
    const std::shared_ptr<const ReadyTemplate> ready = tpl.ready_;
    return ready->instantiate(tpl.root_, parent, kinds);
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
