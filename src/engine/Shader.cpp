/*
 * Keeps shaders, enabled keywords and four tables of global values in the ShaderState that perRun
 * hands out. The static methods fetch that state on each call, so what one sets the next one
 * reads. Global values go in through assign and come out through lookup, which gives the fallback
 * for a name not set.
 */
#include "engine/Shader.h"

#include "engine/Asset.h"
#include "engine/PerRun.h"

namespace engine {
namespace {

ShaderState& state() {
    return perRun<ShaderState>();
}

// Sets the value of a name; only a name not set before costs a copy of the text.
template <class Map, class V>
void assign(Map& map, std::string_view name, V&& value) {
    if (auto it = map.find(name); it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(name), std::forward<V>(value));
}

// Returns a copy and inserts nothing, so reading an unset name does not make HasGlobal true.
template <class Map, class V>
V lookup(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    return lookup(state().shaders, name, std::shared_ptr<const Shader>());
}

std::shared_ptr<const Shader> Shader::Add(std::string name, int renderQueue) {
    auto& shaders = state().shaders;
    // The existing shader wins and the given renderQueue is ignored: adding a name with 2000 and
    // then 3000 leaves 2000.
    if (auto it = shaders.find(name); it != shaders.end()) return it->second;
    // The shader copies the name here, before the next line moves it into the key.
    auto shader = std::make_shared<const Shader>(name, renderQueue);
    shaders.emplace(std::move(name), shader);
    return shader;
}

// Drops only the table's reference; whoever still holds the shader keeps it. An unknown name does
// nothing.
void Shader::Remove(std::string_view name) {
    auto& shaders = state().shaders;
    if (auto it = shaders.find(name); it != shaders.end()) shaders.erase(it);
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (const auto& [name, shader] : state().shaders) out.push_back(name);
    return out;
}

void Shader::EnableKeyword(std::string_view keyword) {
    // A set, not a count: enabling twice is undone by one DisableKeyword.
    state().enabledKeywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = state().enabledKeywords;
    if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = state().enabledKeywords;
    return keywords.find(keyword) != keywords.end();
}

std::vector<std::string> Shader::EnabledKeywords() {
    const auto& keywords = state().enabledKeywords;
    return {keywords.begin(), keywords.end()};
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    assign(state().floats, name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    return lookup(state().floats, name, 0.0f);
}

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
    assign(state().vectors, name, value);
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    return lookup(state().vectors, name, glm::vec4(0.0f));
}

void Shader::SetGlobalMatrix(std::string_view name, const glm::mat4& value) {
    assign(state().matrices, name, value);
}

glm::mat4 Shader::GetGlobalMatrix(std::string_view name) {
    // The fallback is all zeros, not the identity matrix.
    return lookup(state().matrices, name, glm::mat4(0.0f));
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    // A null texture is stored as an entry, so HasGlobal then answers true although
    // GetGlobalTexture gives none.
    assign(state().textures, name, std::move(value));
}

std::shared_ptr<const Texture> Shader::GetGlobalTexture(std::string_view name) {
    return lookup(state().textures, name, std::shared_ptr<const Texture>());
}

bool Shader::HasGlobal(std::string_view name) {
    const ShaderState& s = state();
    // The tables are separate, so one name may hold a float and a vector at once; a hit in any of
    // them is enough.
    return s.floats.find(name) != s.floats.end() || s.vectors.find(name) != s.vectors.end() ||
           s.matrices.find(name) != s.matrices.end() || s.textures.find(name) != s.textures.end();
}

}  // namespace engine
