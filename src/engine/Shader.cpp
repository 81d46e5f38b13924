#include "engine/Shader.h"

#include "engine/PerRun.h"

namespace engine {

void Shader::EnableKeyword(std::string_view keyword) {
    perRun<Shader>().enabledKeywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = perRun<Shader>().enabledKeywords;
    if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = perRun<Shader>().enabledKeywords;
    return keywords.find(keyword) != keywords.end();
}

}  // namespace engine
