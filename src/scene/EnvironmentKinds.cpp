/*
 * Declares the scene's environment components in the component registry, tying field names to
 * members and, for data that plain fields cannot carry, to a pair of read and write functions.
 * Work that needs objects built later in the tree goes into afterBuild callbacks, which hold a Ref
 * and look the component up again because it may be gone by then. registerEnvironmentKinds is the
 * entry point that calls the add helpers.
 */
#include "scene/EnvironmentKinds.h"

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "scene/CameraLightFollow.h"
#include "scene/CameraLightStaticFollow.h"
#include "scene/CharLightFollow.h"
#include "scene/HideOcclusion.h"
#include "scene/HideSceneObj.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LODHelper.h"
#include "scene/LitArea.h"
#include "scene/SceneObjectHandle.h"
#include "scene/WaterReflect.h"

namespace scene {
namespace {

using engine::ComponentFields;
using engine::FieldWriter;
using engine::Object;
namespace kind = engine::kind;

// Numbers of one stored blade in `datas`: position x, y, z, size x, y, first vertex, tile u,
// tile v, angle.
constexpr std::size_t kBladeNumbers = 9;

// Twenty numbers give two blades: the loop takes a group only while nine numbers remain, so the
// last two are reported and dropped.
std::vector<GrassData> readBlades(const ComponentFields& f) {
    const std::vector<float> n = f.numbers("datas");
    if (n.size() % kBladeNumbers != 0)
        f.reject("datas", "not 9 numbers per blade (the last blade is left out)");
    std::vector<GrassData> blades;
    blades.reserve(n.size() / kBladeNumbers);
    for (std::size_t i = 0; i + kBladeNumbers <= n.size(); i += kBladeNumbers) {
        GrassData& g = blades.emplace_back();
        g.pos = {n[i], n[i + 1], n[i + 2]};
        g.size = {n[i + 3], n[i + 4]};
        // Blades are stored as one list of floats, so the whole indices are cast back here; the
        // cast cuts toward zero, making 2.9 a 2.
        g.vertIndex = static_cast<int>(n[i + 5]);
        g.texIndexU = static_cast<int>(n[i + 6]);
        g.texIndexV = static_cast<int>(n[i + 7]);
        g.angle = n[i + 8];
    }
    return blades;
}

// Must write the nine numbers in the order readBlades takes them, or saved grass would come back
// scrambled; two blades give 18 numbers.
std::vector<float> bladeNumbers(const std::vector<GrassData>& blades) {
    std::vector<float> n;
    n.reserve(blades.size() * kBladeNumbers);
    for (const GrassData& g : blades) {
        n.insert(n.end(),
                 {g.pos.x, g.pos.y, g.pos.z, g.size.x, g.size.y, static_cast<float>(g.vertIndex),
                  static_cast<float>(g.texIndexU), static_cast<float>(g.texIndexV), g.angle});
    }
    return n;
}

// The blades need a custom entry because datas is a list of structs, passed to the registry as one
// flat list of numbers. The restore call waits for afterBuild, when datas has already been read.
void addGrass(engine::ComponentRegistry& kinds) {
    kinds.declare<InteractGrassUtils>(
        "InteractGrassUtils",
        {kind::field<&InteractGrassUtils::texNum>("texNum"),
         kind::field<&InteractGrassUtils::texIndexU>("texIndexU"),
         kind::field<&InteractGrassUtils::texIndexV>("texIndexV"),
         kind::field<&InteractGrassUtils::randomTex>("randomTex"),
         kind::field<&InteractGrassUtils::width>("width"),
         kind::field<&InteractGrassUtils::height>("height"),
         kind::field<&InteractGrassUtils::blockSize>("blockSize"),
         kind::field<&InteractGrassUtils::pro>("pro"),
         kind::field<&InteractGrassUtils::grassNum>("grassNum"),
         kind::field<&InteractGrassUtils::grassHeight>("grassHeight"),
         kind::field<&InteractGrassUtils::grassWidth>("grassWidth"),
         kind::custom<InteractGrassUtils>(
             "datas",
             [](InteractGrassUtils& g, const ComponentFields& f) { g.datas = readBlades(f); },
             [](const InteractGrassUtils& g, FieldWriter& out) {
                 out.numbers("datas", bladeNumbers(g.datas));
             })},
        [](InteractGrassUtils& g, const ComponentFields& f) {
            // The mesh filter and renderer may come later in the tree.
            f.afterBuild([ref = engine::Ref<InteractGrassUtils>(g)] {
                if (InteractGrassUtils* grass = ref.get()) grass->restore();
            });
        });
}

void addOccluders(engine::ComponentRegistry& kinds) {
    kinds.declare<HideOcclusion>(
        "HideOcclusion",
        {kind::field<&HideOcclusion::hideRate>("hideRate"),
         // Renderers by the paths of their objects; a path that finds none keeps its place.
         kind::custom<HideOcclusion>(
             "renderers",
             [](HideOcclusion& h, const ComponentFields& f) {
                 // Objects are looked up now because f is only a parameter of this call; their
                 // renderers are fetched in the callback.
                 std::vector<Object*> targets;
                 for (const std::string& path : f.texts("renderers"))
                     targets.push_back(f.objectAt(path));
                 // Renderers of objects below may be built after this one.
                 f.afterBuild([ref = engine::Ref<HideOcclusion>(h), targets] {
                     HideOcclusion* hide = ref.get();
                     if (hide == nullptr) return;
                     for (Object* target : targets) {
                         // An object that exists but has no renderer also adds an empty entry, so
                         // the list grows by exactly one entry per path.
                         engine::Renderer* r =
                             target ? target->getBehaviour<engine::Renderer>() : nullptr;
                         hide->rendererList.emplace_back(r);
                     }
                 });
             },
             [](const HideOcclusion& h, FieldWriter& out) {
                 std::vector<std::string> paths;
                 const Object& root = *h.object().root();
                 // An entry whose renderer is gone still gets a text, so the entries after it do
                 // not move up.
                 for (const auto& r : h.rendererList)
                     paths.push_back(r ? engine::objectPath(r->object(), root) : "");
                 out.texts("renderers", paths);
             })});
    // There are no fields to read: the empty list registers the kind by name alone.
    kinds.declare<HideSceneObj>("HideSceneObj", {});
}

void addWaterAndAreas(engine::ComponentRegistry& kinds) {
    kinds.declare<WaterReflect>("WaterReflect",
                                {kind::field<&WaterReflect::clipPlaneOffset>("clipPlaneOffset")});
    kinds.declare<LitArea>("LitArea", {kind::field<&LitArea::litIndex>("litIndex")});
}

void addSceneObjectHandle(engine::ComponentRegistry& kinds) {
    kinds.declare<SceneObjectHandle>(
        "SceneObjectHandle",
        {kind::field<&SceneObjectHandle::sceneObjectName>("sceneObjectName"),
         // By hand, as the path is written below the handle's own root: a copied handle still
         // bound to the object of the original tree names it by its name alone.
         kind::custom<SceneObjectHandle>(
             "sceneObject",
             [](SceneObjectHandle& h, const ComponentFields& f) {
                 // Without the field the binding stays as it was; writing matches this by leaving
                 // the field out when nothing is bound.
                 if (f.has("sceneObject")) h.sceneObject = f.objectAt(f.text("sceneObject"));
             },
             [](const SceneObjectHandle& h, FieldWriter& out) {
                 if (const Object* bound = h.sceneObject.get())
                     out.text("sceneObject", engine::objectPath(*bound, *h.object().root()));
             })});
}

// Serves the three follower classes, which share no base for the angles but each have public
// LightDir_1 and LightDir_2. Only these angles are stored; the turned directions are worked out
// again from the camera at run time.
template <class T>
void addLightFollow(engine::ComponentRegistry& kinds, const char* type) {
    kinds.declare<T>(type, {kind::field<&T::LightDir_1>("LightDir_1"),
                            kind::field<&T::LightDir_2>("LightDir_2")});
}

void addDetail(engine::ComponentRegistry& kinds) {
    // Made deferred: once the renderers below exist, the detail group, then the helper goes.
    kinds.declare<LODHelper>(
        "LODHelper", [](Object& o) -> LODHelper& { return o.addBehaviour<LODHelper>(true); }, {},
        [](LODHelper& h, const ComponentFields& f) {
            f.afterBuild([ref = engine::Ref<LODHelper>(h)] {
                if (LODHelper* helper = ref.get()) {
                    // The call to apply must come first, as the helper is destroyed right after it
                    // has done its one job.
                    helper->apply();
                    helper->world().destroy(helper);
                }
            });
        });
}

}  // namespace

void registerEnvironmentKinds(engine::ComponentRegistry& registry) {
    // One kind stands for the whole set: addGrass declares this name before the other helpers run,
    // so finding it is taken to mean that the rest is there too, and a second call changes
    // nothing.
    if (registry.contains("InteractGrassUtils")) return;
    addGrass(registry);
    addOccluders(registry);
    addWaterAndAreas(registry);
    addSceneObjectHandle(registry);
    addLightFollow<CameraLightFollow>(registry, "CameraLightFollow");
    addLightFollow<CameraLightStaticFollow>(registry, "CameraLightStaticFollow");
    addLightFollow<CharLightFollow>(registry, "CharLightFollow");
    addDetail(registry);
}

}  // namespace scene
