// The native classes the scripts call, used from Lua the way the scripts use them.
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"
#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/CommonUtils.h"
#include "script/LuaManager.h"

namespace scripttest {
namespace {

using foundation::CommonUtils;
using script::LuaManager;

class ScriptBindingsTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        ASSERT_TRUE(startScripts());
    }
    // The text of a script expression's first result.
    static std::string value(const std::string& expression) { return text(eval(expression)); }
    // The error a script statement raises, or "" when it raises none.
    static std::string failure(const std::string& statement) {
        return value("select(2, pcall(function() " + statement + " end)) or ''");
    }
};

TEST_F(ScriptBindingsTest, NetworkBitConverterReadsAndWritesTheWireForms) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"QVNetworkBitConverter.ToInt16('\\0\\3abc', 0)", "3.000000"},
        {"QVNetworkBitConverter.ToUInt16('\\255\\254', 0)", "65534.000000"},
        {"QVNetworkBitConverter.ToInt16('\\255\\254', 0)", "-2.000000"},
        {"QVNetworkBitConverter.ToInt32('\\1\\0\\0\\0\\1', 1)", "1.000000"},
        {"QVNetworkBitConverter.ToInt64(string.rep('\\255', 7) .. '\\254', 0)", "-2.000000"},
        // Least significant byte first, not reversed as the wire float is.
        {"QVNetworkBitConverter.ToFloat('\\0\\0\\128\\63', 0)", "1.000000"},
        {"QVNetworkBitConverter.ToStr('\\0\\3abc', 2, 3)", "abc"},
        {"QVNetworkBitConverter.GetBytes(-2) == '\\255\\255\\255\\254'", "true"},
        {"QVNetworkBitConverter.GetBytes(40000) == '\\0\\0\\156\\64'", "true"},
        // Past the 32-bit range, and as decimal text, the 64-bit form.
        {"QVNetworkBitConverter.GetBytes(2^40) == '\\0\\0\\1\\0\\0\\0\\0\\0'", "true"},
        {"QVNetworkBitConverter.GetBytes('-2') == string.rep('\\255', 7) .. '\\254'", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(value(c.expression), c.expected) << c.expression;
}

TEST_F(ScriptBindingsTest, NetworkBitConverterRaisesBadReadsIntoTheScript) {
    EXPECT_NE(failure("QVNetworkBitConverter.ToInt32('\\0\\0\\0', 0)"), "");
    EXPECT_NE(failure("QVNetworkBitConverter.ToStr('abc', 1, 5)"), "");
    EXPECT_NE(failure("QVNetworkBitConverter.ToInt16('ab', -1)"), "");
    EXPECT_NE(failure("QVNetworkBitConverter.ToInt16(12, 0)").find("bad argument #1"),
              std::string::npos);
    EXPECT_NE(failure("QVNetworkBitConverter.GetBytes({})").find("no form"), std::string::npos);
    // The state goes on working after each.
    EXPECT_EQ(value("QVNetworkBitConverter.ToInt16('\\0\\7', 0)"), "7.000000");
}

TEST_F(ScriptBindingsTest, CommonUtilsNamesDigestsAndScrambles) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"CommonUtils.ParseAssetBundleName('UI/Login/LoginView')", "ui!login"},
        {"CommonUtils.ParseAssetName('UI/Login/LoginView')", "LoginView"},
        {"CommonUtils.ParseAssetBundleName2('UI/Login/LoginView')", "ui!login!loginview"},
        {"CommonUtils.ParseLevelBundleName('UI/Login/LoginView')", "ui!login!loginview!scene"},
        {"CommonUtils.getAssetNameMixName('ui!login')", "ui!login"},
        {"CommonUtils.getRealAbName(nil) == nil", "true"},
        {"CommonUtils.md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"CommonUtils.XorEncrypt(CommonUtils.XorEncrypt('알림$k0', 'key'), 'key')", "알림$k0"},
        // In place on the array of code units, and given back as text.
        {"(function() local u = {104, 105}; local t = CommonUtils.XorDecrypt(u, 'A') "
         "return t .. ',' .. u[1] .. ',' .. u[2] end)()",
         ")(,41,40"},
        {"CommonUtils.GetAssetBundleByte('plain#text')", "plain#text"},
        {"CommonUtils.PathIsCached(CommonUtils.persistentDataPath .. 'nothing')", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(value(c.expression), c.expected) << c.expression;

    EXPECT_NE(failure("CommonUtils.XorEncrypt('x', '')").find("index out of range"),
              std::string::npos);
    EXPECT_NE(failure("CommonUtils.md5file('/no/such/file')").find("md5file() fail, error:"),
              std::string::npos);
}

TEST_F(ScriptBindingsTest, AnEncipheredTextDeciphersOnceTheDataLayerIsReady) {
    data::CDataMgr::HasInit();  // the data layer's first use installs its cipher
    const std::string asset = "k7Qm2Xv9P#" + data::CCrypto::DESEncrypt("비밀 text", "k7Qm2Xv9P");
    ASSERT_TRUE(run("asset = '" + asset + "'"));
    EXPECT_EQ(value("CommonUtils.GetAssetBundleByte(asset)"), "비밀 text");
}

TEST_F(ScriptBindingsTest, CommonUtilsPathFieldsAreReadAndAllButThePlatformReplaced) {
    EXPECT_EQ(value("CommonUtils.platformName"), "Android");
    EXPECT_EQ(value("CommonUtils.persistentDataPath"), CommonUtils::persistentDataPath());
    EXPECT_EQ(value("CommonUtils.streamingDataUrlNoPlatform"),
              CommonUtils::streamingDataUrlNoPlatform());
    ASSERT_TRUE(run("CommonUtils.streamingDataPath = '/elsewhere/'"));
    EXPECT_EQ(CommonUtils::streamingDataPath(), "/elsewhere/");
    EXPECT_EQ(value("CommonUtils.GetMixPathInStreaming('ui!x')"), "/elsewhere/ui!x");
    EXPECT_NE(failure("CommonUtils.platformName = 'iOS'").find("platformName is read only"),
              std::string::npos);
    EXPECT_EQ(CommonUtils::platformName(), "Android");
    // Other keys stay ordinary fields of the class table.
    ASSERT_TRUE(run("CommonUtils.mine = 3"));
    EXPECT_EQ(value("CommonUtils.mine"), "3.000000");
}

TEST_F(ScriptBindingsTest, CommonUtilsLogsCallsAndWorksOnEngineObjects) {
    engine::LogCapture log;
    ASSERT_TRUE(run("CommonUtils.LogWarning('careful')"));
    EXPECT_EQ(log.count("LUA\u25B2\u25B2\u25B2careful", engine::LogLevel::Warning), 1u);

    ASSERT_TRUE(run("Sum = {} function Sum.of(a, b) return a + b, 'done' end"));
    EXPECT_EQ(value("(function() local r = CommonUtils.CallMethod('Sum', 'of', {2, 3}) "
                    "return r[1] .. r[2] end)()"),
              "5done");

    engine::Object& root = engine::Object::create("UI Root");
    engine::Object& panel = engine::Object::create("Panel", &root);
    engine::Object& button = engine::Object::create("Button", &panel);
    ASSERT_TRUE(
        run("function onObject(o) CommonUtils.SetLayer(5, o, true) "
            "CommonUtils.SetEngineObjectActive(o, false) "
            "return CommonUtils.PrintPath(o) end"));
    auto r = LuaManager::instance().CallFunction("onObject", {script::ObjectRef(&panel)});
    ASSERT_TRUE(r && !r->empty());
    EXPECT_EQ(text(r->front()), "Panel");
    EXPECT_EQ(button.layer(), 5);
    EXPECT_FALSE(panel.activeSelf());
    // An absent object: the helpers do nothing.
    EXPECT_EQ(value("CommonUtils.PrintPath(nil)"), "");
}

}  // namespace
}  // namespace scripttest
