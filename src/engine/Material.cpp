#include "engine/Material.h"

#include <stdexcept>

#include "engine/Asset.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {
    if (!shader_) throw std::logic_error("Material: a material needs a shader");
}

void Material::setShader(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::logic_error("Material::setShader: a material needs a shader");
    shader_ = std::move(shader);
}

void Material::setFloat(std::string_view name, float value) {
    floats_[name] = value;
}

float Material::getFloat(std::string_view name) const {
    const float* v = floats_.find(name);
    return v ? *v : 0.0f;
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    vectors_[name] = value;
}

glm::vec4 Material::getVector(std::string_view name) const {
    const glm::vec4* v = vectors_.find(name);
    return v ? *v : glm::vec4(0.0f);
}

void Material::setMatrix(std::string_view name, const glm::mat4& value) {
    matrices_[name] = value;
}

glm::mat4 Material::getMatrix(std::string_view name) const {
    const glm::mat4* v = matrices_.find(name);
    return v ? *v : glm::mat4(0.0f);
}

void Material::setTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    textures_[name].texture = std::move(texture);
}

std::shared_ptr<const Texture> Material::getTexture(std::string_view name) const {
    const TextureSlot* v = textures_.find(name);
    return v ? v->texture : nullptr;
}

void Material::setTextureScale(std::string_view name, const glm::vec2& scale) {
    textures_[name].scale = scale;
}

glm::vec2 Material::getTextureScale(std::string_view name) const {
    const TextureSlot* v = textures_.find(name);
    return v ? v->scale : glm::vec2(1.0f);
}

void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    textures_[name].offset = offset;
}

glm::vec2 Material::getTextureOffset(std::string_view name) const {
    const TextureSlot* v = textures_.find(name);
    return v ? v->offset : glm::vec2(0.0f);
}

bool Material::hasProperty(std::string_view name) const {
    return floats_.contains(name) || vectors_.contains(name) || matrices_.contains(name) ||
           textures_.contains(name);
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
