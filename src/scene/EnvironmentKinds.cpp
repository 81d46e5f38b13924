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

// Numbers of one stored blade in `datas`: position x, y, z, size x, y, first vertex, tile u,
// tile v, angle.
constexpr std::size_t kBladeNumbers = 9;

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
        g.vertIndex = static_cast<int>(n[i + 5]);
        g.texIndexU = static_cast<int>(n[i + 6]);
        g.texIndexV = static_cast<int>(n[i + 7]);
        g.angle = n[i + 8];
    }
    return blades;
}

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

void addGrass(engine::ComponentRegistry& kinds) {
    kinds.add<InteractGrassUtils>(
        "InteractGrassUtils",
        [](Object& o, const ComponentFields& f) -> InteractGrassUtils& {
            auto& g = o.addBehaviour<InteractGrassUtils>();
            g.texNum = f.integer("texNum", g.texNum);
            g.texIndexU = f.integer("texIndexU", g.texIndexU);
            g.texIndexV = f.integer("texIndexV", g.texIndexV);
            g.randomTex = f.flag("randomTex", g.randomTex);
            g.width = f.integer("width", g.width);
            g.height = f.integer("height", g.height);
            g.blockSize = f.integer("blockSize", g.blockSize);
            g.pro = f.number("pro", g.pro);
            g.grassNum = f.integer("grassNum", g.grassNum);
            g.grassHeight = f.number("grassHeight", g.grassHeight);
            g.grassWidth = f.number("grassWidth", g.grassWidth);
            g.datas = readBlades(f);
            // The mesh filter and renderer may come later in the tree.
            f.afterBuild([ref = engine::Ref<InteractGrassUtils>(g)] {
                if (InteractGrassUtils* grass = ref.get()) grass->restore();
            });
            return g;
        },
        [](const InteractGrassUtils& g, FieldWriter& out) {
            out.integer("texNum", g.texNum);
            out.integer("texIndexU", g.texIndexU);
            out.integer("texIndexV", g.texIndexV);
            out.flag("randomTex", g.randomTex);
            out.integer("width", g.width);
            out.integer("height", g.height);
            out.integer("blockSize", g.blockSize);
            out.number("pro", g.pro);
            out.integer("grassNum", g.grassNum);
            out.number("grassHeight", g.grassHeight);
            out.number("grassWidth", g.grassWidth);
            out.numbers("datas", bladeNumbers(g.datas));
        });
}

void addOccluders(engine::ComponentRegistry& kinds) {
    kinds.add<HideOcclusion>(
        "HideOcclusion",
        [](Object& o, const ComponentFields& f) -> HideOcclusion& {
            auto& h = o.addBehaviour<HideOcclusion>();
            h.hideRate = f.number("hideRate", h.hideRate);
            std::vector<Object*> targets;
            for (const std::string& path : f.texts("renderers"))
                targets.push_back(f.objectAt(path));
            // Renderers of objects below may be built after this one.
            f.afterBuild([ref = engine::Ref<HideOcclusion>(h), targets] {
                HideOcclusion* hide = ref.get();
                if (hide == nullptr) return;
                for (Object* target : targets) {
                    engine::Renderer* r =
                        target ? target->getBehaviour<engine::Renderer>() : nullptr;
                    hide->rendererList.emplace_back(r);
                }
            });
            return h;
        },
        [](const HideOcclusion& h, FieldWriter& out) {
            out.number("hideRate", h.hideRate);
            std::vector<std::string> paths;
            const Object& root = *h.object().root();
            for (const auto& r : h.rendererList)
                paths.push_back(r ? engine::objectPath(r->object(), root) : "");
            out.texts("renderers", paths);
        });
    kinds.add<HideSceneObj>(
        "HideSceneObj",
        [](Object& o, const ComponentFields&) -> HideSceneObj& {
            return o.addBehaviour<HideSceneObj>();
        },
        nullptr);
}

void addWaterAndAreas(engine::ComponentRegistry& kinds) {
    kinds.add<WaterReflect>(
        "WaterReflect",
        [](Object& o, const ComponentFields& f) -> WaterReflect& {
            auto& w = o.addBehaviour<WaterReflect>();
            w.clipPlaneOffset = f.number("clipPlaneOffset", w.clipPlaneOffset);
            return w;
        },
        [](const WaterReflect& w, FieldWriter& out) {
            out.number("clipPlaneOffset", w.clipPlaneOffset);
        });
    kinds.add<LitArea>(
        "LitArea",
        [](Object& o, const ComponentFields& f) -> LitArea& {
            auto& a = o.addBehaviour<LitArea>();
            a.litIndex = f.integer("litIndex", a.litIndex);
            return a;
        },
        [](const LitArea& a, FieldWriter& out) { out.integer("litIndex", a.litIndex); });
}

void addSceneObjectHandle(engine::ComponentRegistry& kinds) {
    kinds.add<SceneObjectHandle>(
        "SceneObjectHandle",
        [](Object& o, const ComponentFields& f) -> SceneObjectHandle& {
            auto& h = o.addBehaviour<SceneObjectHandle>();
            h.sceneObjectName = f.text("sceneObjectName");
            if (f.has("sceneObject")) h.sceneObject = f.objectAt(f.text("sceneObject"));
            return h;
        },
        [](const SceneObjectHandle& h, FieldWriter& out) {
            out.text("sceneObjectName", h.sceneObjectName);
            if (const Object* bound = h.sceneObject.get())
                out.text("sceneObject", engine::objectPath(*bound, *h.object().root()));
        });
}

template <class T>
void addLightFollow(engine::ComponentRegistry& kinds, const char* type) {
    kinds.add<T>(
        type,
        [](Object& o, const ComponentFields& f) -> T& {
            auto& l = o.addBehaviour<T>();
            l.LightDir_1 = f.vec3("LightDir_1", l.LightDir_1);
            l.LightDir_2 = f.vec3("LightDir_2", l.LightDir_2);
            return l;
        },
        [](const T& l, FieldWriter& out) {
            out.vec3("LightDir_1", l.LightDir_1);
            out.vec3("LightDir_2", l.LightDir_2);
        });
}

void addDetail(engine::ComponentRegistry& kinds) {
    kinds.add<LODHelper>(
        "LODHelper",
        [](Object& o, const ComponentFields& f) -> LODHelper& {
            auto& h = o.addBehaviour<LODHelper>(true);
            // Once the renderers below exist: the detail group, then the helper goes.
            f.afterBuild([ref = engine::Ref<LODHelper>(h)] {
                if (LODHelper* helper = ref.get()) {
                    helper->apply();
                    helper->world().destroy(helper);
                }
            });
            return h;
        },
        nullptr);
}

}  // namespace

void registerEnvironmentKinds(engine::ComponentRegistry& registry) {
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
