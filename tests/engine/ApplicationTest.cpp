/*
 * Checks the application services and the secret store through effects a caller can observe. The
 * application tests build a runtime on a manual clock, act through Application and read the
 * outcome back from the runtime or from the current Application. The store tests work in a
 * temporary directory and look at the file itself: its permissions, its text and the messages
 * logged while it is read. They build new stores on the same directory, so that what is asserted
 * comes from disk and not from an earlier instance.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Application.h"
#include "engine/CredentialStore.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/TempDir.h"

namespace {

using engine::Application;
using engine::CredentialStore;
using testing_support::TempDir;

// Quits in the update of the frame it is told to.
class Quitter : public engine::Behaviour {
public:
    std::int64_t atFrame = 0;
    int code = 0;
    std::int64_t lastFrame = 0;

protected:
    void onUpdate() override {
        lastFrame = world().time().frameCount();
        if (lastFrame == atFrame) Application::Quit(code);
    }
    // Written in both phases, so a callback of either kind in a frame after the quit would show up
    // as a larger number.
    void onLateUpdate() override { lastFrame = world().time().frameCount(); }
};

TEST(Application, QuitEndsTheLoopAfterTheFrameWithItsExitCode) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& q = engine::Object::create("GameStart").addBehaviour<Quitter>();
    q.atFrame = 3;
    q.code = 7;
    // The limit of 100 lies far beyond frame 3, so a frame count of 3 can only come from the quit.
    rt.run(100);
    EXPECT_EQ(rt.time().frameCount(), 3) << "the quitting frame runs to its end, then no more";
    EXPECT_EQ(q.lastFrame, 3);
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(rt.exitCode(), 7);
    EXPECT_EQ(Application::current().exitCode(), 7);
}

TEST(Application, RecordsWhatHasNoHeadlessEffect) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    // The address is recorded whole, query included, but its query must stay out of the log.
    Application::OpenURL("https://example.invalid/law?token=secret");
    Application::UnloadUnusedAssets();
    Application::UnloadUnusedAssets();
    Application::CollectGarbage();
    Application& app = Application::current();
    EXPECT_EQ(app.openedURLs(),
              std::vector<std::string>{"https://example.invalid/law?token=secret"});
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_EQ(app.unloadUnusedAssetsCount(), 2);
    EXPECT_EQ(app.garbageCollectionCount(), 1);
    EXPECT_GT(Application::totalAllocatedMemory(), 0);
    EXPECT_EQ(app.internetReachability, engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    app.internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_EQ(Application::current().internetReachability,
              engine::NetworkReachability::NotReachable);
    // The numeric values are pinned, not just the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(engine::ScreenOrientation::LandscapeLeft), 3);
    EXPECT_EQ(static_cast<int>(engine::ScreenOrientation::LandscapeRight), 4);
}

// Gives -1 when the path cannot be examined, which matches no real mode. The mask drops the file
// type bits, so a regular file of mode 0100600 gives 0600.
int permissions(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

TEST(CredentialStore, SecretsPersistInAnOwnerOnlyFileApartFromThePreferences) {
    TempDir dir;
    engine::LogCapture log;
    {
        // The runtime ends with this block, before the files are read, so the checks below see
        // what it left on disk.
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        engine::AppPaths::current().setPersistentDataPath(dir.path());
        engine::Preferences::current().setString("userName", "hero");
        // The space, the line break and the control byte would each upset a plain text format if
        // written unencoded.
        EXPECT_TRUE(CredentialStore::current().set("password", "pa ss\nword\x01"));
        EXPECT_TRUE(CredentialStore::current().set("LoginPassword", "hunter2"));
        EXPECT_EQ(CredentialStore::current().get("password"), "pa ss\nword\x01");
    }
    const std::string file = dir.file(CredentialStore::kFileName);
    EXPECT_EQ(permissions(file), 0600);
    const auto stored = engine::Files::readAllText(file);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("hunter2"), std::string::npos) << "no secret shows as text";
    const auto prefs = engine::Files::readAllText(dir.file(engine::Preferences::kFileName));
    ASSERT_TRUE(prefs);
    EXPECT_NE(prefs->find("hero"), std::string::npos);
    EXPECT_EQ(prefs->find("hunter2"), std::string::npos);
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("hunter2"), std::string::npos);

    CredentialStore again(dir.path());
    EXPECT_EQ(again.get("password"), "pa ss\nword\x01");
    EXPECT_EQ(again.get("LoginPassword"), "hunter2");
    EXPECT_EQ(again.get("none", "default"), "default");
    EXPECT_TRUE(again.remove("password"));
    // A second new store shows that the removal reached the file and not only the instance that
    // made it.
    EXPECT_FALSE(CredentialStore(dir.path()).contains("password"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file left";
}

TEST(CredentialStore, AWidelyReadableFileIsNarrowedAndADamagedOneReadsEmpty) {
    TempDir dir;
    CredentialStore(dir.path()).set("password", "x");
    const std::string file = dir.file(CredentialStore::kFileName);
    ::chmod(file.c_str(), 0644);
    engine::LogCapture log;
    // Loose permissions do not cost the user the secret: it is still read, while the file is
    // narrowed to 0600 and one warning is logged.
    EXPECT_EQ(CredentialStore(dir.path()).get("password"), "x");
    EXPECT_EQ(permissions(file), 0600);
    EXPECT_EQ(log.count("could be read by others", engine::LogLevel::Warning), 1u);

    auto text = *engine::Files::readAllText(file);
    text[text.find(' ') + 1] = 'f';  // one digit of the value changed
    engine::Files::writeAllAtomic(file, text);
    // A damaged entry must count as absent, not come back as a slightly different password.
    EXPECT_FALSE(CredentialStore(dir.path()).contains("password"));
    EXPECT_EQ(log.count("is damaged", engine::LogLevel::Error), 1u);

    std::filesystem::remove(file);
    // The old file has to go first, since a link cannot be created over an existing path. The
    // link's target is never created, so following it would look like a missing file; the error
    // expected below requires noticing the link itself.
    std::filesystem::create_symlink(dir.file("elsewhere"), file);
    EXPECT_FALSE(CredentialStore(dir.path()).contains("password"));
    EXPECT_EQ(log.count("not a plain file", engine::LogLevel::Error), 1u);
}

}  // namespace
