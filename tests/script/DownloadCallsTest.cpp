// LuaHelper's package download members, driven by their script suite against a recording
// download front.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "boot/PackageDownload.h"

namespace scripttest {
namespace {

class RecordingDownloads : public PackageDownloadImplement {
public:
    std::vector<std::string> calls;
    ProgressAction progress;
    ErrorAction error;
    bool downloading = true, paused = false;

    void RequestDownloadPackageResource(ProgressAction p, ErrorAction e) override {
        calls.push_back(std::string("request ") + (p ? "progress" : "-") + " " +
                        (e ? "error" : "-"));
        progress = std::move(p);
        error = std::move(e);
    }
    void ClearDownloadCallback() override { calls.push_back("clear"); }
    void StopDownload() override { calls.push_back("stop"); }
    void SetMaxSpeed(std::int64_t speed) override {
        calls.push_back("speed " + std::to_string(speed));
    }
    bool IsDownloading() override { return downloading; }
    bool IsPause() override { return paused; }
    void PauseDownload() override {
        calls.push_back("pause");
        paused = true;
        downloading = false;
    }
    void ResumeDownload() override {
        calls.push_back("resume");
        paused = false;
        downloading = true;
    }
    bool IsFinished() override { return false; }
    void RequestUpdateExtraApp(const std::string& version) override {
        calls.push_back("app " + version);
    }
    void RequestUpdateExtraResource() override { calls.push_back("extra"); }
};

class DownloadCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        downloads_ = std::make_shared<RecordingDownloads>();
        PackageDownload::Implement(downloads_);
        loadSuite("DownloadCalls");
    }
    std::shared_ptr<RecordingDownloads> downloads_;
};

TEST_F(DownloadCallsTest, TheScriptsCallbacksHearProgressAndErrors) {
    EXPECT_CASE("start");
    ASSERT_EQ(downloads_->calls, (std::vector<std::string>{"request progress error"}));
    downloads_->progress("16384", "65000");
    downloads_->error();
    EXPECT_EQ(text(eval("Suite.heard()")), "16384/65000,error");

    EXPECT_CASE("startWithoutCallbacks");
    EXPECT_EQ(downloads_->calls.back(), "request - -") << "no callback installs no action";
}

TEST_F(DownloadCallsTest, ControlsReachTheDownloader) {
    EXPECT_CASE("controls");
    EXPECT_EQ(downloads_->calls, (std::vector<std::string>{"speed 409600", "pause", "resume",
                                                           "stop", "clear", "app 2.1.0", "extra"}));
}

}  // namespace
}  // namespace scripttest
