#include "fx/EffectKinds.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "fx/EffectGenRipple.h"
#include "fx/EffectLink.h"
#include "fx/EffectMountTool.h"
#include "fx/EffectTool.h"
#include "fx/EffectUse.h"
#include "fx/ProcessCam.h"
#include "fx/ScrollUV.h"

namespace fx {

namespace {

using engine::ComponentFields;
using engine::FieldWriter;
using engine::Object;

template <class T>
void add(engine::ComponentRegistry& kinds, const char* type,
         std::function<void(T&, const ComponentFields&)> read,
         std::function<void(const T&, FieldWriter&)> write) {
    if (kinds.contains(type)) return;
    kinds.add<T>(
        type,
        [read = std::move(read)](Object& o, const ComponentFields& f) -> T& {
            T& t = o.addBehaviour<T>();
            read(t, f);
            return t;
        },
        std::move(write));
}

// Objects of the tree named by their paths below the root.
std::vector<engine::Ref<Object>> objectsAt(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<Object>> out;
    for (const std::string& path : f.texts(name))
        if (Object* o = f.objectAt(path)) out.emplace_back(o);
    return out;
}

engine::Ref<Object> objectAt(const ComponentFields& f, const char* name) {
    if (!f.has(name)) return {};
    return f.objectAt(f.text(name));
}

std::vector<std::string> pathsOf(const std::vector<engine::Ref<Object>>& refs, const Object& at) {
    std::vector<std::string> out;
    const Object& root = *const_cast<Object&>(at).root();
    for (const auto& ref : refs)
        if (const Object* o = ref.get()) out.push_back(engine::objectPath(*o, root));
    return out;
}

void writePath(FieldWriter& w, const char* name, const engine::Ref<Object>& ref, const Object& at) {
    if (const Object* o = ref.get())
        w.text(name, engine::objectPath(*o, *const_cast<Object&>(at).root()));
}

}  // namespace

void registerEffectKinds(engine::ComponentRegistry& kinds) {
    add<ProcessCam>(
        kinds, "ProcessCam",
        [](ProcessCam& c, const ComponentFields& f) {
            c.isHdrMode = f.flag("isHdrMode", c.isHdrMode);
            if (f.has("modelPoint")) c.modelPoint = objectAt(f, "modelPoint");
        },
        [](const ProcessCam& c, FieldWriter& w) {
            w.flag("isHdrMode", c.isHdrMode);
            writePath(w, "modelPoint", c.modelPoint, c.object());
        });
    add<EffectDelay>(
        kinds, "EffectDelay",
        [](EffectDelay& c, const ComponentFields& f) {
            c.delayTime = f.number("delayTime", 0);
            // A child made later than the component is hidden by the first restart only when
            // the tree is whole: start the count again once it is.
            f.afterBuild([&c] {
                if (c.isActiveAndEnabled()) c.restart();
            });
        },
        [](const EffectDelay& c, FieldWriter& w) { w.number("delayTime", c.delayTime); });
    add<EffectDetailCtrl>(
        kinds, "EffectDetailCtrl",
        [](EffectDetailCtrl& c, const ComponentFields& f) {
            c.detailParts = objectsAt(f, "detailParts");
            if (c.isActiveAndEnabled()) c.restart();
        },
        [](const EffectDetailCtrl& c, FieldWriter& w) {
            w.texts("detailParts", pathsOf(c.detailParts, c.object()));
        });
    add<EffectUV>(
        kinds, "EffectUV",
        [](EffectUV& c, const ComponentFields& f) {
            c.scrollStartX = f.number("scrollStartX", 0);
            c.scrollStartY = f.number("scrollStartY", 0);
            c.scrollSpeedX = f.number("scrollSpeedX", 0);
            c.scrollSpeedY = f.number("scrollSpeedY", 0);
            // The renderer and its material may come later in the tree: it looks again once
            // the tree is whole (unless the template switched it off).
            const bool wanted = f.flag("enabled", true);
            f.afterBuild([&c, wanted] {
                if (!wanted) return;
                c.setEnabled(true);
                c.checkMaterial();
            });
        },
        [](const EffectUV& c, FieldWriter& w) {
            w.number("scrollStartX", c.scrollStartX);
            w.number("scrollStartY", c.scrollStartY);
            w.number("scrollSpeedX", c.scrollSpeedX);
            w.number("scrollSpeedY", c.scrollSpeedY);
        });
    add<EffectTS>(
        kinds, "EffectTS",
        [](EffectTS& c, const ComponentFields& f) {
            c.uvAnimationTileX = f.integer("uvAnimationTileX", 1);
            c.uvAnimationTileY = f.integer("uvAnimationTileY", 1);
            c.isFixed = f.flag("isFixed", false);
            c.row = f.integer("row", 0);
            c.from = f.integer("from", 0);
            c.to = f.integer("to", 0);
            c.time = f.number("time", 1);
        },
        [](const EffectTS& c, FieldWriter& w) {
            w.integer("uvAnimationTileX", c.uvAnimationTileX);
            w.integer("uvAnimationTileY", c.uvAnimationTileY);
            w.flag("isFixed", c.isFixed);
            w.integer("row", c.row);
            w.integer("from", c.from);
            w.integer("to", c.to);
            w.number("time", c.time);
        });
    add<EffectMove>(
        kinds, "EffectMove",
        [](EffectMove& c, const ComponentFields& f) {
            c.worldSpace = f.flag("worldSpace", false);
            c.translationValue = f.vec3("translationValue", glm::vec3(0.0f));
        },
        [](const EffectMove& c, FieldWriter& w) {
            w.flag("worldSpace", c.worldSpace);
            w.vec3("translationValue", c.translationValue);
        });
    add<EffectRotation>(
        kinds, "EffectRotation",
        [](EffectRotation& c, const ComponentFields& f) {
            c.worldSpace = f.flag("worldSpace", false);
            c.rotationValue = f.vec3("rotationValue", glm::vec3(0, 360, 0));
        },
        [](const EffectRotation& c, FieldWriter& w) {
            w.flag("worldSpace", c.worldSpace);
            w.vec3("rotationValue", c.rotationValue);
        });
    add<EffectParticleCtrl>(
        kinds, "EffectParticleCtrl",
        [](EffectParticleCtrl& c, const ComponentFields& f) {
            c.activeTime = f.number("activeTime", 0);
            c.deactiveTime = f.number("deactiveTime", 0);
            c.randomRange = f.number("randomRange", 0);
            std::vector<engine::Ref<Object>> nodes = objectsAt(f, "psList");
            f.afterBuild([&c, nodes] {
                c.psList.clear();
                for (const auto& ref : nodes)
                    if (Object* o = ref.get())
                        if (auto* ps = o->getBehaviour<engine::ParticleSystem>())
                            c.psList.emplace_back(ps);
            });
        },
        [](const EffectParticleCtrl& c, FieldWriter& w) {
            std::vector<engine::Ref<Object>> nodes;
            for (const auto& ref : c.psList)
                if (const engine::ParticleSystem* ps = ref.get()) nodes.emplace_back(&ps->object());
            w.texts("psList", pathsOf(nodes, c.object()));
            w.number("activeTime", c.activeTime);
            w.number("deactiveTime", c.deactiveTime);
            w.number("randomRange", c.randomRange);
        });
    if (!kinds.contains("EffectPost")) {
        kinds.add<EffectPost>(
            "EffectPost",
            [](Object& o, const ComponentFields& f) -> EffectPost& {
                const bool wasActive = o.activeSelf();
                // Attached with its post flag off, its first restart hides the node; with the
                // flag on it shows the node again, which restarts it with the request.
                EffectPost& c = o.addBehaviour<EffectPost>();
                c._key = f.integer("_key", 0);
                c.activePostFX = f.flag("activePostFX", false);
                if (c.activePostFX && wasActive) c.refreshPostState(true);
                return c;
            },
            [](const EffectPost& c, FieldWriter& w) {
                w.flag("activePostFX", c.activePostFX);
                w.integer("_key", c._key);
            });
    }
    add<EffectLink>(
        kinds, "EffectLink",
        [](EffectLink& c, const ComponentFields& f) {
            c.target = objectAt(f, "target");
            c.start = objectAt(f, "start");
            c.detail = f.number("detail", 0.4f);
            c.displacement = f.number("displacement", 1);
            c.yOffset = f.number("yOffset", 1);
        },
        [](const EffectLink& c, FieldWriter& w) {
            writePath(w, "target", c.target, c.object());
            writePath(w, "start", c.start, c.object());
            w.number("detail", c.detail);
            w.number("displacement", c.displacement);
            w.number("yOffset", c.yOffset);
        });
    add<EffectGenRipple>(
        kinds, "EffectGenRipple",
        [](EffectGenRipple& c, const ComponentFields& f) {
            c.width = f.number("width", 1);
            c.height = f.number("height", 1);
            c.frequency = f.number("frequency", 2.5f);
            c.scale = f.number("scale", 0.1f);
            c.power = f.number("power", 2);
            c.centralized = f.number("centralized", 0.25f);
            c.falloff = f.number("falloff", 3);
            c.RT_SIZE = f.integer("RT_SIZE", 128);
            c.demo = f.flag("demo", false);
            engine::Ref<Object> water = objectAt(f, "waterRenderer");
            f.afterBuild([&c, water] {
                if (Object* o = water.get()) c.waterRenderer = o->getBehaviour<engine::Renderer>();
                // The texture made by the first restart goes to the water now it is known.
                if (c.isActiveAndEnabled()) {
                    c.end();
                    c.restart();
                }
            });
        },
        [](const EffectGenRipple& c, FieldWriter& w) {
            w.number("width", c.width);
            w.number("height", c.height);
            w.number("frequency", c.frequency);
            w.number("scale", c.scale);
            w.number("power", c.power);
            w.number("centralized", c.centralized);
            w.number("falloff", c.falloff);
            w.integer("RT_SIZE", c.RT_SIZE);
            if (const engine::Renderer* r = c.waterRenderer.get())
                writePath(w, "waterRenderer", engine::Ref<Object>(&r->object()), c.object());
            w.flag("demo", c.demo);
        });
    add<EffectMateriaCtrl>(
        kinds, "EffectMateriaCtrl",
        [](EffectMateriaCtrl& c, const ComponentFields& f) {
            c.editMaterials = f.texts("editMaterials");
        },
        [](const EffectMateriaCtrl& c, FieldWriter& w) {
            w.texts("editMaterials", c.editMaterials);
        });
    add<EffectTimer>(
        kinds, "EffectTimer",
        [](EffectTimer& c, const ComponentFields& f) { c.timer = f.number("timer", 0); },
        [](const EffectTimer& c, FieldWriter& w) { w.number("timer", c.timer); });
    add<EffectUse>(
        kinds, "EffectUse",
        [](EffectUse& c, const ComponentFields& f) { c.Life = f.number("Life", -1); },
        [](const EffectUse& c, FieldWriter& w) { w.number("Life", c.Life); });
    add<ScrollUV>(
        kinds, "ScrollUV",
        [](ScrollUV& c, const ComponentFields& f) {
            c.MscrollSpeed_X = f.number("MscrollSpeed_X", 0.1f);
            c.MscrollSpeed_Y = f.number("MscrollSpeed_Y", 0.1f);
        },
        [](const ScrollUV& c, FieldWriter& w) {
            w.number("MscrollSpeed_X", c.MscrollSpeed_X);
            w.number("MscrollSpeed_Y", c.MscrollSpeed_Y);
        });
    add<SelfRotate>(
        kinds, "SelfRotate",
        [](SelfRotate& c, const ComponentFields& f) {
            c.x = f.number("x", 0);
            c.y = f.number("y", 0);
            c.z = f.number("z", 0);
        },
        [](const SelfRotate& c, FieldWriter& w) {
            w.number("x", c.x);
            w.number("y", c.y);
            w.number("z", c.z);
        });
    add<Wiggle>(
        kinds, "Wiggle",
        [](Wiggle& c, const ComponentFields& f) {
            c.fre = f.number("fre", 1);
            c.power = f.number("power", 0.2f);
        },
        [](const Wiggle& c, FieldWriter& w) {
            w.number("fre", c.fre);
            w.number("power", c.power);
        });
    add<EffectMountTool>(
        kinds, "EffectMountTool",
        [](EffectMountTool& c, const ComponentFields& f) {
            c.list = objectsAt(f, "list");
            c.output = f.text("output");
        },
        [](const EffectMountTool& c, FieldWriter& w) {
            w.texts("list", pathsOf(c.list, c.object()));
            w.text("output", c.output);
        });
}

}  // namespace fx
