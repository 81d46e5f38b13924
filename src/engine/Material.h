#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Shader.h"

namespace engine {

class Texture;

// A material: a shader with a bag of typed properties by name, its keywords and its render
// queue. Renderers share materials through shared_ptr (the "shared material"); a private
// copy is a new Material made from another (Renderer::material() makes one on first use).
//
// Properties are kept as set: a float, a vector (colours are vectors), a matrix, a texture
// with its scale and offset. A property never set reads as zero (scale (1,1)), or none.
// Floats, vectors, matrices and textures are separate tables, so one name can hold one of
// each, as it would for a shader that declared them.
class Material {
public:
    // A material without a shader is a programming error (std::logic_error).
    explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});
    // A copy with every property, keyword and the render queue of `other`.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    // Keeps the properties and keywords; a null shader is a programming error.
    void setShader(std::shared_ptr<const Shader> shader);

    // The queue it draws in: its own when set, else its shader's.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    // -1 goes back to the shader's queue.
    void setRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }
    int rawRenderQueue() const { return renderQueue_; }

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInt(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    int getInt(std::string_view name) const { return static_cast<int>(getFloat(name)); }
    void setVector(std::string_view name, const glm::vec4& value);
    glm::vec4 getVector(std::string_view name) const;
    void setColor(std::string_view name, const glm::vec4& value) { setVector(name, value); }
    glm::vec4 getColor(std::string_view name) const { return getVector(name); }
    void setMatrix(std::string_view name, const glm::mat4& value);
    glm::mat4 getMatrix(std::string_view name) const;
    void setTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> getTexture(std::string_view name) const;
    void setTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 getTextureScale(std::string_view name) const;
    void setTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 getTextureOffset(std::string_view name) const;
    // Whether any property of that name has been set.
    bool hasProperty(std::string_view name) const;

    // "_MainTex" and "_Color", the names the main texture and colour go by.
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    std::shared_ptr<const Texture> mainTexture() const { return getTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<const Texture> t) { setTexture(kMainTex, std::move(t)); }
    glm::vec2 mainTextureScale() const { return getTextureScale(kMainTex); }
    void setMainTextureScale(const glm::vec2& s) { setTextureScale(kMainTex, s); }
    glm::vec2 mainTextureOffset() const { return getTextureOffset(kMainTex); }
    void setMainTextureOffset(const glm::vec2& o) { setTextureOffset(kMainTex, o); }
    glm::vec4 color() const { return getColor(kColor); }
    void setColor(const glm::vec4& c) { setColor(kColor, c); }

    void enableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const {
        return keywords_.find(keyword) != keywords_.end();
    }
    // In name order.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Takes every property of `other` (keywords, shader and queue stay).
    void copyPropertiesFrom(const Material& other);

    // The property tables, for tests and the tree dump.
    struct TextureSlot {
        std::shared_ptr<const Texture> texture;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, glm::mat4, std::less<>>& matrices() const { return matrices_; }
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }

private:
    TextureSlot& slot(std::string_view name);

    std::shared_ptr<const Shader> shader_;
    std::string name_;
    int renderQueue_ = -1;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, glm::mat4, std::less<>> matrices_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
