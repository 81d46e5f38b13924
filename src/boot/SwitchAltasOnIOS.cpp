#include "boot/SwitchAltasOnIOS.h"

#include "boot/VarnothSDK.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "res/AssetBundleManager.h"
#include "res/ObfuscateAssetsReader.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"

namespace iosswitch {

bool SwitchOn(const std::string& sdkConfigKey) {
    return foundation::CommonUtils::platformName() == "IOS" &&
           foundation::Global::isIosCheckVersion() &&
           varnothsdk::VarnothSDK::getInstance().GetConfigValue(sdkConfigKey, "false") == "true";
}

std::optional<std::string> LocatePackage(const std::string& name) {
    const ObfuscateAssetsReader& reader = ObfuscateAssetsReader::Instance();
    const bool scrambled = reader.IsObfuscateAsset();
    const std::string path = scrambled ? reader.GetObuscateFilePath(name, false) : name;
    const std::string full = scrambled
                                 ? engine::AppPaths::current().streamingAssetsPath() + "/" + path
                                 : foundation::CommonUtils::streamingDataPath() + path;
    if (!engine::Files::exists(full)) return std::nullopt;
    return path;
}

}  // namespace iosswitch

void SwitchAltasOnIOS::Begin() {
    if (targetAtlasName.empty() || replaceSprite.empty() || !iosswitch::SwitchOn(SDKConfigKey))
        return;
    startRoutine(Switch());
}

engine::Routine SwitchAltasOnIOS::Switch() {
    const std::optional<std::string> package = iosswitch::LocatePackage(targetAtlasName);
    if (!package) co_return;
    auto op =
        AssetBundleManager::LoadAssetAsync(*package, targetAtlasName, engine::AssetType::Atlas);
    if (!op) co_return;
    co_await op;
    targetAtlas = op->GetAsset<engine::Atlas>();
    Apply();
}

void SwitchAltasOnIOS::Apply() {
    if (!targetAtlas) return;
    for (const auto& sprite : replaceSprite)
        if (sprite) sprite->setAtlas(targetAtlas);
    for (const auto& root : delayReplaceRoot) {
        if (!root) continue;
        for (toolkit::Sprite* sprite : root->getBehavioursInChildren<toolkit::Sprite>(true))
            if (targetAtlas->sprite(sprite->spriteName()) != nullptr) sprite->setAtlas(targetAtlas);
    }
}

void SwitchTextureOnIOS::Begin() {
    if (list.empty() || !iosswitch::SwitchOn(SDKConfigKey)) return;
    for (const SwitchTextureInfo& info : list) startRoutine(Switch(info));
}

engine::Routine SwitchTextureOnIOS::Switch(SwitchTextureInfo info) {
    const std::optional<std::string> package = iosswitch::LocatePackage(info.targetTexutreAB);
    if (!package) {
        engine::Log::error("can not find ab :{}", info.targetTexutreAB);
        co_return;
    }
    auto op = AssetBundleManager::LoadAssetAsync(*package, info.targetTextureName,
                                                 engine::AssetType::Texture);
    if (!op) co_return;
    co_await op;
    if (auto texture = op->GetAsset<engine::Texture>(); texture && info.uiTexture)
        info.uiTexture->setMainTexture(std::move(texture));
}
