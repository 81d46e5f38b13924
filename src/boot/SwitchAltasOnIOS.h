#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace toolkit {
class Sprite;
class TextureWidget;
}  // namespace toolkit

// The asset switches of an iOS review build, placed on widgets in scenes and templates: when
// the SDK configuration switch the object names is on, the object's sprites or textures are
// replaced by versions from asset packages. The condition is checked once, as the object is
// made: the platform is "IOS", the build is the review build and the configuration value of
// the object's key is exactly "true". On every other build they do nothing.
namespace iosswitch {

// The switch condition for the configuration key.
bool SwitchOn(const std::string& sdkConfigKey);
// The path of a package named `name` in the application package (under its scrambled name
// when the package names are scrambled); none when no such file exists.
std::optional<std::string> LocatePackage(const std::string& name);

}  // namespace iosswitch

class SwitchAltasOnIOS : public engine::Behaviour {
public:
    static constexpr const char* kKind = "SwitchAltasOnIOS";

    std::string targetAtlasName;
    std::vector<engine::Ref<toolkit::Sprite>> replaceSprite;
    std::vector<engine::Ref<engine::Object>> delayReplaceRoot;
    std::string SDKConfigKey;
    std::shared_ptr<const engine::Atlas> targetAtlas;

    // The check once the object is made: starts the switch when its condition holds.
    void Begin();
    // The switch itself: the atlas package's atlas onto the listed sprites and onto the
    // sprites under the roots whose names it holds.
    engine::Routine Switch();
    void Apply();
};

struct SwitchTextureInfo {
    engine::Ref<toolkit::TextureWidget> uiTexture;
    std::string targetTexutreAB;
    std::string targetTextureName;
};

class SwitchTextureOnIOS : public engine::Behaviour {
public:
    static constexpr const char* kKind = "SwitchTextureOnIOS";

    std::vector<SwitchTextureInfo> list;
    std::string SDKConfigKey;

    void Begin();
    // One entry's switch: its package's texture onto its widget; a missing package is
    // logged as "can not find ab :" with its name.
    engine::Routine Switch(SwitchTextureInfo info);
};
