// LuaHelper's text, number, custom-file and global-data calls, driven by their script suite.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
#include "foundation/CommonUtils.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"

namespace scripttest {
namespace {

class ClipboardPlatform : public FakePlatform {
public:
    void CopyTextToClipboard(const std::string& text) override { copied.push_back(text); }
    std::vector<std::string> copied;
};

class TextCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        PlatformSlot::current().platform = clipboard;
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
        loadSuite("TextCalls");
    }
    std::shared_ptr<ClipboardPlatform> clipboard = std::make_shared<ClipboardPlatform>();
};

TEST_F(TextCallsTest, LargeNumbersTakeTheirShortForm) {
    EXPECT_CASE("bigNumbers");
}

TEST_F(TextCallsTest, StringOperationsAndTheRandomRange) {
    engine::LogCapture log;
    EXPECT_CASE("strings");
    EXPECT_EQ(log.count("1 text 2  3 x", engine::LogLevel::Error), 1u);
    EXPECT_CASE("randomRange");
    EXPECT_CASE("rotate");
    EXPECT_CASE("clipboard");
    EXPECT_EQ(clipboard->copied, std::vector<std::string>{"초대 코드 42"});
}

TEST_F(TextCallsTest, CustomFilesStayInTheirFolder) {
    engine::LogCapture log;
    EXPECT_CASE("customFiles");
    EXPECT_EQ(log.count("", engine::LogLevel::Error), 0u) << "a file never saved logs nothing";
    EXPECT_TRUE(fs::exists(foundation::CommonUtils::persistentDataPath() + "chat/history.txt"));

    EXPECT_CASE("refusedNames");
    EXPECT_GT(log.count("refused file name"), 0u);
    // Nothing was written beside the folder or above it.
    EXPECT_FALSE(fs::exists(dataRoot() / "escape.txt"));
    EXPECT_FALSE(fs::exists(dataRoot().parent_path() / "escape.txt"));
}

TEST_F(TextCallsTest, GlobalDataKeepsOneTablePerKey) {
    EXPECT_CASE("globalData");
    EXPECT_NE(data::GlobalData::Instance().globalLuaDatas.GetData("shop"), nullptr);
}

}  // namespace
}  // namespace scripttest
