// The render and camera component kinds: how a template's fields become cameras, lights,
// renderers and their materials, and how those are written back for the tree dump. The
// fields are described in docs/packages.md ("Component kinds").
#include "engine/RenderKinds.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/LODGroup.h"
#include "engine/Light.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/ParticleSystem.h"
#include "engine/PerRun.h"
#include "engine/Projector.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// ---------------------------------------------------------------- JSON helpers

// A float as the JSON number that prints like the float ("0.3", not 0.30000001...).
json num(float f) {
    if (f == 0.0f) return 0;
    if (f == static_cast<float>(static_cast<long long>(f)) && std::abs(f) < 1e15f)
        return static_cast<long long>(f);
    return std::stod(fmt::format("{}", f));
}

template <int N>
json vecJson(const glm::vec<N, float>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(num(v[i]));
    return a;
}

bool readVec(const json& j, int n, glm::vec4& out, float fourth = 1.0f) {
    if (!j.is_array() || (j.size() != static_cast<std::size_t>(n) && !(n == 4 && j.size() == 3)))
        return false;
    glm::vec4 v(0.0f, 0.0f, 0.0f, fourth);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    out = v;
    return true;
}

// A field holding JSON of the wanted shape (object or array); reported and none otherwise.
std::optional<json> jsonField(const ComponentFields& f, std::string_view name, bool array) {
    if (!f.has(name)) return std::nullopt;
    json j = json::parse(f.text(name), nullptr, false);
    if (array ? j.is_array() : j.is_object()) return j;
    f.reject(name, array ? "not a JSON list" : "not a JSON object");
    return std::nullopt;
}

constexpr Named<CameraClearFlags> kClearFlags[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                   {CameraClearFlags::SolidColor, "SolidColor"},
                                                   {CameraClearFlags::Depth, "Depth"},
                                                   {CameraClearFlags::Nothing, "Nothing"}};
constexpr Named<LightType> kLightTypes[] = {{LightType::Spot, "Spot"},
                                            {LightType::Directional, "Directional"},
                                            {LightType::Point, "Point"}};
constexpr Named<LightShadows> kShadows[] = {
    {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
constexpr Named<FogMode> kFogModes[] = {{FogMode::Linear, "Linear"},
                                        {FogMode::Exponential, "Exponential"},
                                        {FogMode::ExponentialSquared, "ExponentialSquared"}};
constexpr Named<ParticleSystemScalingMode> kScaling[] = {
    {ParticleSystemScalingMode::Hierarchy, "Hierarchy"},
    {ParticleSystemScalingMode::Local, "Local"},
    {ParticleSystemScalingMode::Shape, "Shape"}};
constexpr Named<RenderTextureFormat> kFormats[] = {
    {RenderTextureFormat::ARGB32, "ARGB32"},     {RenderTextureFormat::Depth, "Depth"},
    {RenderTextureFormat::ARGBHalf, "ARGBHalf"}, {RenderTextureFormat::DefaultHDR, "DefaultHDR"},
    {RenderTextureFormat::RGB565, "RGB565"},     {RenderTextureFormat::R8, "R8"}};
constexpr Named<FilterMode> kFilters[] = {{FilterMode::Point, "Point"},
                                          {FilterMode::Bilinear, "Bilinear"},
                                          {FilterMode::Trilinear, "Trilinear"}};

// ---------------------------------------------------------------- textures and materials

// A texture by asset name: from the open packages, else from the built-in resources.
std::shared_ptr<const Texture> findTexture(const std::string& name) {
    return std::static_pointer_cast<const Texture>(Package::findLoaded(name, AssetType::Texture));
}

// Materials of templates are shared by name within a run, as instances of one asset share
// its materials: the first template that names one builds it.
struct MaterialLibrary {
    std::map<std::string, std::weak_ptr<Material>, std::less<>> byName;
};

MaterialPtr buildMaterial(const json& rec, const ComponentFields& f, std::string_view field) {
    if (!rec.is_object()) {
        f.reject(field, "not a list of material records");
        return nullptr;
    }
    const std::string name = rec.value("name", std::string());
    auto& library = perRun<MaterialLibrary>().byName;
    if (!name.empty()) {
        if (auto it = library.find(name); it != library.end()) {
            if (auto shared = it->second.lock()) return shared;
        }
    }
    const json shaderName = rec.value("shader", json(""));
    const std::string shaderText = shaderName.is_string() ? shaderName.get<std::string>() : "";
    auto shader = Shader::Find(shaderText);
    if (!shader) {
        // The material keeps the name, as a build without that shader would show it.
        f.reject(field, fmt::format("the shader \"{}\" does not exist in this run", shaderText));
        shader = std::make_shared<const Shader>(shaderText, Shader::kQueueGeometry);
    }
    auto m = std::make_shared<Material>(shader, name);
    bool ok = true;
    if (auto q = rec.find("renderQueue"); q != rec.end()) {
        if (q->is_number_integer()) {
            m->setRenderQueue(q->get<int>());
        } else {
            ok = false;
        }
    }
    if (auto k = rec.find("keywords"); k != rec.end()) {
        if (!k->is_array()) ok = false;
        for (const auto& w : k->is_array() ? *k : json::array()) {
            if (w.is_string()) {
                m->enableKeyword(w.get<std::string>());
            } else {
                ok = false;
            }
        }
    }
    auto each = [&](const char* key, auto&& apply) {
        auto it = rec.find(key);
        if (it == rec.end()) return;
        if (!it->is_object()) {
            ok = false;
            return;
        }
        for (const auto& [prop, value] : it->items()) {
            if (!apply(prop, value)) ok = false;
        }
    };
    each("floats", [&](const std::string& p, const json& v) {
        if (!v.is_number()) return false;
        m->setFloat(p, v.get<float>());
        return true;
    });
    auto vectors = [&](const std::string& p, const json& v) {
        glm::vec4 out;
        if (!readVec(v, 4, out)) return false;
        m->setVector(p, out);
        return true;
    };
    each("vectors", vectors);
    each("colors", vectors);
    each("textures", [&](const std::string& p, const json& v) {
        if (!v.is_string()) return false;
        auto t = findTexture(v.get<std::string>());
        if (!t) {
            f.reject(field,
                     fmt::format("the texture \"{}\" is in no open package", v.get<std::string>()));
        }
        m->setTexture(p, std::move(t));
        return true;
    });
    auto twoNumbers = [&](const json& v, glm::vec2& out) {
        glm::vec4 w;
        if (!readVec(v, 2, w)) return false;
        out = glm::vec2(w);
        return true;
    };
    each("textureScales", [&](const std::string& p, const json& v) {
        glm::vec2 s;
        if (!twoNumbers(v, s)) return false;
        m->setTextureScale(p, s);
        return true;
    });
    each("textureOffsets", [&](const std::string& p, const json& v) {
        glm::vec2 o;
        if (!twoNumbers(v, o)) return false;
        m->setTextureOffset(p, o);
        return true;
    });
    if (!ok) f.reject(field, "not a material record of the documented form");
    if (!name.empty()) library.insert_or_assign(name, m);
    return m;
}

json describeMaterial(const Material& m) {
    json o = json::object();
    o["name"] = m.name();
    o["shader"] = m.shader()->name();
    if (m.rawRenderQueue() >= 0) o["renderQueue"] = m.rawRenderQueue();
    if (const auto k = m.shaderKeywords(); !k.empty()) o["keywords"] = k;
    if (!m.floats().empty()) {
        json f = json::object();
        for (const auto& [n, v] : m.floats()) f[n] = num(v);
        o["floats"] = f;
    }
    if (!m.vectors().empty()) {
        json v = json::object();
        for (const auto& [n, x] : m.vectors()) v[n] = vecJson(x);
        o["vectors"] = v;
    }
    if (!m.matrices().empty()) {
        json v = json::object();
        for (const auto& [n, x] : m.matrices()) {
            json a = json::array();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) a.push_back(num(x[c][r]));
            v[n] = a;
        }
        o["matrices"] = v;
    }
    json textures = json::object(), scales = json::object(), offsets = json::object();
    for (const auto& [n, slot] : m.textures()) {
        if (slot.texture) textures[n] = slot.texture->name();
        if (slot.scale != glm::vec2(1.0f)) scales[n] = vecJson(slot.scale);
        if (slot.offset != glm::vec2(0.0f)) offsets[n] = vecJson(slot.offset);
    }
    if (!textures.empty()) o["textures"] = textures;
    if (!scales.empty()) o["textureScales"] = scales;
    if (!offsets.empty()) o["textureOffsets"] = offsets;
    return o;
}

MaterialPtr materialField(const ComponentFields& f, std::string_view field) {
    auto rec = jsonField(f, field, false);
    return rec ? buildMaterial(*rec, f, field) : nullptr;
}

// ---------------------------------------------------------------- renderers and meshes

void readRenderer(Renderer& r, const ComponentFields& f) {
    if (auto list = jsonField(f, "materials", true)) {
        std::vector<MaterialPtr> materials;
        for (const auto& rec : *list) materials.push_back(buildMaterial(rec, f, "materials"));
        r.setSharedMaterials(std::move(materials));
    }
    r.sortingOrder = f.integer("sortingOrder", 0);
    r.receiveShadows = f.flag("receiveShadows", true);
    r.castShadows = f.flag("castShadows", true);
    if (f.has("boundsCenter") || f.has("boundsSize"))
        r.setLocalBounds({f.vec3("boundsCenter"), f.vec3("boundsSize") * 0.5f});
}

void writeRenderer(const Renderer& r, FieldWriter& out) {
    json list = json::array();
    for (const auto& m : r.sharedMaterials()) list.push_back(m ? describeMaterial(*m) : json());
    out.text("materials", list.dump());
    if (r.sortingOrder != 0) out.integer("sortingOrder", r.sortingOrder);
    if (!r.receiveShadows) out.flag("receiveShadows", false);
    if (!r.castShadows) out.flag("castShadows", false);
    if (r.localBounds() != Bounds{}) {
        out.vec3("boundsCenter", r.localBounds().center);
        out.vec3("boundsSize", r.localBounds().size());
    }
}

template <int N>
std::vector<glm::vec<N, float>> groups(const ComponentFields& f, std::string_view field) {
    const std::vector<float> flat = f.numbers(field);
    std::vector<glm::vec<N, float>> out;
    if (flat.size() % N != 0) {
        f.reject(field, fmt::format("not a list of numbers in groups of {}", N));
        return out;
    }
    for (std::size_t i = 0; i < flat.size(); i += N) {
        glm::vec<N, float> v;
        for (int k = 0; k < N; ++k) v[k] = flat[i + static_cast<std::size_t>(k)];
        out.push_back(v);
    }
    return out;
}

template <int N>
void writeGroups(FieldWriter& out, std::string_view field,
                 const std::vector<glm::vec<N, float>>& values) {
    std::vector<float> flat;
    flat.reserve(values.size() * N);
    for (const auto& v : values)
        for (int k = 0; k < N; ++k) flat.push_back(v[k]);
    out.numbers(field, flat);
}

// A mesh from the fields, or none when the fields name no geometry.
MeshPtr readMesh(const ComponentFields& f) {
    bool any = false;
    for (const char* field : {"mesh", "vertices", "normals", "uv", "uv2", "colors", "triangles"})
        any = any || f.has(field);
    if (!any) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = f.text("mesh");
    mesh->vertices = groups<3>(f, "vertices");
    mesh->normals = groups<3>(f, "normals");
    mesh->uv = groups<2>(f, "uv");
    mesh->uv2 = groups<2>(f, "uv2");
    mesh->colors = groups<4>(f, "colors");
    std::vector<std::uint32_t> triangles;
    for (float t : f.numbers("triangles")) {
        if (t < 0.0f || t != static_cast<float>(static_cast<std::uint32_t>(t))) {
            f.reject("triangles", "not a list of vertex indices");
            triangles.clear();
            break;
        }
        triangles.push_back(static_cast<std::uint32_t>(t));
    }
    if (!mesh->setTriangles(std::move(triangles)))
        f.reject("triangles", "not a list of vertex indices");
    mesh->recalculateBounds();
    return mesh;
}

void writeMesh(const Mesh* mesh, FieldWriter& out) {
    if (mesh == nullptr) return;
    out.text("mesh", mesh->name);
    writeGroups(out, "vertices", mesh->vertices);
    if (!mesh->normals.empty()) writeGroups(out, "normals", mesh->normals);
    if (!mesh->uv.empty()) writeGroups(out, "uv", mesh->uv);
    if (!mesh->uv2.empty()) writeGroups(out, "uv2", mesh->uv2);
    if (!mesh->colors.empty()) writeGroups(out, "colors", mesh->colors);
    std::vector<float> t(mesh->triangles().begin(), mesh->triangles().end());
    out.numbers("triangles", t);
}

// ---------------------------------------------------------------- the kinds

void addCamera(ComponentRegistry& kinds) {
    kinds.add<Camera>(
        "Camera",
        [](Object& o, const ComponentFields& f) -> Camera& {
            auto& c = o.addBehaviour<Camera>();
            c.fieldOfView = f.number("fieldOfView", c.fieldOfView);
            c.nearClipPlane = f.number("nearClipPlane", c.nearClipPlane);
            c.farClipPlane = f.number("farClipPlane", c.farClipPlane);
            c.orthographic = f.flag("orthographic", c.orthographic);
            c.orthographicSize = f.number("orthographicSize", c.orthographicSize);
            c.cullingMask = f.integer("cullingMask", c.cullingMask);
            c.clearFlags = enumField(f, "clearFlags", kClearFlags, c.clearFlags);
            c.backgroundColor = f.color("backgroundColor", c.backgroundColor);
            c.depth = f.number("depth", c.depth);
            c.allowHDR = f.flag("allowHDR", c.allowHDR);
            c.allowMSAA = f.flag("allowMSAA", c.allowMSAA);
            c.depthTextureMode = f.integer("depthTextureMode", c.depthTextureMode);
            c.rect = f.vec4("rect", c.rect);
            if (auto t = jsonField(f, "targetTexture", false)) {
                const json& j = *t;
                const auto w = j.value("width", 0), h = j.value("height", 0);
                auto rt = RenderTexture::make(w, h, j.value("depth", 0));
                rt->setName(j.value("name", std::string()));
                const auto format = enumValue(j.value("format", std::string("ARGB32")), kFormats);
                const auto filter =
                    enumValue(j.value("filterMode", std::string("Bilinear")), kFilters);
                if (format) rt->setFormat(*format);
                if (filter) rt->setFilterMode(*filter);
                if (!format || !filter || !rt->create())
                    f.reject("targetTexture", "not a render texture that can be made");
                c.setTargetTexture(std::move(rt));
            }
            return c;
        },
        [](const Camera& c, FieldWriter& out) {
            out.number("fieldOfView", c.fieldOfView);
            out.number("nearClipPlane", c.nearClipPlane);
            out.number("farClipPlane", c.farClipPlane);
            out.flag("orthographic", c.orthographic);
            out.number("orthographicSize", c.orthographicSize);
            out.integer("cullingMask", c.cullingMask);
            out.text("clearFlags", enumName(c.clearFlags, kClearFlags));
            out.vec4("backgroundColor", c.backgroundColor);
            out.number("depth", c.depth);
            out.flag("allowHDR", c.allowHDR);
            out.flag("allowMSAA", c.allowMSAA);
            out.integer("depthTextureMode", c.depthTextureMode);
            out.vec4("rect", c.rect);
            if (const auto& t = c.targetTexture()) {
                json j = json::object();
                j["name"] = t->name();
                j["width"] = t->width();
                j["height"] = t->height();
                j["depth"] = t->depth();
                j["format"] = enumName(t->format(), kFormats);
                j["filterMode"] = enumName(t->filterMode(), kFilters);
                out.text("targetTexture", j.dump());
            }
        });
}

void addLight(ComponentRegistry& kinds) {
    kinds.add<Light>(
        "Light",
        [](Object& o, const ComponentFields& f) -> Light& {
            auto& l = o.addBehaviour<Light>();
            l.type = enumField(f, "type", kLightTypes, l.type);
            l.color = f.color("color", l.color);
            l.intensity = f.number("intensity", l.intensity);
            l.range = f.number("range", l.range);
            l.spotAngle = f.number("spotAngle", l.spotAngle);
            l.shadows = enumField(f, "shadows", kShadows, l.shadows);
            l.shadowStrength = f.number("shadowStrength", l.shadowStrength);
            l.cullingMask = f.integer("cullingMask", l.cullingMask);
            return l;
        },
        [](const Light& l, FieldWriter& out) {
            out.text("type", enumName(l.type, kLightTypes));
            out.vec4("color", l.color);
            out.number("intensity", l.intensity);
            out.number("range", l.range);
            out.number("spotAngle", l.spotAngle);
            out.text("shadows", enumName(l.shadows, kShadows));
            out.number("shadowStrength", l.shadowStrength);
            out.integer("cullingMask", l.cullingMask);
        });
}

void addMeshes(ComponentRegistry& kinds) {
    kinds.add<MeshFilter>(
        "MeshFilter",
        [](Object& o, const ComponentFields& f) -> MeshFilter& {
            auto& m = o.addBehaviour<MeshFilter>();
            m.setSharedMesh(readMesh(f));
            return m;
        },
        [](const MeshFilter& m, FieldWriter& out) { writeMesh(m.sharedMesh().get(), out); });
    kinds.add<MeshRenderer>(
        "MeshRenderer",
        [](Object& o, const ComponentFields& f) -> MeshRenderer& {
            auto& r = o.addBehaviour<MeshRenderer>();
            readRenderer(r, f);
            return r;
        },
        [](const MeshRenderer& r, FieldWriter& out) { writeRenderer(r, out); });
    kinds.add<SkinnedMeshRenderer>(
        "SkinnedMeshRenderer",
        [](Object& o, const ComponentFields& f) -> SkinnedMeshRenderer& {
            auto& r = o.addBehaviour<SkinnedMeshRenderer>();
            readRenderer(r, f);
            r.setSharedMesh(readMesh(f));
            std::vector<Ref<Object>> bones;
            for (const auto& path : f.texts("bones")) {
                Object* bone = f.objectAt(path);
                bones.push_back(bone != nullptr ? bone->ref() : Ref<Object>());
            }
            r.setBones(std::move(bones));
            if (f.has("rootBone")) r.setRootBone(f.objectAt(f.text("rootBone")));
            return r;
        },
        [](const SkinnedMeshRenderer& r, FieldWriter& out) {
            writeRenderer(r, out);
            writeMesh(r.sharedMesh().get(), out);
            const Object& root = *r.object().root();
            std::vector<std::string> bones;
            for (const auto& b : r.bones())
                bones.push_back(b.get() ? objectPath(*b.get(), root) : "");
            out.texts("bones", bones);
            if (const Object* rb = r.rootBone()) out.text("rootBone", objectPath(*rb, root));
        });
}

void addLines(ComponentRegistry& kinds) {
    kinds.add<LineRenderer>(
        "LineRenderer",
        [](Object& o, const ComponentFields& f) -> LineRenderer& {
            auto& l = o.addBehaviour<LineRenderer>();
            readRenderer(l, f);
            l.setPositions(groups<3>(f, "positions"));
            l.startWidth = f.number("startWidth", l.startWidth);
            l.endWidth = f.number("endWidth", l.endWidth);
            l.startColor = f.color("startColor", l.startColor);
            l.endColor = f.color("endColor", l.endColor);
            l.useWorldSpace = f.flag("useWorldSpace", l.useWorldSpace);
            l.loop = f.flag("loop", l.loop);
            return l;
        },
        [](const LineRenderer& l, FieldWriter& out) {
            writeRenderer(l, out);
            writeGroups(out, "positions", l.positions());
            out.number("startWidth", l.startWidth);
            out.number("endWidth", l.endWidth);
            out.vec4("startColor", l.startColor);
            out.vec4("endColor", l.endColor);
            out.flag("useWorldSpace", l.useWorldSpace);
            out.flag("loop", l.loop);
        });
    kinds.add<TrailRenderer>(
        "TrailRenderer",
        [](Object& o, const ComponentFields& f) -> TrailRenderer& {
            auto& t = o.addBehaviour<TrailRenderer>();
            readRenderer(t, f);
            t.time = f.number("time", t.time);
            t.startWidth = f.number("startWidth", t.startWidth);
            t.endWidth = f.number("endWidth", t.endWidth);
            t.startColor = f.color("startColor", t.startColor);
            t.endColor = f.color("endColor", t.endColor);
            t.minVertexDistance = f.number("minVertexDistance", t.minVertexDistance);
            t.emitting = f.flag("emitting", t.emitting);
            t.autodestruct = f.flag("autodestruct", t.autodestruct);
            return t;
        },
        [](const TrailRenderer& t, FieldWriter& out) {
            writeRenderer(t, out);
            out.number("time", t.time);
            out.number("startWidth", t.startWidth);
            out.number("endWidth", t.endWidth);
            out.vec4("startColor", t.startColor);
            out.vec4("endColor", t.endColor);
            out.number("minVertexDistance", t.minVertexDistance);
            out.flag("emitting", t.emitting);
            out.flag("autodestruct", t.autodestruct);
        });
    kinds.add<SpriteRenderer>(
        "SpriteRenderer",
        [](Object& o, const ComponentFields& f) -> SpriteRenderer& {
            auto& s = o.addBehaviour<SpriteRenderer>();
            readRenderer(s, f);
            if (auto j = jsonField(f, "sprite", false)) {
                auto sprite = std::make_shared<Sprite>();
                sprite->name = j->value("name", std::string());
                if (auto t = j->find("texture"); t != j->end() && t->is_string()) {
                    sprite->texture = findTexture(t->get<std::string>());
                    if (!sprite->texture)
                        f.reject("sprite", fmt::format("the texture \"{}\" is in no open package",
                                                       t->get<std::string>()));
                }
                glm::vec4 v;
                if (auto r = j->find("rect"); r != j->end() && readVec(*r, 4, v)) sprite->rect = v;
                if (auto p = j->find("pivot"); p != j->end() && readVec(*p, 2, v))
                    sprite->pivot = glm::vec2(v);
                sprite->pixelsPerUnit = j->value("pixelsPerUnit", sprite->pixelsPerUnit);
                s.sprite = std::move(sprite);
            }
            s.color = f.color("color", s.color);
            s.flipX = f.flag("flipX", s.flipX);
            s.flipY = f.flag("flipY", s.flipY);
            return s;
        },
        [](const SpriteRenderer& s, FieldWriter& out) {
            writeRenderer(s, out);
            if (s.sprite) {
                json j = json::object();
                j["name"] = s.sprite->name;
                if (s.sprite->texture) j["texture"] = s.sprite->texture->name();
                j["rect"] = vecJson(s.sprite->rect);
                j["pivot"] = vecJson(s.sprite->pivot);
                j["pixelsPerUnit"] = num(s.sprite->pixelsPerUnit);
                out.text("sprite", j.dump());
            }
            out.vec4("color", s.color);
            out.flag("flipX", s.flipX);
            out.flag("flipY", s.flipY);
        });
}

void addParticles(ComponentRegistry& kinds) {
    kinds.add<ParticleSystem>(
        "ParticleSystem",
        [](Object& o, const ComponentFields& f) -> ParticleSystem& {
            // A system on an active object plays on awake as it is attached; the settings
            // then apply to the run already going, and one that does not play on awake stops.
            auto& s = o.addBehaviour<ParticleSystem>();
            {
                s.duration = f.number("duration", s.duration);
                s.loop = f.flag("loop", s.loop);
                s.startLifetime = f.number("startLifetime", s.startLifetime);
                s.startSpeed = f.number("startSpeed", s.startSpeed);
                s.startSize = f.number("startSize", s.startSize);
                s.simulationSpeed = f.number("simulationSpeed", s.simulationSpeed);
                s.playOnAwake = f.flag("playOnAwake", s.playOnAwake);
                s.useUnscaledTime = f.flag("useUnscaledTime", s.useUnscaledTime);
                s.maxParticles = f.integer("maxParticles", s.maxParticles);
                s.scalingMode = enumField(f, "scalingMode", kScaling, s.scalingMode);
                s.emissionEnabled = f.flag("emissionEnabled", s.emissionEnabled);
                s.rateOverTime = f.number("rateOverTime", s.rateOverTime);
            }
            if (!s.playOnAwake) s.stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
            return s;
        },
        [](const ParticleSystem& s, FieldWriter& out) {
            out.number("duration", s.duration);
            out.flag("loop", s.loop);
            out.number("startLifetime", s.startLifetime);
            out.number("startSpeed", s.startSpeed);
            out.number("startSize", s.startSize);
            out.number("simulationSpeed", s.simulationSpeed);
            out.flag("playOnAwake", s.playOnAwake);
            out.flag("useUnscaledTime", s.useUnscaledTime);
            out.integer("maxParticles", s.maxParticles);
            out.text("scalingMode", enumName(s.scalingMode, kScaling));
            out.flag("emissionEnabled", s.emissionEnabled);
            out.number("rateOverTime", s.rateOverTime);
        });
    kinds.add<ParticleSystemRenderer>(
        "ParticleSystemRenderer",
        [](Object& o, const ComponentFields& f) -> ParticleSystemRenderer& {
            auto& r = o.addBehaviour<ParticleSystemRenderer>();
            readRenderer(r, f);
            return r;
        },
        [](const ParticleSystemRenderer& r, FieldWriter& out) { writeRenderer(r, out); });
}

void addLod(ComponentRegistry& kinds) {
    kinds.add<LODGroup>(
        "LODGroup",
        [](Object& o, const ComponentFields& f) -> LODGroup& {
            auto& g = o.addBehaviour<LODGroup>();
            struct Level {
                float height;
                std::vector<Ref<Object>> objects;
            };
            std::vector<Level> levels;
            if (auto list = jsonField(f, "lods", true)) {
                for (const auto& rec : *list) {
                    if (!rec.is_object() || !rec.value("height", json()).is_number()) {
                        f.reject("lods", "not a list of levels with a height");
                        continue;
                    }
                    Level level{rec.at("height").get<float>(), {}};
                    for (const auto& path : rec.value("renderers", json::array())) {
                        Object* target =
                            path.is_string() ? f.objectAt(path.get<std::string>()) : nullptr;
                        if (target != nullptr) level.objects.push_back(target->ref());
                    }
                    levels.push_back(std::move(level));
                }
            }
            // The renderers are components of other objects, built after this one.
            Ref<LODGroup> self(&g);
            f.afterBuild([self, levels = std::move(levels)] {
                LODGroup* group = self.get();
                if (group == nullptr) return;
                std::vector<LOD> lods;
                for (const Level& level : levels) {
                    LOD lod{level.height, {}};
                    for (const auto& r : level.objects) {
                        if (Object* target = r.get())
                            if (Renderer* renderer = target->getBehaviour<Renderer>())
                                lod.renderers.emplace_back(renderer);
                    }
                    lods.push_back(std::move(lod));
                }
                group->setLODs(std::move(lods));
                group->recalculateBounds();
            });
            return g;
        },
        [](const LODGroup& g, FieldWriter& out) {
            const Object& root = *g.object().root();
            json list = json::array();
            for (const LOD& lod : g.lods()) {
                json rec = json::object();
                rec["height"] = num(lod.screenRelativeTransitionHeight);
                json renderers = json::array();
                for (const auto& r : lod.renderers)
                    if (const Renderer* renderer = r.get())
                        renderers.push_back(objectPath(renderer->object(), root));
                rec["renderers"] = renderers;
                list.push_back(rec);
            }
            out.text("lods", list.dump());
        });
}

void addProjector(ComponentRegistry& kinds) {
    kinds.add<Projector>(
        "Projector",
        [](Object& o, const ComponentFields& f) -> Projector& {
            auto& p = o.addBehaviour<Projector>();
            p.orthographic = f.flag("orthographic", p.orthographic);
            p.orthographicSize = f.number("orthographicSize", p.orthographicSize);
            p.fieldOfView = f.number("fieldOfView", p.fieldOfView);
            p.aspectRatio = f.number("aspectRatio", p.aspectRatio);
            p.nearClipPlane = f.number("nearClipPlane", p.nearClipPlane);
            p.farClipPlane = f.number("farClipPlane", p.farClipPlane);
            p.material = materialField(f, "material");
            p.ignoreLayers = f.integer("ignoreLayers", p.ignoreLayers);
            return p;
        },
        [](const Projector& p, FieldWriter& out) {
            out.flag("orthographic", p.orthographic);
            out.number("orthographicSize", p.orthographicSize);
            out.number("fieldOfView", p.fieldOfView);
            out.number("aspectRatio", p.aspectRatio);
            out.number("nearClipPlane", p.nearClipPlane);
            out.number("farClipPlane", p.farClipPlane);
            if (p.material) out.text("material", describeMaterial(*p.material).dump());
            out.integer("ignoreLayers", p.ignoreLayers);
        });
}

void addRenderSettings(ComponentRegistry& kinds) {
    kinds.add<SceneRenderSettings>(
        "RenderSettings",
        [](Object& o, const ComponentFields& f) -> SceneRenderSettings& {
            RenderSettings& s = RenderSettings::current();
            s.fog = f.flag("fog", s.fog);
            s.fogMode = enumField(f, "fogMode", kFogModes, s.fogMode);
            s.fogColor = f.color("fogColor", s.fogColor);
            s.fogDensity = f.number("fogDensity", s.fogDensity);
            s.fogStartDistance = f.number("fogStartDistance", s.fogStartDistance);
            s.fogEndDistance = f.number("fogEndDistance", s.fogEndDistance);
            s.ambientLight = f.color("ambientLight", s.ambientLight);
            s.ambientIntensity = f.number("ambientIntensity", s.ambientIntensity);
            if (f.has("skybox")) s.skybox = materialField(f, "skybox");
            return o.addBehaviour<SceneRenderSettings>();
        },
        [](const SceneRenderSettings&, FieldWriter& out) {
            const RenderSettings& s = RenderSettings::current();
            out.flag("fog", s.fog);
            out.text("fogMode", enumName(s.fogMode, kFogModes));
            out.vec4("fogColor", s.fogColor);
            out.number("fogDensity", s.fogDensity);
            out.number("fogStartDistance", s.fogStartDistance);
            out.number("fogEndDistance", s.fogEndDistance);
            out.vec4("ambientLight", s.ambientLight);
            out.number("ambientIntensity", s.ambientIntensity);
            if (s.skybox) out.text("skybox", describeMaterial(*s.skybox).dump());
        });
}

}  // namespace

void registerRenderKinds(ComponentRegistry& kinds) {
    addCamera(kinds);
    addLight(kinds);
    addMeshes(kinds);
    addLines(kinds);
    addParticles(kinds);
    addLod(kinds);
    addProjector(kinds);
    addRenderSettings(kinds);
}

}  // namespace engine
