#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a package file holds under one asset name (docs/packages.md).
enum class AssetKind : std::uint8_t {
    Text = 1,
    Bytes = 2,
    Template = 3,
    Atlas = 4,
    Texture = 5,
    AudioClip = 6,
    Scene = 7,
    Manifest = 8,
    AnimatorController = 9,
    NavMesh = 10,
};

// The type a loader asks for. `Object` is the base type every asset satisfies; `Text` is
// satisfied by text and byte assets alike (both are text assets with raw bytes).
enum class AssetType {
    Object,
    Text,
    Template,
    Atlas,
    Texture,
    AudioClip,
    Scene,
    Manifest,
    AnimatorController,
    NavMesh,
};

std::string_view assetTypeName(AssetType type);
std::string_view assetKindName(AssetKind kind);

class Asset {
public:
    Asset(std::string name, AssetKind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& name() const { return name_; }
    AssetKind kind() const { return kind_; }
    bool isA(AssetType type) const;

protected:
    // For assets made at run time that are named after they are made (render textures).
    void rename(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    AssetKind kind_;
};

using AssetPtr = std::shared_ptr<const Asset>;

// Text and byte assets: the raw bytes, and the same bytes read as UTF-8 text.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, AssetKind kind, std::string bytes)
        : Asset(std::move(name), kind), bytes_(std::move(bytes)) {}
    const std::string& text() const { return bytes_; }
    std::vector<std::uint8_t> bytes() const { return {bytes_.begin(), bytes_.end()}; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

struct TemplateField {
    std::string name;
    std::string value;
    bool operator==(const TemplateField&) const = default;
};

struct TemplateComponent {
    std::string type;
    std::vector<TemplateField> fields;
    // The value of a field, or nullptr when the component has none of that name.
    const std::string* field(std::string_view name) const;
    bool operator==(const TemplateComponent&) const = default;
};

// One object of a serialised object tree, with its components and children, its tag and its
// local placement (rotation as Euler degrees, in the order engine::quatFromEuler applies).
struct TemplateNode {
    TemplateNode() = default;
    TemplateNode(std::string name_, bool active_ = true, std::int32_t layer_ = 0,
                 std::vector<TemplateComponent> components_ = {},
                 std::vector<TemplateNode> children_ = {})
        : name(std::move(name_)),
          active(active_),
          layer(layer_),
          components(std::move(components_)),
          children(std::move(children_)) {}

    std::string name;
    bool active = true;
    std::int32_t layer = 0;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string tag;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    const TemplateComponent* component(std::string_view type) const;
    bool operator==(const TemplateNode&) const = default;
};

class ReadyTemplate;
class Object;

class ObjectTemplate : public Asset {
public:
    ObjectTemplate(std::string name, TemplateNode root)
        : Asset(std::move(name), AssetKind::Template), root_(std::move(root)) {}
    const TemplateNode& root() const { return root_; }

private:
    friend Object& instantiateTemplate(const ObjectTemplate& tpl, Object* parent);
    TemplateNode root_;
    // The tree read for copying, made at the first copy (on the main thread) and made again
    // when the component kinds have changed since.
    mutable std::shared_ptr<const ReadyTemplate> ready_;
};

struct AtlasSprite {
    std::string name;
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AtlasSprite&) const = default;
};

class Atlas : public Asset {
public:
    Atlas(std::string name, std::uint32_t width, std::uint32_t height,
          std::vector<AtlasSprite> sprites)
        : Asset(std::move(name), AssetKind::Atlas),
          width_(width),
          height_(height),
          sprites_(std::move(sprites)) {}
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    const AtlasSprite* sprite(std::string_view name) const;

private:
    std::uint32_t width_, height_;
    std::vector<AtlasSprite> sprites_;
};

// Headless textures keep only their size.
class Texture : public Asset {
public:
    Texture(std::string name, std::uint32_t width, std::uint32_t height)
        : Asset(std::move(name), AssetKind::Texture), width_(width), height_(height) {}
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }

    // Reads the size of a PNG or baseline/progressive JPEG image; none when the bytes are
    // neither or are cut short.
    static std::shared_ptr<Texture> fromImageBytes(std::string name,
                                                   const std::vector<std::uint8_t>& bytes);

protected:
    // Textures made at run time (render textures) size themselves before they are created.
    void resize(std::uint32_t width, std::uint32_t height) {
        width_ = width;
        height_ = height;
    }

private:
    std::uint32_t width_, height_;
};

class AudioClip : public Asset {
public:
    AudioClip(std::string name, float length, std::uint32_t frequency, std::uint16_t channels)
        : Asset(std::move(name), AssetKind::AudioClip),
          length_(length),
          frequency_(frequency),
          channels_(channels) {}
    float length() const { return length_; }
    std::uint32_t frequency() const { return frequency_; }
    std::uint16_t channels() const { return channels_; }

private:
    float length_;
    std::uint32_t frequency_;
    std::uint16_t channels_;
};

// A scene's navigation mesh as the content builder made it (engine::NavMeshTiles in stored
// form): bytes the navigation reads, and checks, when the scene loads.
class NavMeshAsset : public Asset {
public:
    NavMeshAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name), AssetKind::NavMesh), bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // The name of a scene's mesh in the scene's package.
    static std::string nameFor(std::string_view scene) { return std::string(scene) + ".navmesh"; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A scene: the root objects it creates when it is loaded.
class SceneAsset : public Asset {
public:
    SceneAsset(std::string name, std::vector<TemplateNode> roots)
        : Asset(std::move(name), AssetKind::Scene), roots_(std::move(roots)) {}
    const std::vector<TemplateNode>& roots() const { return roots_; }

private:
    std::vector<TemplateNode> roots_;
};

// The manifest: every package with its complete, ordered dependency list.
class Manifest : public Asset {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> dependencies;
        bool operator==(const Entry&) const = default;
    };
    Manifest(std::string name, std::vector<Entry> entries);

    const std::vector<Entry>& entries() const { return entries_; }
    // Every package in manifest order.
    std::vector<std::string> allPackages() const;
    // Every package whose name carries a variant ("base.variant"), in manifest order.
    std::vector<std::string> allPackagesWithVariant() const;
    // The complete dependency list of a package, as built; empty for an unknown name.
    std::vector<std::string> allDependencies(std::string_view package) const;
    // The same list without a copy: every package request asks for it.
    const std::vector<std::string>& dependenciesOf(std::string_view package) const;

private:
    std::vector<Entry> entries_;
    // The entries by the hash of their names (entries with equal hashes in manifest order),
    // for dependenciesOf.
    struct Slot {
        std::size_t hash;
        std::uint32_t entry;
    };
    std::vector<Slot> byHash_;
};

}  // namespace engine
