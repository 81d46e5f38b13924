#include "script/LuaLoader.h"

#include "data/Xxtea.h"
#include "engine/Asset.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"

namespace script {

using foundation::CommonUtils;
using foundation::Global;

bool runsInsideEditor() {
    return Global::Instance().gameMode == Global::GameMode::Editor;
}

LuaLoader::LuaLoader() {
    beZip = !Global::Instance().LuaEditorMode;
}

void LuaLoader::AddBundle(const std::string& bundleName, std::shared_ptr<engine::Package> bundle) {
    AddSearchBundle(bundleName, std::move(bundle));
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
    if (!runsInsideEditor() || beZip) return ReadZipFile(fileName);
    if (auto loose = FileReader::ReadFile(fileName)) return loose;
    if (Global::Instance().LuaDataEditorMode) return ReadZipFile(fileName);
    return std::nullopt;
}

std::optional<std::string> LuaLoader::ReadZipFile(const std::string& fileName) {
    std::string name = fileName;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lua") != 0) name += ".lua";
    name = Global::Instance().LuaTempDir + name;
    const auto slash = name.rfind('/');
    const std::string bundleName = CommonUtils::ParseAssetBundleName(name);
    const std::string assetName = name.substr(slash + 1) + ".bytes";

    std::shared_ptr<engine::Package> bundle;
    if (auto it = zipMap.find(bundleName);
        it != zipMap.end() && it->second && it->second->isLoaded())
        bundle = it->second;
    if (!bundle) {
        const std::string path = CommonUtils::GetAssetPath(bundleName);
        const std::optional<std::string> local = engine::localPathOf(path);
        if (local && engine::Files::exists(*local)) {
            const bool fromApplication = path.rfind(CommonUtils::persistentDataPath(), 0) != 0;
            if (fromApplication && Global::Instance().staticAbEncrypted) {
                // The application's copy is stored enciphered under the package key.
                std::optional<std::vector<std::uint8_t>> plain;
                if (auto bytes = engine::Files::readAllBytes(*local))
                    plain = data::Xxtea::Decrypt(*bytes, data::PackageCipherSettings::key());
                ++packageFilesOpened_;
                if (!plain) {
                    engine::Log::error("{} cannot be deciphered", path);
                } else if (auto request =
                               engine::Package::openFromMemoryAsync(std::move(*plain), bundleName);
                           request && request->package()) {
                    bundle = request->package();
                    zipMap[bundleName] = bundle;
                }
            } else {
                auto request = engine::Package::openFromFileAsync(path);
                ++packageFilesOpened_;
                if (request && request->package()) {
                    bundle = request->package();
                    zipMap[bundleName] = bundle;
                }
            }
        }
        engine::ScriptLog::info("{}", path);
    }
    if (!bundle) return std::nullopt;
    engine::AssetPtr asset = bundle->loadAsset(assetName, engine::AssetType::Text);
    auto text = std::dynamic_pointer_cast<const engine::TextAsset>(asset);
    if (!text) return std::nullopt;
    return text->text();
}

}  // namespace script
