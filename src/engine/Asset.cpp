/*
 * Names asset types and kinds, answers lookups inside loaded assets, reads image sizes from raw
 * bytes and indexes the manifest by name hash. Lookups by name in components, nodes and atlases
 * scan in stored order and hand out pointers into the asset's own vectors, so a result is valid
 * only while that asset lives. The manifest sorts its index once, in its constructor, and
 * dependency queries then search it by bisection.
 */
#include "engine/Asset.h"

#include <algorithm>
#include <functional>

namespace engine {

std::string_view assetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Object:
            return "Object";
        case AssetType::Text:
            return "TextAsset";
        case AssetType::Template:
            return "Template";
        case AssetType::Atlas:
            return "Atlas";
        case AssetType::Texture:
            return "Texture";
        case AssetType::AudioClip:
            return "AudioClip";
        case AssetType::Scene:
            return "Scene";
        case AssetType::Manifest:
            return "AssetBundleManifest";
        case AssetType::AnimatorController:
            return "AnimatorController";
        case AssetType::NavMesh:
            return "NavMeshData";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number; the switch
    // has no default, so compilers can warn when a new enumerator is not handled.
    return "?";
}

std::string_view assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return "text";
        case AssetKind::Bytes:
            return "bytes";
        case AssetKind::Template:
            return "template";
        case AssetKind::Atlas:
            return "atlas";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::AudioClip:
            return "audio";
        case AssetKind::Scene:
            return "scene";
        case AssetKind::Manifest:
            return "manifest";
        case AssetKind::AnimatorController:
            return "animator";
        case AssetKind::NavMesh:
            return "navmesh";
    }
    return "?";
}

// Decides by the stored kind, not by the C++ class. A byte asset therefore answers true for Object
// and Text and false for the rest.
bool Asset::isA(AssetType type) const {
    switch (type) {
        case AssetType::Object:
            return true;
        case AssetType::Text:
            return kind_ == AssetKind::Text || kind_ == AssetKind::Bytes;
        case AssetType::Template:
            return kind_ == AssetKind::Template;
        case AssetType::Atlas:
            return kind_ == AssetKind::Atlas;
        case AssetType::Texture:
            return kind_ == AssetKind::Texture;
        case AssetType::AudioClip:
            return kind_ == AssetKind::AudioClip;
        case AssetType::Scene:
            return kind_ == AssetKind::Scene;
        case AssetType::Manifest:
            return kind_ == AssetKind::Manifest;
        case AssetType::AnimatorController:
            return kind_ == AssetKind::AnimatorController;
        case AssetType::NavMesh:
            return kind_ == AssetKind::NavMesh;
    }
    return false;
}

// The first field of that name wins when there are duplicates. A field that is present but empty
// gives a pointer to an empty string, which differs from nullptr.
const std::string* TemplateComponent::field(std::string_view name) const {
    for (const auto& f : fields) {
        if (f.name == name) return &f.value;
    }
    return nullptr;
}

const TemplateComponent* TemplateNode::component(std::string_view type) const {
    for (const auto& c : components) {
        if (c.type == type) return &c;
    }
    return nullptr;
}

const AtlasSprite* Atlas::sprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

namespace {
// Reads four bytes, most significant first. There is no bounds check, so the caller must ensure
// that at + 4 does not exceed the size. Widening each byte before the shift keeps the arithmetic
// unsigned.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}
std::uint32_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}
}  // namespace

// Reads headers only and decodes no pixels, so a result does not prove that the rest of the image
// is intact. A zero width or height also gives nullptr.
std::shared_ptr<Texture> Texture::fromImageBytes(std::string name,
                                                 const std::vector<std::uint8_t>& b) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type IHDR (4), and the
    // width and height (4 each), which puts the sizes at 16 and 20.
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin()) && b[12] == 'I' && b[13] == 'H' &&
        b[14] == 'D' && b[15] == 'R') {
        const auto w = be32(b, 16), h = be32(b, 20);
        if (w == 0 || h == 0) return nullptr;
        return std::make_shared<Texture>(std::move(name), w, h);
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the markers up to the first start-of-frame segment.
        std::size_t at = 2;
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF) return nullptr;
            const std::uint8_t marker = b[at + 1];
            // A marker may be preceded by extra 0xFF fill bytes; stepping one byte keeps the last
            // of them as the marker's prefix.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These markers stand alone, with no length field after them, so reading one would
            // misplace the walk.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                at += 2;
                continue;
            }
            // The length counts its own two bytes but not the marker, so anything below 2 is
            // malformed.
            const std::size_t len = be16(b, at + 2);
            if (len < 2) return nullptr;
            // The three codes left out lie in the same range but are not frame headers: Huffman
            // tables, a reserved code and arithmetic coding conditioning.
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                             marker != 0xCC;
            if (sof) {
                // After the marker come the length (2), precision (1), height (2) and width (2):
                // seven bytes, with height stored before width.
                if (len < 7 || at + 2 + 7 > b.size()) return nullptr;
                const auto h = be16(b, at + 5), w = be16(b, at + 7);
                if (w == 0 || h == 0) return nullptr;
                return std::make_shared<Texture>(std::move(name), w, h);
            }
            // End of image or start of scan before any frame header: no size can follow, and scan
            // data is not made of segments that this walk could skip.
            if (marker == 0xD9 || marker == 0xDA) return nullptr;
            // A segment at 2 with length 16 leads to the next marker at 2 + 2 + 16 = 20.
            at += 2 + len;
        }
    }
    return nullptr;
}

std::vector<std::string> Manifest::allPackages() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

std::vector<std::string> Manifest::allPackagesWithVariant() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        // A dot anywhere in the name counts: "ui.hd" is listed, "ui" is not.
        if (e.name.find('.') != std::string::npos) out.push_back(e.name);
    }
    return out;
}

// The index refers to entries by position, so entries_ must not be reordered or changed after
// this.
Manifest::Manifest(std::string name, std::vector<Entry> entries)
    : Asset(std::move(name), AssetKind::Manifest), entries_(std::move(entries)) {
    byHash_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        byHash_.push_back(
            {std::hash<std::string_view>{}(entries_[i].name), static_cast<std::uint32_t>(i)});
    // Stable: of entries with the same name the first stays in front, as a search in
    // manifest order finds it.
    std::stable_sort(byHash_.begin(), byHash_.end(),
                     [](const Slot& a, const Slot& b) { return a.hash < b.hash; });
}

std::vector<std::string> Manifest::allDependencies(std::string_view package) const {
    return dependenciesOf(package);
}

// The reference points into the manifest and must not outlive it.
const std::vector<std::string>& Manifest::dependenciesOf(std::string_view package) const {
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const std::vector<std::string> none;
    const std::size_t hash = std::hash<std::string_view>{}(package);
    auto at = std::lower_bound(byHash_.begin(), byHash_.end(), hash,
                               [](const Slot& s, std::size_t h) { return s.hash < h; });
    // Different names can share a hash, so the name itself is compared across the whole run of
    // equal hashes before giving up.
    for (; at != byHash_.end() && at->hash == hash; ++at) {
        const Entry& e = entries_[at->entry];
        if (e.name == package) return e.dependencies;
    }
    return none;
}

}  // namespace engine
