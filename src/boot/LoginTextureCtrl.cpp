#include "boot/LoginTextureCtrl.h"

#include "boot/VarnothSDK.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "res/ObfuscateAssetsReader.h"
#include "res/ResourceManager.h"
#include "toolkit/TextureWidget.h"

void LoginTextureCtrl::Apply() {
    if (varnothsdk::VarnothSDK::getInstance().GetConfigValue("LoadLoginTexture", "false") !=
        "true") {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    if (texture) texture->object().setActive(true);
    if (back) back->object().setActive(true);
    const std::string path = ObfuscateAssetsReader::Instance().GetObuscateFilePath(kPicture, true);
    engine::Ref<toolkit::TextureWidget> target = texture;
    ResourceManager::loadTextureFromByteAsync(path, [target](engine::AssetPtr asset) {
        auto picture = std::dynamic_pointer_cast<const engine::Texture>(asset);
        if (picture && target) target->setMainTexture(std::move(picture));
    });
}
