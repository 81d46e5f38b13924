// An application whose file list, configuration document and script packages are stored
// enciphered: the start-up reads the list and the document, and the script host its scripts,
// under the package key.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "boot/VersionManager.h"
#include "engine/Log.h"
#include "foundation/Global.h"
#include "script/LuaManager.h"

namespace {

namespace fs = std::filesystem;
using boottest::StartupFixture;
using script::LuaManager;

class EncipheredStartupTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // The enciphered script packages, list and document over the plain content; the
        // content's manifest, which names the script packages too, stays.
        for (const auto& entry : fs::directory_iterator(BOOT_TEST_ENCIPHERED)) {
            const std::string file = entry.path().filename().string();
            if (file == ".built" || file == "Android") continue;
            fs::copy_file(entry.path(), packageFolder() / file,
                          fs::copy_options::overwrite_existing);
        }
        foundation::Global::Instance().staticAbEncrypted = true;
    }

    // The script host's preload and start, as the game's initialisation runs them.
    bool startScripts() {
        LuaManager& host = LuaManager::instance();
        bool preloaded = false;
        host.startRoutine([](LuaManager& h, bool& done) -> engine::Routine {
            co_await h.Preload();
            done = true;
        }(host, preloaded));
        return runUntil([&] { return preloaded; }) && host.Init();
    }
};

TEST_F(EncipheredStartupTest, TheListTheDocumentAndTheScriptsAreReadUnderThePackageKey) {
    engine::LogCapture capture;
    start();
    ASSERT_TRUE(reach("Login"));
    // The enciphered list's version, not the plain content's, and the document's values.
    ASSERT_TRUE(VersionManager::packageVersion());
    EXPECT_EQ(VersionManager::packageVersion()->curVersion, "7");
    EXPECT_EQ(VersionManager::GetAuthUrl(), "http://127.0.0.1:8080/auth");
    EXPECT_NE(VersionManager::GetServerList().find("로컬 서버"), std::string::npos);

    ASSERT_TRUE(startScripts());
    EXPECT_TRUE(LuaManager::Verify());
    EXPECT_TRUE(LuaManager::instance().loader()->zipMap.count("qorlu!temp!logic"));
    EXPECT_EQ(capture.count("cannot be deciphered"), 0u);
}

// The platform's "abmixkey" is the key when it gives one: under another key nothing reads.
TEST_F(EncipheredStartupTest, UnderAnotherKeyTheScriptPackagesAreRefused) {
    start();
    ASSERT_TRUE(reach("Login"));
    standIn->config()["abmixkey"] = "0000000000";
    engine::LogCapture capture;
    EXPECT_FALSE(startScripts());
    EXPECT_FALSE(LuaManager::Verify());
    EXPECT_GE(capture.count("cannot be deciphered", engine::LogLevel::Error), 1u);
}

}  // namespace
