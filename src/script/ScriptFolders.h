#pragma once

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace script {

// The script package folders below the script root (Global::LuaTempDir), in loading order;
// the root itself comes first. Header-only: the content build checks that the sample script
// set has a package for each of them.
inline constexpr std::array<std::string_view, 37> kScriptFolders = {
    "Common",
    "Common/smith",
    "Common/trigger/triggerTimer",
    "Common/trigger/triggerEvent",
    "Common/trigger/triggerCondition",
    "Common/trigger/triggerAction",
    "Common/trigger/ref",
    "Common/trigger",
    "Logic",
    "Data",
    "View",
    "View/infoView",
    "Controller",
    "CreateName",
    "Component",
    "game",
    "game/auth",
    "game/player",
    "game/result",
    "SimulationObject",
    "SimulationObject/Event",
    "Utils",
    "GameData",
    "Component/ShenQi",
    "Component/Activity",
    "Component/Partner",
    "Login",
    "cjson",
    "math",
    "misc",
    "protobuf",
    "socket",
    "system",
    "w9k",
    "Ombrel",
    "system/Injection",
    "system/Reflection"};

// The package name of a script folder before scrambling ("a/B" -> "a!b").
inline std::string scriptPackageName(std::string_view folder) {
    std::string name(folder);
    for (char& c : name) {
        if (c == '/') c = '!';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace script
