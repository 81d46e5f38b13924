#include "engine/Material.h"

#include <stdexcept>

#include "engine/Asset.h"

namespace engine {

namespace {

// Sets the value of a name; only a name not set before costs a copy of the text.
template <class Map, class V>
void assign(Map& map, std::string_view name, V&& value) {
    if (auto it = map.find(name); it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(name), std::forward<V>(value));
}

}  // namespace

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {
    if (!shader_) throw std::logic_error("Material: a material needs a shader");
}

void Material::setShader(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::logic_error("Material::setShader: a material needs a shader");
    shader_ = std::move(shader);
}

void Material::setFloat(std::string_view name, float value) {
    assign(floats_, name, value);
}

float Material::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    assign(vectors_, name, value);
}

glm::vec4 Material::getVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

void Material::setMatrix(std::string_view name, const glm::mat4& value) {
    assign(matrices_, name, value);
}

glm::mat4 Material::getMatrix(std::string_view name) const {
    auto it = matrices_.find(name);
    return it == matrices_.end() ? glm::mat4(0.0f) : it->second;
}

Material::TextureSlot& Material::slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

void Material::setTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    slot(name).texture = std::move(texture);
}

std::shared_ptr<const Texture> Material::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureScale(std::string_view name, const glm::vec2& scale) {
    slot(name).scale = scale;
}

glm::vec2 Material::getTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    slot(name).offset = offset;
}

glm::vec2 Material::getTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

bool Material::hasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || vectors_.find(name) != vectors_.end() ||
           matrices_.find(name) != matrices_.end() || textures_.find(name) != textures_.end();
}

void Material::disableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

void Material::copyPropertiesFrom(const Material& other) {
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
}

}  // namespace engine
