// The render and camera component kinds: how a template's fields become cameras, lights,
// renderers and their materials, and how those are written back for the tree dump. The
// fields are described in docs/packages.md ("Component kinds").
#include "engine/RenderKinds.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>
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
    // Negative zero compares equal to zero, so it is written as a plain 0 too.
    if (f == 0.0f) return 0;
    // Whole values go out as integers, so 2.0f prints as 2 and not 2.0. Above the limit they take
    // the text route below.
    if (f == static_cast<float>(static_cast<long long>(f)) && std::abs(f) < 1e15f)
        return static_cast<long long>(f);
    // fmt prints the shortest text that reads back as the same float, and the double parsed from
    // it prints the same way: 0.3f gives "0.3" and then 0.3. A direct widening to double would
    // keep the float's rounding error and show it in the dump.
    return std::stod(fmt::format("{}", f));
}

// The components go through num(), so (1, 0.5, 0) becomes [1,0.5,0]. N is deduced from the vector
// and fixes the length of the list.
template <int N>
json vecJson(const glm::vec<N, float>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(num(v[i]));
    return a;
}

// Values of outside JSON, taken only when they are of the type and within its range.
std::optional<float> floatOf(const json& j) {
    // The range is checked while the value is still a double, because narrowing a number beyond
    // the float range is undefined. 1e39 is a good double but gives none here, and so does a
    // number written as text, such as "5".
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> intOf(const json& j) {
    // The library counts unsigned numbers as integers as well, so they are handled first: read as
    // int64, a value above its maximum would come out wrong. 3000000000 gives none because it
    // exceeds int, and 2.0 gives none because JSON with a decimal point parses as a float.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(i);
}

// A member of an object: its value when it is there and of the type; the fallback when it
// is missing; none when it is there but of another type.
template <class T>
std::optional<T> member(const json& o, const char* key, T fallback) {
    // The three outcomes let a caller tell a missing key from a wrong one. With a fallback of 0
    // for "width", {} gives 0, {"width": 64} gives 64 and {"width": "64"} gives none, which the
    // caller can report. Types other than text and float are read as int by the last branch.
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->template get<std::string>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        return floatOf(*it);
    } else {
        return intOf(*it);
    }
}

// Reads exactly n numbers, or three when n is 4, in which case the last component is `fourth`: [1,
// 0.5, 0] gives (1, 0.5, 0, 1). The result is built in a local and copied to `out` at the end, so
// on failure the caller's value is untouched. Callers rely on this to keep their defaults.
bool readVec(const json& j, int n, glm::vec4& out, float fourth = 1.0f) {
    if (!j.is_array() || (j.size() != static_cast<std::size_t>(n) && !(n == 4 && j.size() == 3)))
        return false;
    glm::vec4 v(0.0f, 0.0f, 0.0f, fourth);
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto x = floatOf(j[i]);
        if (!x) return false;
        v[static_cast<int>(i)] = *x;
    }
    out = v;
    return true;
}

// A field holding JSON of the wanted shape (object or array); reported and none otherwise.
std::optional<json> jsonField(const ComponentFields& f, std::string_view name, bool array) {
    if (!f.has(name)) return std::nullopt;
    // With exceptions turned off, broken text parses to a discarded value, which is neither a list
    // nor an object. It therefore ends in the same report as good JSON of the wrong shape. An
    // absent field has already returned none without a report.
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
// This table and kFilters are used in both directions: readTargetTexture looks up the value for a
// text, and writeTargetTexture the text for a value. A format added to the enum needs a row here
// before templates can name it.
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
    // The cast does no check at run time. It relies on the lookup being limited to
    // AssetType::Texture, so the two must change together. A null result stays null through the
    // cast, and callers test for that.
    return std::static_pointer_cast<const Texture>(Package::findLoaded(name, AssetType::Texture));
}

// Materials of templates are shared by name within a run, as instances of one asset share
// its materials: the first template that names one builds it.
struct MaterialLibrary {
    // Weak pointers, so the library shares materials without keeping them alive. Once the last
    // user lets go of one, its entry is expired but still present, and the next template with that
    // name builds the material again and replaces the entry.
    std::map<std::string, std::weak_ptr<Material>, std::less<>> byName;
};

// Turns one JSON record into a material, or into the living one of the same name. A record that is
// not an object gives null; other faults are reported to `f` under `field`, and the material is
// still built from the parts that could be read.
MaterialPtr buildMaterial(const json& rec, const ComponentFields& f, std::string_view field) {
    if (!rec.is_object()) {
        f.reject(field, "not a list of material records");
        return nullptr;
    }
    // A missing name and a name that is not text both become empty, and an empty name is neither
    // looked up nor registered. Unnamed materials are thus separate instances, even when their
    // records are alike.
    const std::string name = member(rec, "name", std::string()).value_or("");
    auto& library = perRun<MaterialLibrary>().byName;
    if (!name.empty()) {
        // A hit returns before the rest of the record is read. If two templates both name "Stone"
        // with different floats, the second one gets the first one's material and its own floats
        // have no effect. An expired entry falls through and is built anew.
        if (auto it = library.find(name); it != library.end()) {
            if (auto shared = it->second.lock()) return shared;
        }
    }
    const std::string shaderText = member(rec, "shader", std::string()).value_or("");
    auto shader = Shader::Find(shaderText);
    if (!shader) {
        // The material keeps the name, as a build without that shader would show it.
        f.reject(field, fmt::format("the shader \"{}\" does not exist in this run", shaderText));
        // The material needs a shader object, since describeMaterial reads the name through
        // shader(). This one carries the requested name and the geometry queue, so the dump still
        // shows what the template asked for.
        shader = std::make_shared<const Shader>(shaderText, Shader::kQueueGeometry);
    }
    auto m = std::make_shared<Material>(shader, name);
    // Collects faults from the steps below. A bad part is skipped and the rest is still applied,
    // so that a record with several bad parts gives a single report of its form at the end.
    bool ok = true;
    if (auto q = rec.find("renderQueue"); q != rec.end()) {
        // intOf takes whole JSON integers, so 3000 is set while 3000.0 or "3000" counts as a fault
        // and leaves the material's queue as it was.
        if (const auto queue = intOf(*q)) {
            m->setRenderQueue(*queue);
        } else {
            ok = false;
        }
    }
    if (auto k = rec.find("keywords"); k != rec.end()) {
        if (!k->is_array()) ok = false;
        // When the value is not a list, the loop runs over an empty one. The conditional yields a
        // temporary copy, which the range-for keeps alive until the loop ends.
        for (const auto& w : k->is_array() ? *k : json::array()) {
            if (w.is_string()) {
                m->enableKeyword(w.get<std::string>());
            } else {
                ok = false;
            }
        }
    }
    // Runs `apply` on the members of the object stored under `key`. A missing key is fine, while a
    // value that is not an object is a fault. When `apply` returns false the loop still goes on,
    // so one bad property does not cost the others.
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
        const auto x = floatOf(v);
        if (!x) return false;
        m->setFloat(p, *x);
        return true;
    });
    // Shared by "vectors" and "colors", which both end up as vectors of the material, so
    // describeMaterial writes them all under "vectors". Three numbers are enough: the colour [1,
    // 0, 0] is stored as (1, 0, 0, 1), with an alpha of 1.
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
        // An absent texture gets its own report with its name, and the property still counts as
        // well formed, so the general report at the end is not added. The null texture is passed
        // on to the material; describeMaterial copes with slots that hold none.
        if (!t) {
            f.reject(field,
                     fmt::format("the texture \"{}\" is in no open package", v.get<std::string>()));
        }
        m->setTexture(p, std::move(t));
        return true;
    });
    // readVec works on a vec4, of which the first two components are kept. With n at 2 it insists
    // on exactly two numbers, so [2, 2] passes while [2] and [2, 2, 1] are faults.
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
    // Registration comes last and also covers materials with faults, so a later template with the
    // same name shares the result without a second report while it lives. Assigning matters here,
    // because a plain insert would leave an expired entry in place.
    if (!name.empty()) library.insert_or_assign(name, m);
    return m;
}

// Writes a material with the key names that buildMaterial reads. Empty groups and a negative raw
// queue are left out, which keeps the dump short; the name and shader are written even when empty.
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
            // glm indexes the column first, so the 16 numbers go out column by column. The x of a
            // translation, x[3][0], lands at index 12 of the list.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) a.push_back(num(x[c][r]));
            v[n] = a;
        }
        o["matrices"] = v;
    }
    json textures = json::object(), scales = json::object(), offsets = json::object();
    // One slot can feed up to three objects. A slot with a texture, scale (2, 2) and offset (0, 0)
    // adds to "textures" and "textureScales" but not to "textureOffsets", since a scale of 1 and
    // an offset of 0 are left out. A slot without a texture can still add its scale or offset.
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

// Gives null both for an absent field and for one that is not a JSON object; jsonField reports the
// second case. A caller that must keep an earlier material when the field is absent has to test
// has() first.
MaterialPtr materialField(const ComponentFields& f, std::string_view field) {
    auto rec = jsonField(f, field, false);
    return rec ? buildMaterial(*rec, f, field) : nullptr;
}

// ---------------------------------------------------------------- renderers and meshes

// The fields every renderer kind starts with. A description leaves out what a template
// that leaves the field out gives, but for the materials.
const KindFields<Renderer>& rendererFields() {
    // Built on the first call and then shared by the renderer kinds, whose declarations pass it to
    // kind::extend. A field added here therefore shows up in all kinds made with rendererKind.
    static const KindFields<Renderer> fields = {
        kind::custom<Renderer>(
            "materials",
            [](Renderer& r, const ComponentFields& f) {
                // An absent field leaves the renderer's materials alone. A bad entry becomes a
                // null material instead of being dropped, so the later ones keep their index: [A,
                // 5, B] gives A, null, B.
                if (auto list = jsonField(f, "materials", true)) {
                    std::vector<MaterialPtr> materials;
                    for (const auto& rec : *list)
                        materials.push_back(buildMaterial(rec, f, "materials"));
                    r.setSharedMaterials(std::move(materials));
                }
            },
            [](const Renderer& r, FieldWriter& out) {
                json list = json::array();
                // A null material is written as a JSON null, which keeps the positions in the list
                // the same as in the renderer.
                for (const auto& m : r.sharedMaterials())
                    list.push_back(m ? describeMaterial(*m) : json());
                // Names may hold bytes that are not valid UTF-8. With the replace handler these
                // become the replacement character; the default handler would throw and end the
                // dump. The -1 keeps the text on one line.
                out.text("materials", list.dump(-1, ' ', false, json::error_handler_t::replace));
            }),
        kind::omittedAt("0", kind::field<&Renderer::sortingOrder>("sortingOrder")),
        kind::omittedAt("true", kind::field<&Renderer::receiveShadows>("receiveShadows")),
        kind::omittedAt("true", kind::field<&Renderer::castShadows>("castShadows")),
        // The bounds are a centre and a size, read together.
        kind::custom<Renderer>(
            "boundsCenter",
            [](Renderer& r, const ComponentFields& f) {
                // Either field is enough to set the bounds. Bounds takes half sizes, so a
                // boundsSize of (2, 4, 6) is stored as (1, 2, 3), and the writer below gives the
                // full size back through size().
                if (f.has("boundsCenter") || f.has("boundsSize"))
                    r.setLocalBounds({f.vec3("boundsCenter"), f.vec3("boundsSize") * 0.5f});
            },
            [](const Renderer& r, FieldWriter& out) {
                // Both fields are written or neither is, and bounds equal to a default Bounds
                // count as not set.
                if (r.localBounds() != Bounds{}) {
                    out.vec3("boundsCenter", r.localBounds().center);
                    out.vec3("boundsSize", r.localBounds().size());
                }
            }),
    };
    return fields;
}

// The fields of a renderer kind: the renderer's, then the class's own.
template <class T>
KindFields<T> rendererKind(KindFields<T> own) {
    return kind::extend<T>(rendererFields(), std::move(own));
}

template <int N>
std::vector<glm::vec<N, float>> groups(const ComponentFields& f, std::string_view field) {
    // Cuts a flat list of numbers into vectors: with N at 3, six numbers give two vectors. Seven
    // numbers are reported and give an empty result, not two vectors and a rest. An empty list
    // divides evenly and gives no vectors without a report.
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
    // The reverse of groups(): (1, 2, 3) and (4, 5, 6) become 1, 2, 3, 4, 5, 6.
    std::vector<float> flat;
    flat.reserve(values.size() * N);
    for (const auto& v : values)
        for (int k = 0; k < N; ++k) flat.push_back(v[k]);
    out.numbers(field, flat);
}

// A mesh from the fields, or none when the fields name no geometry.
MeshPtr readMesh(const ComponentFields& f) {
    // One of the seven fields is enough to make a mesh, so a template that gives just a mesh name
    // gets a mesh with that name and no geometry. Null is kept for the case where none of them is
    // there.
    bool any = false;
    for (const char* field : {"mesh", "vertices", "normals", "uv", "uv2", "colors", "triangles"})
        any = any || f.has(field);
    if (!any) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = f.text("mesh");
    // The lists are read independently. One with a bad length is reported and stays empty, while
    // the others are still filled.
    mesh->vertices = groups<3>(f, "vertices");
    mesh->normals = groups<3>(f, "normals");
    mesh->uv = groups<2>(f, "uv");
    mesh->uv2 = groups<2>(f, "uv2");
    mesh->colors = groups<4>(f, "colors");
    std::vector<std::uint32_t> triangles;
    for (float t : f.numbers("triangles")) {
        // Indices arrive as floats and must be whole: 2.5 truncates to 2, which differs, so it is
        // refused. The sign is tested first because converting a number such as -1 to an unsigned
        // type is undefined. One bad index drops the whole list, since a partial one would
        // describe other triangles.
        if (t < 0.0f || t != static_cast<float>(static_cast<std::uint32_t>(t))) {
            f.reject("triangles", "not a list of vertex indices");
            triangles.clear();
            break;
        }
        triangles.push_back(static_cast<std::uint32_t>(t));
    }
    // setTriangles can refuse a list too, and that gives the same report. After a bad index above,
    // the list passed here is empty.
    if (!mesh->setTriangles(std::move(triangles)))
        f.reject("triangles", "not a list of vertex indices");
    // Comes after the vertices are filled in, so the bounds are worked out from the mesh as it was
    // read.
    mesh->recalculateBounds();
    return mesh;
}

// Writes the fields that readMesh reads. The name, vertices and triangles are written even when
// empty, so a mesh without geometry still reads back as a mesh; the other lists appear when they
// hold something. Indices are turned into floats because the writer is given a float list.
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

// The mesh of a filter or a skinned renderer: its geometry fields, read together.
template <class T>
KindField<T> meshField() {
    // This one entry, listed as "mesh", stands for all seven geometry fields. Its reader has no
    // has() test: when the fields name no geometry, readMesh gives null and the component's mesh
    // is set to null.
    return kind::custom<T>(
        "mesh", [](T& t, const ComponentFields& f) { t.setSharedMesh(readMesh(f)); },
        [](const T& t, FieldWriter& out) { writeMesh(t.sharedMesh().get(), out); });
}

// ---------------------------------------------------------------- the kinds

std::shared_ptr<RenderTexture> readTargetTexture(const ComponentFields& f) {
    // Reads an object such as {"width": 256, "height": 128}, where the missing keys give depth 0,
    // an empty name, ARGB32 and Bilinear. Null is returned when the field is absent or not an
    // object; otherwise a texture object is returned, even if it was reported.
    auto t = jsonField(f, "targetTexture", false);
    if (!t) return nullptr;
    const json& j = *t;
    const auto w = member(j, "width", 0), h = member(j, "height", 0), depth = member(j, "depth", 0);
    const auto name = member(j, "name", std::string());
    const auto formatName = member(j, "format", std::string("ARGB32"));
    const auto filterName = member(j, "filterMode", std::string("Bilinear"));
    // None arises in two ways, from a value that is not text and from a text the table does not
    // have. Both are reported below, and the texture then keeps the format it was made with.
    const auto format = formatName ? enumValue(*formatName, kFormats) : std::nullopt;
    const auto filter = filterName ? enumValue(*filterName, kFilters) : std::nullopt;
    auto rt = RenderTexture::make(w.value_or(0), h.value_or(0), depth.value_or(0));
    rt->setName(name.value_or(""));
    if (format) rt->setFormat(*format);
    if (filter) rt->setFilterMode(*filter);
    // create() stands last in the chain, so it runs after the size, format and filter are set and
    // only when all fields were good. With {"width": "256"} the width is none, create() is skipped
    // and the field is reported.
    if (!w || !h || !depth || !name || !format || !filter || !rt->create())
        f.reject("targetTexture", "not a render texture that can be made");
    return rt;
}

void writeTargetTexture(const RenderTexture* t, FieldWriter& out) {
    // A camera without a target writes no field, which the reader takes as leaving the target
    // alone.
    if (t == nullptr) return;
    json j = json::object();
    j["name"] = t->name();
    j["width"] = t->width();
    j["height"] = t->height();
    j["depth"] = t->depth();
    j["format"] = enumName(t->format(), kFormats);
    j["filterMode"] = enumName(t->filterMode(), kFilters);
    out.text("targetTexture", j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void addCameraAndLight(ComponentRegistry& kinds) {
    kinds.declare<Camera>(
        "Camera", {kind::field<&Camera::fieldOfView>("fieldOfView"),
                   kind::field<&Camera::nearClipPlane>("nearClipPlane"),
                   kind::field<&Camera::farClipPlane>("farClipPlane"),
                   kind::field<&Camera::orthographic>("orthographic"),
                   kind::field<&Camera::orthographicSize>("orthographicSize"),
                   kind::field<&Camera::cullingMask>("cullingMask"),
                   kind::field<&Camera::clearFlags>("clearFlags", kClearFlags),
                   kind::color<&Camera::backgroundColor>("backgroundColor"),
                   kind::field<&Camera::depth>("depth"), kind::field<&Camera::allowHDR>("allowHDR"),
                   kind::field<&Camera::allowMSAA>("allowMSAA"),
                   kind::field<&Camera::depthTextureMode>("depthTextureMode"),
                   kind::field<&Camera::rect>("rect"),
                   kind::custom<Camera>(
                       "targetTexture",
                       [](Camera& c, const ComponentFields& f) {
                           // The test keeps the camera's present target when the field is absent;
                           // readTargetTexture would give null and clear it. A field that is there
                           // but is not an object does set the target to null, after a report.
                           if (f.has("targetTexture")) c.setTargetTexture(readTargetTexture(f));
                       },
                       [](const Camera& c, FieldWriter& out) {
                           writeTargetTexture(c.targetTexture().get(), out);
                       })});
    kinds.declare<Light>(
        "Light", {kind::field<&Light::type>("type", kLightTypes),
                  kind::color<&Light::color>("color"), kind::field<&Light::intensity>("intensity"),
                  kind::field<&Light::range>("range"), kind::field<&Light::spotAngle>("spotAngle"),
                  kind::field<&Light::shadows>("shadows", kShadows),
                  kind::field<&Light::shadowStrength>("shadowStrength"),
                  kind::field<&Light::cullingMask>("cullingMask")});
}

void addMeshes(ComponentRegistry& kinds) {
    kinds.declare<MeshFilter>("MeshFilter", {meshField<MeshFilter>()});
    // The empty list means that this kind has no fields beyond the shared renderer ones.
    kinds.declare<MeshRenderer>("MeshRenderer", rendererKind<MeshRenderer>({}));
    kinds.declare<SkinnedMeshRenderer>(
        "SkinnedMeshRenderer",
        rendererKind<SkinnedMeshRenderer>(
            {meshField<SkinnedMeshRenderer>(),
             // A bone the tree does not have stays in its place, empty.
             kind::custom<SkinnedMeshRenderer>(
                 "bones",
                 [](SkinnedMeshRenderer& r, const ComponentFields& f) {
                     std::vector<Ref<Object>> bones;
                     // Held in a local so that the list outlives the loop over it.
                     const auto paths = f.sharedTexts("bones");
                     bones.reserve(paths->size());
                     for (const auto& path : *paths) {
                         // A path that leads nowhere gives an empty Ref in the same position.
                         // Dropping it would shift the later bones, and the bone at index 5 would
                         // be read as number 4.
                         Object* bone = f.objectAt(path);
                         bones.push_back(bone != nullptr ? bone->ref() : Ref<Object>());
                     }
                     r.setBones(std::move(bones));
                 },
                 [](const SkinnedMeshRenderer& r, FieldWriter& out) {
                     // Paths are written from the root of the tree the renderer is in. A bone that
                     // has been destroyed, or was empty from the start, becomes an empty text, so
                     // the list written is as long as the renderer's own.
                     const Object& root = *r.object().root();
                     std::vector<std::string> bones;
                     for (const auto& b : r.bones())
                         bones.push_back(b.get() ? objectPath(*b.get(), root) : "");
                     out.texts("bones", bones);
                 }),
             kind::custom<SkinnedMeshRenderer>(
                 "rootBone",
                 [](SkinnedMeshRenderer& r, const ComponentFields& f) {
                     // A path that finds no object passes null on to setRootBone, while an absent
                     // field leaves the root bone as it is.
                     if (f.has("rootBone")) r.setRootBone(f.objectAt(f.text("rootBone")));
                 },
                 [](const SkinnedMeshRenderer& r, FieldWriter& out) {
                     if (const Object* rb = r.rootBone())
                         out.text("rootBone", objectPath(*rb, *r.object().root()));
                 })}));
}

std::shared_ptr<Sprite> readSprite(const ComponentFields& f) {
    auto j = jsonField(f, "sprite", false);
    if (!j) return nullptr;
    // The sprite is made first, because its own pixelsPerUnit is the fallback for a missing key.
    auto sprite = std::make_shared<Sprite>();
    const auto name = member(*j, "name", std::string());
    const auto ppu = member(*j, "pixelsPerUnit", sprite->pixelsPerUnit);
    const auto texture = member(*j, "texture", std::string());
    // These are the values for missing keys: an empty rect and a pivot in the middle. readVec
    // leaves them unchanged when it fails, so a malformed rect or pivot falls back to the same
    // values after the report.
    glm::vec4 rect(0.0f), pivot(0.5f, 0.5f, 0.0f, 0.0f);
    // The key is looked for first, so that a missing rect counts as good; at() is reached only
    // when the key is there.
    const bool rectOk = !j->contains("rect") || readVec(j->at("rect"), 4, rect);
    const bool pivotOk = !j->contains("pivot") || readVec(j->at("pivot"), 2, pivot);
    // One report covers all malformed members. The sprite is still filled from the good ones and
    // returned.
    if (!name || !ppu || !texture || !rectOk || !pivotOk)
        f.reject("sprite", "not a sprite record of the documented form");
    sprite->name = name.value_or("");
    sprite->pixelsPerUnit = ppu.value_or(sprite->pixelsPerUnit);
    sprite->rect = rect;
    sprite->pivot = glm::vec2(pivot);
    // An empty name means a sprite without a texture and is not an error. A name that finds
    // nothing is reported on its own, and the sprite is kept without a texture.
    if (texture && !texture->empty()) {
        sprite->texture = findTexture(*texture);
        if (!sprite->texture)
            f.reject("sprite", fmt::format("the texture \"{}\" is in no open package", *texture));
    }
    return sprite;
}

void writeSprite(const Sprite* sprite, FieldWriter& out) {
    // A renderer without a sprite writes no field. A sprite without a texture leaves out the
    // "texture" key, which readSprite takes as an empty name, so it reads back without a report.
    if (sprite == nullptr) return;
    json j = json::object();
    j["name"] = sprite->name;
    if (sprite->texture) j["texture"] = sprite->texture->name();
    j["rect"] = vecJson(sprite->rect);
    j["pivot"] = vecJson(sprite->pivot);
    j["pixelsPerUnit"] = num(sprite->pixelsPerUnit);
    out.text("sprite", j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void addLines(ComponentRegistry& kinds) {
    kinds.declare<LineRenderer>(
        "LineRenderer",
        rendererKind<LineRenderer>({kind::field<&LineRenderer::startWidth>("startWidth"),
                                    kind::field<&LineRenderer::endWidth>("endWidth"),
                                    kind::color<&LineRenderer::startColor>("startColor"),
                                    kind::color<&LineRenderer::endColor>("endColor"),
                                    kind::field<&LineRenderer::useWorldSpace>("useWorldSpace"),
                                    kind::field<&LineRenderer::loop>("loop"),
                                    kind::custom<LineRenderer>(
                                        "positions",
                                        [](LineRenderer& l, const ComponentFields& f) {
                                            // There is no has() test, so the positions are
                                            // replaced by whatever the field gives. A list whose
                                            // length is not a multiple of three is reported and
                                            // leaves the line with no positions.
                                            l.setPositions(groups<3>(f, "positions"));
                                        },
                                        [](const LineRenderer& l, FieldWriter& out) {
                                            writeGroups(out, "positions", l.positions());
                                        })}));
    kinds.declare<TrailRenderer>(
        "TrailRenderer", rendererKind<TrailRenderer>(
                             {kind::field<&TrailRenderer::time>("time"),
                              kind::field<&TrailRenderer::startWidth>("startWidth"),
                              kind::field<&TrailRenderer::endWidth>("endWidth"),
                              kind::color<&TrailRenderer::startColor>("startColor"),
                              kind::color<&TrailRenderer::endColor>("endColor"),
                              kind::field<&TrailRenderer::minVertexDistance>("minVertexDistance"),
                              kind::field<&TrailRenderer::emitting>("emitting"),
                              kind::field<&TrailRenderer::autodestruct>("autodestruct")}));
    kinds.declare<SpriteRenderer>(
        "SpriteRenderer",
        rendererKind<SpriteRenderer>({kind::color<&SpriteRenderer::color>("color"),
                                      kind::field<&SpriteRenderer::flipX>("flipX"),
                                      kind::field<&SpriteRenderer::flipY>("flipY"),
                                      kind::custom<SpriteRenderer>(
                                          "sprite",
                                          [](SpriteRenderer& s, const ComponentFields& f) {
                                              // Without the test, an absent field would clear the
                                              // sprite, since readSprite gives null for it.
                                              if (f.has("sprite")) s.sprite = readSprite(f);
                                          },
                                          [](const SpriteRenderer& s, FieldWriter& out) {
                                              writeSprite(s.sprite.get(), out);
                                          })}));
}

void addParticles(ComponentRegistry& kinds) {
    // A system on an active object plays on awake as it is attached; the settings then apply
    // to the run already going, and one that does not play on awake stops.
    kinds.declare<ParticleSystem>(
        "ParticleSystem",
        {kind::field<&ParticleSystem::duration>("duration"),
         kind::field<&ParticleSystem::loop>("loop"),
         kind::field<&ParticleSystem::startLifetime>("startLifetime"),
         kind::field<&ParticleSystem::startSpeed>("startSpeed"),
         kind::field<&ParticleSystem::startSize>("startSize"),
         kind::field<&ParticleSystem::simulationSpeed>("simulationSpeed"),
         kind::field<&ParticleSystem::playOnAwake>("playOnAwake"),
         kind::field<&ParticleSystem::useUnscaledTime>("useUnscaledTime"),
         kind::field<&ParticleSystem::maxParticles>("maxParticles"),
         kind::field<&ParticleSystem::scalingMode>("scalingMode", kScaling),
         kind::field<&ParticleSystem::emissionEnabled>("emissionEnabled"),
         kind::field<&ParticleSystem::rateOverTime>("rateOverTime")},
        [](ParticleSystem& s, const ComponentFields&) {
            // This is a step on the whole component and not part of a field's reader, because it
            // depends on the value that playOnAwake ends up with.
            if (!s.playOnAwake) s.stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        });
    kinds.declare<ParticleSystemRenderer>("ParticleSystemRenderer",
                                          rendererKind<ParticleSystemRenderer>({}));
}

void addLod(ComponentRegistry& kinds) {
    // Levels are read in two steps. The reader turns the JSON into heights and object handles
    // while the tree is being built, and a callback after the build looks up the renderers on
    // those objects and hands the finished levels to the group.
    kinds.declare<LODGroup>(
        "LODGroup",
        {kind::custom<LODGroup>(
            "lods",
            [](LODGroup& g, const ComponentFields& f) {
                // Holds a level between the two steps: the objects are known by then, but their
                // renderers may not exist yet.
                struct Level {
                    float height;
                    std::vector<Ref<Object>> objects;
                };
                std::vector<Level> levels;
                if (auto list = jsonField(f, "lods", true)) {
                    for (const auto& rec : *list) {
                        // A record that is not an object, has no height or has a height that is
                        // not a float gives none, and the level is refused below.
                        const auto height = rec.is_object() && rec.contains("height")
                                                ? floatOf(rec.at("height"))
                                                : std::nullopt;
                        // A level without "renderers" gets an empty list and is kept. One whose
                        // "renderers" is something else, such as a single text, fails the list
                        // test that follows.
                        const json renderers =
                            rec.is_object() ? rec.value("renderers", json::array()) : json::array();
                        // A refused level is left out and the others are kept, so the ones after
                        // it move up: if the second of three is bad, the third becomes level 1,
                        // counted from 0.
                        if (!height || !renderers.is_array()) {
                            f.reject("lods", "not a list of levels with a height");
                            continue;
                        }
                        Level level{*height, {}};
                        for (const auto& path : renderers) {
                            // Entries that are not text and paths that find no object are dropped
                            // without a report, and the level goes on with the rest.
                            Object* target =
                                path.is_string() ? f.objectAt(path.get<std::string>()) : nullptr;
                            if (target != nullptr) level.objects.push_back(target->ref());
                        }
                        levels.push_back(std::move(level));
                    }
                }
                // The renderers are components of other objects, built after this one.
                Ref<LODGroup> self(&g);
                // The callback may run after the group or one of the objects has been destroyed,
                // so it holds weak handles and not pointers or the reference `g`. It is queued
                // even when the field is absent or malformed, and then gives the group an empty
                // list of levels.
                f.afterBuild([self, levels = std::move(levels)] {
                    LODGroup* group = self.get();
                    if (group == nullptr) return;
                    std::vector<LOD> lods;
                    for (const Level& level : levels) {
                        LOD lod{level.height, {}};
                        for (const auto& r : level.objects) {
                            // An object destroyed since, or one without a renderer, adds nothing.
                            // One path adds at most one renderer, the one getBehaviour returns, so
                            // an object holding several does not add them all.
                            if (Object* target = r.get())
                                if (Renderer* renderer = target->getBehaviour<Renderer>())
                                    lod.renderers.emplace_back(renderer);
                        }
                        lods.push_back(std::move(lod));
                    }
                    // The levels are set before the bounds are recalculated, so that the
                    // recalculation sees the new levels.
                    group->setLODs(std::move(lods));
                    group->recalculateBounds();
                });
            },
            [](const LODGroup& g, FieldWriter& out) {
                // Renderers are written as the paths of their objects from the root of the group's
                // tree, since the reader finds them through objects too. Renderers that are gone
                // are skipped, but their level stays with its height, so the level numbers hold.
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
                out.text("lods", list.dump(-1, ' ', false, json::error_handler_t::replace));
            })});
}

void addProjector(ComponentRegistry& kinds) {
    kinds.declare<Projector>(
        "Projector", {kind::field<&Projector::orthographic>("orthographic"),
                      kind::field<&Projector::orthographicSize>("orthographicSize"),
                      kind::field<&Projector::fieldOfView>("fieldOfView"),
                      kind::field<&Projector::aspectRatio>("aspectRatio"),
                      kind::field<&Projector::nearClipPlane>("nearClipPlane"),
                      kind::field<&Projector::farClipPlane>("farClipPlane"),
                      kind::field<&Projector::ignoreLayers>("ignoreLayers"),
                      kind::custom<Projector>(
                          "material",
                          [](Projector& p, const ComponentFields& f) {
                              // Unlike the camera's target, this is set even when the field is
                              // absent: materialField then gives null, which is also the value a
                              // new projector has.
                              p.material = materialField(f, "material");
                          },
                          [](const Projector& p, FieldWriter& out) {
                              // A projector without a material writes no field, and reading that
                              // back gives null again.
                              if (p.material)
                                  out.text("material", describeMaterial(*p.material)
                                                           .dump(-1, ' ', false,
                                                                 json::error_handler_t::replace));
                          })});
}

void addRenderSettings(ComponentRegistry& kinds) {
    // The settings belong to the run, not to the component: the fields work on them.
    const auto settings = [](const SceneRenderSettings&) -> RenderSettings& {
        // The component passed in is ignored. Two such components in one run thus work on the same
        // settings, and the fields read last win; a dump shows the same values for both.
        return RenderSettings::current();
    };
    kinds.declare<SceneRenderSettings>(
        "RenderSettings",
        kind::extend<SceneRenderSettings>(
            kind::through<SceneRenderSettings, RenderSettings>(
                settings, {kind::field<&RenderSettings::fog>("fog"),
                           kind::field<&RenderSettings::fogMode>("fogMode", kFogModes),
                           kind::color<&RenderSettings::fogColor>("fogColor"),
                           kind::field<&RenderSettings::fogDensity>("fogDensity"),
                           kind::field<&RenderSettings::fogStartDistance>("fogStartDistance"),
                           kind::field<&RenderSettings::fogEndDistance>("fogEndDistance"),
                           kind::color<&RenderSettings::ambientLight>("ambientLight"),
                           kind::field<&RenderSettings::ambientIntensity>("ambientIntensity")}),
            {kind::custom<SceneRenderSettings>(
                "skybox",
                [](SceneRenderSettings&, const ComponentFields& f) {
                    // The test matters more here than for a component's own field: without it, a
                    // template that leaves the skybox out would clear the one the run already has.
                    // The skybox is read apart from the fields above because it needs
                    // materialField.
                    if (f.has("skybox"))
                        RenderSettings::current().skybox = materialField(f, "skybox");
                },
                [](const SceneRenderSettings&, FieldWriter& out) {
                    // Writes the skybox of the run at the time of the dump, which may have been
                    // set by something other than this component.
                    const RenderSettings& s = RenderSettings::current();
                    if (s.skybox)
                        out.text("skybox", describeMaterial(*s.skybox).dump(
                                               -1, ' ', false, json::error_handler_t::replace));
                })}));
}

}  // namespace

// Adds the kinds of this layer to the given registry. The shared renderer fields are built during
// addMeshes, the first of these calls to use them, and addLines and addParticles then reuse them.
void registerRenderKinds(ComponentRegistry& kinds) {
    addCameraAndLight(kinds);
    addMeshes(kinds);
    addLines(kinds);
    addParticles(kinds);
    addLod(kinds);
    addProjector(kinds);
    addRenderSettings(kinds);
}

}  // namespace engine
