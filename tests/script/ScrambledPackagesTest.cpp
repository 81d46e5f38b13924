#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScriptFixture.h"
#include "engine/Asset.h"
#include "foundation/CommonUtils.h"
#include "res/AssetBundleManager.h"
#include "res/ObfuscateAssetsReader.h"
#include "res/ResourceManager.h"
#include "script/LuaLoader.h"
#include "script/LuaManager.h"

namespace scripttest {
namespace {

using foundation::CommonUtils;
using script::LuaManager;

constexpr const char* kScrambleKey = "8642097531";

// The application package of a scrambled build, as the package builder makes it: every
// package, the manifest and the script packages included, lies in the assets root under a
// scrambled name, and the map file beside them says which is which.
class ScrambledPackagesTest : public ScriptFixture {
protected:
    ScrambledPackagesTest() : ScriptFixture("scrambled", SCRIPT_TEST_SCRAMBLED) {}

    fs::path packageFolder() const override { return appRoot(); }

    void SetUp() override {
        ScriptFixture::SetUp();
        platform_->values["resourceInfo"] = "/resinfo.bin";
        platform_->values["abmixkey"] = kScrambleKey;
    }
};

TEST_F(ScrambledPackagesTest, TheManifestAPackageAndTheScriptsOpenUnderTheirScrambledNames) {
    // No file carries a plain name: each must be found through the map.
    ASSERT_FALSE(fs::exists(appRoot() / "Android"));
    ASSERT_FALSE(fs::exists(appRoot() / "qorlu!temp!logic"));
    ASSERT_FALSE(fs::exists(appRoot() / "external_res!common!prefab"));

    ASSERT_TRUE(startScripts());
    EXPECT_TRUE(ObfuscateAssetsReader::Instance().IsObfuscateAsset());
    ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    EXPECT_EQ(
        text(eval("table.concat(LoadOrder, ',')")),
        "Logic/Network,Logic/GameManager,Data/LuaDataList,Common/CSBridge,Common/DebugUtil,"
        "Controller/NoticeCtrl,Controller/LeagueCtrl,Controller/TaskController,"
        "Controller/CopyGuardController,Controller/SceneManager,"
        "Controller/AdvDramaController,Data/SampleData,Logic/Protocol,Controller/CharacterCtrl,"
        "Login/UI/LoginView,View/UI/MainView,"
        "View/UI/BagView");
    // The preload keyed the script packages by their scrambled names, as the loader looks
    // them up; the package manager keys what it opened by the plain names.
    const std::string logic = CommonUtils::getAssetNameMixName("qorlu!temp!logic").value();
    EXPECT_NE(logic, "qorlu!temp!logic");
    EXPECT_TRUE(fs::exists(appRoot() / logic));
    EXPECT_TRUE(LuaManager::instance().loader()->zipMap.count(logic));
    EXPECT_GE(AssetBundleManager::ReferenceCount("qorlu!temp!logic"), 1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount(logic), -1);

    std::shared_ptr<const engine::ObjectTemplate> actor;
    ResourceManager::LoadAsset<engine::ObjectTemplate>(
        ResourceManager::originalActorTemplatePath,
        [&](std::shared_ptr<const engine::ObjectTemplate> t, std::any) {
            actor = std::move(t);
            return false;
        },
        {});
    ASSERT_TRUE(frameUntil([&] { return actor != nullptr; }));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("external_res!common!prefab"), 1);
}

}  // namespace
}  // namespace scripttest
