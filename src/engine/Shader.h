#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

// The global shader keywords of the render state. Nothing is drawn headless, so the set is
// only kept for whoever reads it back; it belongs to the run (each runtime starts with none).
class Shader {
public:
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    std::set<std::string, std::less<>> enabledKeywords;
};

}  // namespace engine
