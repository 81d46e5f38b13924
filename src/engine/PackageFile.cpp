/*
 * Turns a list of named assets into package bytes and back. parse reads the header, then gives
 * each asset's payload to readPayload through a reader of its own, and readNode and readAnimator
 * handle the nested data. serialise walks the same layout through writePayload, writeNode and
 * writeAnimator, so a field added or moved on one side needs the same change on the other. The
 * read helpers don't return errors: they record them in the reader, their loops stop once it has
 * failed, and parse turns the failure into an empty result.
 */
#include "engine/PackageFile.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/AnimatorController.h"
#include "engine/ByteCodec.h"

namespace engine {
namespace {

using Reader = ByteReader;
using Writer = ByteWriter;

// Smallest encodings, used to bound counts.
constexpr std::size_t kMinNode = 4 + 1 + 4 + 4 + 9 * 4 + 4 + 4;
// The sums follow the fields of the matching read function, with 4 bytes for an empty text and 4
// for a list's count. A component is its type plus a field count, so 8. A sum above the true
// minimum could get a valid file refused, so adjust these whenever a field is added or removed.
constexpr std::size_t kMinComponent = 4 + 4;
constexpr std::size_t kMinField = 4 + 4;
constexpr std::size_t kMinSprite = 4 + 16;
// Kind byte, name and payload size. The payload counts as nothing here because a Text or Bytes
// asset may be empty.
constexpr std::size_t kMinEntry = 1 + 4 + 4;
constexpr std::size_t kMinManifestEntry = 4 + 4;
constexpr std::size_t kMinParameter = 4 + 1 + 4;
constexpr std::size_t kMinLayer = 4 + 4 + 4 + 4;
constexpr std::size_t kMinState = 4 + 4 + 1 + 4 + 4;
constexpr std::size_t kMinEvent = 4 + 4 + 4 + 4 + 4;
// From, to, duration, exit flag, exit bits, to-self flag and condition count make 22 bytes. The
// exit bits count in full because they are stored even when there is no exit time.
constexpr std::size_t kMinTransition = 4 + 4 + 4 + 1 + 4 + 1 + 4;
constexpr std::size_t kMinCondition = 1 + 4 + 4;

// A byte such as 2 fails the reader instead of passing as true. The result is then false, and the
// caller carries on until its next look at failed().
bool readFlag(Reader& r, std::string_view what) {
    const std::uint8_t v = r.u8();
    if (v > 1) r.fail(fmt::format("{} flag is neither 0 nor 1", what));
    return v == 1;
}

// Keeps NaN and infinities out of the assets. failed() is tested first because the value from a
// failed read says nothing about the file.
float readFinite(Reader& r, std::string_view what) {
    const float v = r.f32();
    if (!r.failed() && !std::isfinite(v)) r.fail(fmt::format("{} is not a finite number", what));
    return v;
}

// Returns a controller even after a failed read, possibly half filled. The result must not be used
// before the reader has been checked, which parse does before it stores the asset.
std::shared_ptr<AnimatorController> readAnimator(Reader& r, std::string name) {
    std::vector<AnimatorParameter> params;
    const std::uint32_t np = r.count(kMinParameter, "parameter");
    params.reserve(np);
    for (std::uint32_t i = 0; i < np && !r.failed(); ++i) {
        AnimatorParameter p;
        p.name = r.text();
        const std::uint8_t type = r.u8();
        // Trigger is the upper bound, so a parameter type numbered above it is refused until this
        // test changes. The bad value is still stored below, but the failed reader makes parse
        // drop the whole asset.
        if (type > static_cast<std::uint8_t>(AnimatorParameterType::Trigger))
            r.fail("unknown parameter type");
        p.type = static_cast<AnimatorParameterType>(type);
        p.defaultValue = readFinite(r, "parameter default");
        params.push_back(std::move(p));
    }
    std::vector<AnimatorLayer> layers;
    const std::uint32_t nl = r.count(kMinLayer, "layer");
    layers.reserve(nl);
    for (std::uint32_t i = 0; i < nl && !r.failed(); ++i) {
        AnimatorLayer layer;
        layer.name = r.text();
        layer.defaultState = r.text();
        const std::uint32_t ns = r.count(kMinState, "state");
        layer.states.reserve(ns);
        for (std::uint32_t j = 0; j < ns && !r.failed(); ++j) {
            AnimatorState st;
            st.name = r.text();
            st.length = readFinite(r, "state length");
            st.loop = readFlag(r, "loop");
            st.speed = readFinite(r, "state speed");
            const std::uint32_t ne = r.count(kMinEvent, "event");
            st.events.reserve(ne);
            for (std::uint32_t k = 0; k < ne && !r.failed(); ++k) {
                AnimationEvent e;
                e.time = readFinite(r, "event time");
                e.functionName = r.text();
                e.stringParameter = r.text();
                e.floatParameter = readFinite(r, "event number");
                e.intParameter = r.i32();
                st.events.push_back(std::move(e));
            }
            layer.states.push_back(std::move(st));
        }
        const std::uint32_t nt = r.count(kMinTransition, "transition");
        layer.transitions.reserve(nt);
        for (std::uint32_t j = 0; j < nt && !r.failed(); ++j) {
            AnimatorTransition t;
            t.from = r.text();
            t.to = r.text();
            t.duration = readFinite(r, "transition duration");
            const bool hasExit = readFlag(r, "exit time");
            // These four bytes are present with or without an exit time. They are kept as raw bits
            // so that the test below can demand exact zero: 0x80000000 is -0.0, which a float
            // comparison with 0 would let through.
            const std::uint32_t exitBits = r.u32();
            const float exitTime = std::bit_cast<float>(exitBits);
            if (hasExit) {
                if (!r.failed() && !std::isfinite(exitTime)) r.fail("exit time is not finite");
                t.exitTime = exitTime;
            } else if (exitBits != 0) {
                r.fail("exit time given without its flag");
            }
            t.canTransitionToSelf = readFlag(r, "to self");
            const std::uint32_t nc = r.count(kMinCondition, "condition");
            t.conditions.reserve(nc);
            for (std::uint32_t k = 0; k < nc && !r.failed(); ++k) {
                AnimatorCondition c;
                const std::uint8_t mode = r.u8();
                if (mode > static_cast<std::uint8_t>(AnimatorConditionMode::NotEqual))
                    r.fail("unknown condition mode");
                c.mode = static_cast<AnimatorConditionMode>(mode);
                c.parameter = r.text();
                c.threshold = readFinite(r, "condition threshold");
                t.conditions.push_back(std::move(c));
            }
            layer.transitions.push_back(std::move(t));
        }
        layers.push_back(std::move(layer));
    }
    return std::make_shared<AnimatorController>(std::move(name), std::move(params),
                                                std::move(layers));
}

// Each count goes out ahead of its items because readAnimator sizes its vectors and loops by it.
// Within a layer, all states with their events come before the first transition.
void writeAnimator(Writer& w, const AnimatorController& a) {
    w.u32(static_cast<std::uint32_t>(a.parameters().size()));
    for (const AnimatorParameter& p : a.parameters()) {
        w.text(p.name);
        w.u8(static_cast<std::uint8_t>(p.type));
        w.f32(p.defaultValue);
    }
    w.u32(static_cast<std::uint32_t>(a.layers().size()));
    for (const AnimatorLayer& layer : a.layers()) {
        w.text(layer.name);
        w.text(layer.defaultState);
        w.u32(static_cast<std::uint32_t>(layer.states.size()));
        for (const AnimatorState& st : layer.states) {
            w.text(st.name);
            w.f32(st.length);
            w.u8(st.loop ? 1 : 0);
            w.f32(st.speed);
            w.u32(static_cast<std::uint32_t>(st.events.size()));
            for (const AnimationEvent& e : st.events) {
                w.f32(e.time);
                w.text(e.functionName);
                w.text(e.stringParameter);
                w.f32(e.floatParameter);
                w.i32(e.intParameter);
            }
        }
        w.u32(static_cast<std::uint32_t>(layer.transitions.size()));
        for (const AnimatorTransition& t : layer.transitions) {
            w.text(t.from);
            w.text(t.to);
            w.f32(t.duration);
            w.u8(t.exitTime ? 1 : 0);
            // A missing exit time is written as 0.0f, whose bits are all zero, as readAnimator
            // requires when the flag is 0. A real exit time of 0 differs by its flag alone.
            w.f32(t.exitTime.value_or(0.0f));
            w.u8(t.canTransitionToSelf ? 1 : 0);
            w.u32(static_cast<std::uint32_t>(t.conditions.size()));
            for (const AnimatorCondition& c : t.conditions) {
                w.u8(static_cast<std::uint8_t>(c.mode));
                w.text(c.parameter);
                w.f32(c.threshold);
            }
        }
    }
}

// Reads a node and then its subtree, depth first. Roots are read with depth 1, so a chain of 64
// nodes is accepted, while a child at depth 65 fails before its bytes are read. That bounds the
// recursion whatever child counts the file gives.
TemplateNode readNode(Reader& r, int depth) {
    TemplateNode node;
    if (depth > PackageFile::kMaxTreeDepth) {
        r.fail(fmt::format("object tree deeper than {}", PackageFile::kMaxTreeDepth));
        return node;
    }
    node.name = r.text();
    const std::uint8_t active = r.u8();
    if (active > 1) r.fail("active flag is neither 0 nor 1");
    node.active = active == 1;
    node.layer = r.i32();
    node.tag = r.text();
    // The loop goes over pointers because an initializer list of vectors would hold copies, and
    // the numbers read would never reach the node.
    for (glm::vec3* v : {&node.position, &node.rotation, &node.scale}) {
        for (int i = 0; i < 3; ++i) (*v)[i] = r.f32();
    }
    if (!r.failed()) {
        for (const glm::vec3& v : {node.position, node.rotation, node.scale}) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                r.fail("object placement is not finite");
                break;
            }
        }
    }
    // count() gets the smallest size of an item so that the number is bounded by the file's bytes
    // before reserve allocates for it. Keep that order for new lists.
    const std::uint32_t components = r.count(kMinComponent, "component");
    node.components.reserve(components);
    for (std::uint32_t i = 0; i < components && !r.failed(); ++i) {
        TemplateComponent c;
        c.type = r.text();
        const std::uint32_t fields = r.count(kMinField, "field");
        c.fields.reserve(fields);
        for (std::uint32_t j = 0; j < fields && !r.failed(); ++j) {
            TemplateField f;
            f.name = r.text();
            f.value = r.text();
            c.fields.push_back(std::move(f));
        }
        node.components.push_back(std::move(c));
    }
    const std::uint32_t children = r.count(kMinNode, "child");
    node.children.reserve(children);
    // Testing failed() here lets an error deep in the tree end the loops of all its ancestors too,
    // instead of each one going on to its next child.
    for (std::uint32_t i = 0; i < children && !r.failed(); ++i) {
        node.children.push_back(readNode(r, depth + 1));
    }
    return node;
}

// Writes a node before its children. A root with children A and B, where A has a child C, comes
// out as root, A, C, B, which is the order readNode rebuilds.
void writeNode(Writer& w, const TemplateNode& node) {
    w.text(node.name);
    w.u8(node.active ? 1 : 0);
    w.i32(node.layer);
    w.text(node.tag);
    for (const glm::vec3& v : {node.position, node.rotation, node.scale}) {
        for (int i = 0; i < 3; ++i) w.f32(v[i]);
    }
    w.u32(static_cast<std::uint32_t>(node.components.size()));
    for (const auto& c : node.components) {
        w.text(c.type);
        w.u32(static_cast<std::uint32_t>(c.fields.size()));
        for (const auto& f : c.fields) {
            w.text(f.name);
            w.text(f.value);
        }
    }
    w.u32(static_cast<std::uint32_t>(node.children.size()));
    for (const auto& child : node.children) writeNode(w, child);
}

// Expects a reader that covers this payload and nothing else, since some kinds simply take all
// that remains. After a failure the result may be incomplete or null, so the caller checks the
// reader before using it.
AssetPtr readPayload(Reader& r, AssetKind kind, std::string name) {
    switch (kind) {
        case AssetKind::Text:
        case AssetKind::Bytes: {
            // No length is stored inside the payload, because the entry's size has already cut it
            // to fit. The string copies the bytes, so the asset doesn't depend on the input
            // buffer.
            auto b = r.take(r.remaining());
            return std::make_shared<TextAsset>(
                std::move(name), kind,
                std::string(reinterpret_cast<const char*>(b.data()), b.size()));
        }
        case AssetKind::Template: {
            auto root = readNode(r, 1);
            return std::make_shared<ObjectTemplate>(std::move(name), std::move(root));
        }
        case AssetKind::Atlas: {
            const std::uint32_t width = r.u32(), height = r.u32();
            const std::uint32_t n = r.count(kMinSprite, "sprite");
            std::vector<AtlasSprite> sprites;
            sprites.reserve(n);
            for (std::uint32_t i = 0; i < n && !r.failed(); ++i) {
                AtlasSprite s;
                s.name = r.text();
                s.x = r.u32();
                s.y = r.u32();
                s.width = r.u32();
                s.height = r.u32();
                sprites.push_back(std::move(s));
            }
            return std::make_shared<Atlas>(std::move(name), width, height, std::move(sprites));
        }
        case AssetKind::Texture: {
            // The dimensions are the whole payload, 8 bytes, so parse refuses a texture entry that
            // carries more.
            const std::uint32_t width = r.u32(), height = r.u32();
            return std::make_shared<Texture>(std::move(name), width, height);
        }
        case AssetKind::AudioClip: {
            const float length = r.f32();
            const std::uint32_t frequency = r.u32();
            const std::uint16_t channels = r.u16();
            // A length of 0 is accepted; negative, infinite and NaN lengths are refused.
            if (!r.failed() && !(std::isfinite(length) && length >= 0.0f)) {
                r.fail("audio length is not a finite length");
            }
            return std::make_shared<AudioClip>(std::move(name), length, frequency, channels);
        }
        case AssetKind::Scene: {
            const std::uint32_t n = r.count(kMinNode, "scene root");
            std::vector<TemplateNode> roots;
            roots.reserve(n);
            for (std::uint32_t i = 0; i < n && !r.failed(); ++i) roots.push_back(readNode(r, 1));
            return std::make_shared<SceneAsset>(std::move(name), std::move(roots));
        }
        case AssetKind::Manifest: {
            const std::uint32_t n = r.count(kMinManifestEntry, "manifest entry");
            std::vector<std::string> names;
            std::vector<std::vector<std::uint32_t>> deps;
            names.reserve(n);
            deps.reserve(n);
            std::set<std::string, std::less<>> seen;
            for (std::uint32_t i = 0; i < n && !r.failed(); ++i) {
                names.push_back(r.text());
                // Dependencies leave this function as names, so two entries sharing a name could
                // not be told apart afterwards.
                if (!r.failed() && !seen.insert(names.back()).second) {
                    r.fail(fmt::format("package {} listed twice", names.back()));
                }
                const std::uint32_t d = r.count(4, "dependency");
                std::vector<std::uint32_t> list;
                list.reserve(d);
                for (std::uint32_t j = 0; j < d && !r.failed(); ++j) list.push_back(r.u32());
                deps.push_back(std::move(list));
            }
            // Dependencies are resolved in a second pass because an index may point to an entry
            // further on. With entries A and B, where A lists index 1, A ends up depending on "B".
            // Index 0 in A would be A itself and index 2 is past the end, so both are refused.
            std::vector<Manifest::Entry> entries;
            entries.reserve(names.size());
            for (std::size_t i = 0; i < names.size() && !r.failed(); ++i) {
                // The name is copied, not moved, because later entries may still look it up by
                // index.
                Manifest::Entry e{names[i], {}};
                for (std::uint32_t index : deps[i]) {
                    if (index >= names.size() || index == i) {
                        r.fail(
                            fmt::format("package {} names dependency {} that is not another "
                                        "listed package",
                                        names[i], index));
                        break;
                    }
                    e.dependencies.push_back(names[index]);
                }
                entries.push_back(std::move(e));
            }
            return std::make_shared<Manifest>(std::move(name), std::move(entries));
        }
        case AssetKind::AnimatorController:
            return readAnimator(r, std::move(name));
        case AssetKind::NavMesh: {
            // Checked by the navigation when the scene loads, which falls back to building.
            auto b = r.take(r.remaining());
            return std::make_shared<NavMeshAsset>(std::move(name),
                                                  std::vector<std::uint8_t>(b.begin(), b.end()));
        }
    }
    // parse has already refused kinds outside its range, so this catches a kind within the range
    // that has no case above. Failing the reader also keeps the null result out of the asset list.
    r.fail(fmt::format("unknown asset kind {}", static_cast<int>(kind)));
    return nullptr;
}

// The casts rely on kind() matching the concrete class; Text and Bytes are both TextAsset. No
// total length is written here, as serialise measures the payload afterwards.
void writePayload(Writer& w, const Asset& asset) {
    switch (asset.kind()) {
        case AssetKind::Text:
        case AssetKind::Bytes: {
            const auto& t = static_cast<const TextAsset&>(asset).text();
            w.out.insert(w.out.end(), t.begin(), t.end());
            break;
        }
        case AssetKind::Template:
            writeNode(w, static_cast<const ObjectTemplate&>(asset).root());
            break;
        case AssetKind::Atlas: {
            const auto& a = static_cast<const Atlas&>(asset);
            w.u32(a.width());
            w.u32(a.height());
            w.u32(static_cast<std::uint32_t>(a.sprites().size()));
            for (const auto& s : a.sprites()) {
                w.text(s.name);
                w.u32(s.x);
                w.u32(s.y);
                w.u32(s.width);
                w.u32(s.height);
            }
            break;
        }
        case AssetKind::Texture: {
            const auto& t = static_cast<const Texture&>(asset);
            w.u32(t.width());
            w.u32(t.height());
            break;
        }
        case AssetKind::AudioClip: {
            const auto& a = static_cast<const AudioClip&>(asset);
            w.f32(a.length());
            w.u32(a.frequency());
            w.u16(a.channels());
            break;
        }
        case AssetKind::Scene: {
            const auto& s = static_cast<const SceneAsset&>(asset);
            w.u32(static_cast<std::uint32_t>(s.roots().size()));
            for (const auto& root : s.roots()) writeNode(w, root);
            break;
        }
        case AssetKind::Manifest: {
            const auto& m = static_cast<const Manifest&>(asset);
            // Maps each name to its position, because the file stores dependencies as indices. If
            // a name occurs twice, emplace keeps the first position.
            std::unordered_map<std::string, std::uint32_t> index;
            for (std::size_t i = 0; i < m.entries().size(); ++i) {
                index.emplace(m.entries()[i].name, static_cast<std::uint32_t>(i));
            }
            w.u32(static_cast<std::uint32_t>(m.entries().size()));
            for (const auto& e : m.entries()) {
                w.text(e.name);
                // A dependency that the manifest doesn't list has no index and is left out, so the
                // indices are collected before their count is written. If A depends on B and X,
                // and the entries are A and B, A gets count 1 and index 1.
                std::vector<std::uint32_t> deps;
                for (const auto& d : e.dependencies) {
                    auto it = index.find(d);
                    if (it != index.end()) deps.push_back(it->second);
                }
                w.u32(static_cast<std::uint32_t>(deps.size()));
                for (auto d : deps) w.u32(d);
            }
            break;
        }
        case AssetKind::AnimatorController:
            writeAnimator(w, static_cast<const AnimatorController&>(asset));
            break;
        case AssetKind::NavMesh:
            w.bytes(static_cast<const NavMeshAsset&>(asset).bytes());
            break;
    }
}

}  // namespace

// Accepts a package whole or not at all: one bad asset gives an empty result. `error` may be null,
// and it is left untouched on success.
std::optional<PackageFile> PackageFile::parse(std::span<const std::uint8_t> bytes,
                                              std::string* error) {
    Reader r(bytes);
    auto fail = [&](const std::string& why) -> std::optional<PackageFile> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto magic = r.take(4);
    // failed() must come first, since after a short read there may not be 4 bytes for memcmp to
    // compare.
    if (r.failed() || std::memcmp(magic.data(), kMagic, 4) != 0) {
        return fail("not a package file (bad magic)");
    }
    const std::uint16_t version = r.u16();
    const std::uint16_t flags = r.u16();
    if (r.failed()) return fail(r.error());
    // The version must match exactly, so older files are refused as well as newer ones, and a
    // change of layout needs a new kVersion.
    if (version != kVersion) return fail(fmt::format("unsupported package version {}", version));
    if (flags != 0) return fail(fmt::format("unknown package flags {}", flags));
    const std::uint32_t n = r.count(kMinEntry, "asset");
    PackageFile file;
    file.assets.reserve(n);
    std::set<std::string, std::less<>> names;
    for (std::uint32_t i = 0; i < n && !r.failed(); ++i) {
        const std::uint8_t kind = r.u8();
        std::string name = r.text();
        const std::uint32_t size = r.u32();
        auto payload = r.take(size);
        // Leaves before the kind and name are judged, so a truncated entry is reported as a read
        // error and not as an unknown kind.
        if (r.failed()) break;
        if (kind < 1 || kind > static_cast<std::uint8_t>(AssetKind::NavMesh)) {
            r.fail(fmt::format("asset {} has unknown kind {}", name, kind));
            break;
        }
        // Names are unique across kinds: a Text and a Texture of the same name are refused too.
        if (!names.insert(name).second) {
            r.fail(fmt::format("asset {} stored twice", name));
            break;
        }
        // A separate reader confines the payload's reads to its own bytes, so a wrong count inside
        // one asset can't run on into the next entry.
        Reader pr(payload);
        auto asset = readPayload(pr, static_cast<AssetKind>(kind), name);
        // A payload must be used up exactly. A texture entry of 12 bytes leaves 4 after its two
        // dimensions and is refused.
        if (!pr.failed() && pr.remaining() != 0) {
            pr.fail(fmt::format("{} bytes left over", pr.remaining()));
        }
        if (pr.failed()) {
            // Passes the inner failure to the outer reader with the asset's name in front, so the
            // one check after the loop covers both readers.
            r.fail(fmt::format("asset {}: {}", name, pr.error()));
            break;
        }
        file.assets.push_back(std::move(asset));
    }
    if (!r.failed() && r.remaining() != 0) r.fail("bytes after the last asset");
    if (r.failed()) return fail(r.error());
    return file;
}

// Views the string's bytes in place, without copying them.
std::optional<PackageFile> PackageFile::parse(const std::string& bytes, std::string* error) {
    return parse(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size()),
                 error);
}

// Writes a 12-byte header (magic, version, flags, asset count) and then the entries in list order.
// The pointers in `assets` must not be null, as they are dereferenced unchecked.
std::vector<std::uint8_t> PackageFile::serialise() const {
    Writer w;
    w.out.insert(w.out.end(), kMagic, kMagic + 4);
    w.u16(kVersion);
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(assets.size()));
    for (const auto& a : assets) {
        w.u8(static_cast<std::uint8_t>(a->kind()));
        w.text(a->name());
        // The payload is built in its own writer because its size goes out before it and isn't
        // known until it has been written.
        Writer payload;
        writePayload(payload, *a);
        w.u32(static_cast<std::uint32_t>(payload.out.size()));
        w.bytes(payload.out);
    }
    // A member of a local isn't moved implicitly on return, so without std::move the whole buffer
    // would be copied.
    return std::move(w.out);
}

}  // namespace engine
