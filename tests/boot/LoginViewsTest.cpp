// The login phase's own views: the floating notices, the announcements, the user agreement
// and the login view's rules, on the sample templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "StartupFixture.h"
#include "boot/CS_NoticeView.h"
#include "boot/GameNoticeView.h"
#include "boot/LoginController.h"
#include "boot/LoginView.h"
#include "boot/UserProtocolView.h"
#include "engine/CredentialStore.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "toolkit/Button.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/TextureWidget.h"
#include "toolkit/Toggle.h"
#include "ui/UIEventListenerEx.h"

namespace {

using boottest::StartupFixture;

class LoginViewsTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        start();
        ASSERT_TRUE(reach("Login"));
    }
    static void click(engine::Object& o) { ui::UIEventListenerEx::GetEx(o).handleClick(); }
    static std::string labelAt(engine::Object& at, const std::string& path) {
        engine::Object* o = at.findChild(path);
        auto* l = o ? o->getBehaviour<toolkit::Label>() : nullptr;
        return l ? l->text() : std::string("<none>");
    }
};

TEST_F(LoginViewsTest, NoticesStackNewestLowestAndThePoolKeepsFive) {
    CS_NoticeViewController& notices = CS_NoticeViewController::Instance();
    for (const char* text : {"a", "b", "c"}) notices.ShowNoticeMsg(text);
    notices.ShowNoticeMsg("");  // nothing
    ASSERT_EQ(notices._curMsgGoList.size(), 3u);
    std::vector<float> heights;
    std::vector<std::string> texts;
    for (const auto& go : notices._curMsgGoList) {
        heights.push_back(go->transform().localPosition().y);
        texts.push_back(go->getBehaviour<NoticeMsgItem>()->_ContentLab->text());
    }
    EXPECT_EQ(heights, (std::vector<float>{135.0f, 90.0f, 45.0f}));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));

    for (const char* text : {"d", "e", "f"}) notices.ShowNoticeMsg(text);
    EXPECT_EQ(notices._curMsgGoList.size(), 6u);
    ASSERT_TRUE(runUntil([&] { return notices._curMsgGoList.empty(); }, 200));
    frame();
    EXPECT_EQ(notices._MsgGoPoolList.size(), CS_NoticeViewController::MAX_MSG_COUNT);
    engine::Object* parent = engine::Object::find("CS_NoticeView")->findChild("MsgGo");
    EXPECT_EQ(parent->children().size(),
              1u + CS_NoticeViewController::MAX_MSG_COUNT);  // + template

    // A text after the others faded is laid out on its own, from the pool.
    notices.ShowNoticeMsg("g");
    ASSERT_EQ(notices._curMsgGoList.size(), 1u);
    EXPECT_EQ(notices._curMsgGoList[0]->transform().localPosition().y, 45.0f);
    EXPECT_EQ(notices._MsgGoPoolList.size(), CS_NoticeViewController::MAX_MSG_COUNT - 1);
}

TEST_F(LoginViewsTest, AnnouncementsAreSortedDecodedAndShownOnlyInTheLoginStates) {
    // "%ED%95%9C%EA%B8%80+1": a Korean word, a plus sign and 1.
    const std::vector<nlohmann::json> list = {
        {{"noticeTitle", "%EC%85%8B"}, {"content", "three"}, {"noticeOrder", "3"}},
        {{"noticeTitle", "%ED%95%9C%EA%B8%80+1"},
         {"content", "%EB%B3%B8%EB%AC%B8"},
         {"noticeOrder", "1"}},
        {{"noticeTitle", "two"}, {"content", "two"}, {"noticeOrder", "2"}}};
    GameNoticeView::OpenView(list);
    engine::Object* view = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return (view = engine::Object::find("GameNoticeView")) != nullptr; }));
    engine::Object* table = view->findChild("old/btnSv/Table");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> titles;
    for (engine::Object* b : table->children()) titles.push_back(labelAt(*b, "nor/label"));
    EXPECT_EQ(titles, (std::vector<std::string>{"한글+1", "two", "셋"}));
    EXPECT_EQ(labelAt(*view, "old/info/title"), "한글+1");
    EXPECT_EQ(labelAt(*view, "old/info/ScrollView/Label"), "본문");
    EXPECT_EQ(labelAt(*table->children()[0], "sel/label"), "한글+1");
    click(*table->children()[2]);
    EXPECT_EQ(labelAt(*view, "old/info/ScrollView/Label"), "three");
    click(*view->findChild("old/bg/return"));
    EXPECT_TRUE(runUntil([] { return engine::Object::find("GameNoticeView") == nullptr; }, 5));

    // An empty list closes at once; outside the login states nothing opens.
    GameNoticeView::OpenView({});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(engine::Object::find("GameNoticeView"), nullptr);
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Patch);
    GameNoticeView::OpenView(list);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(engine::Object::find("GameNoticeView"), nullptr);
}

TEST_F(LoginViewsTest, NoticesWithoutAnOrderFollowTheOthersAndOrdersCompareAsIntegers) {
    std::vector<nlohmann::json> list = {
        {{"noticeOrder", "10"}, {"id", 0}}, {{"id", 1}},
        {{"noticeOrder", "9"}, {"id", 2}},  {{"noticeOrder", "x"}, {"id", 3}},
        {{"noticeOrder", "2"}, {"id", 4}},  {{"id", 5}},
        {{"noticeOrder", 1}, {"id", 6}}};
    GameNoticeView::sortByOrder(list);
    std::vector<int> ids;
    for (const auto& n : list) ids.push_back(n["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{6, 4, 2, 0, 1, 3, 5}));

    // Many unordered notices among ordered ones: the sort must stay within the list (the
    // sanitizer build catches a read past it) and keep the unordered ones in their order.
    std::vector<nlohmann::json> many;
    for (int i = 0; i < 200; ++i) {
        nlohmann::json n = {{"id", i}};
        if (i % 3 == 0) n["noticeOrder"] = std::to_string(1000 - i);
        many.push_back(n);
    }
    GameNoticeView::sortByOrder(many);
    long long lastOrder = -1;
    int lastUnordered = -1;
    bool inUnordered = false;
    for (const auto& n : many) {
        if (n.contains("noticeOrder")) {
            EXPECT_FALSE(inUnordered) << n.dump();
            const long long order = std::stoll(n["noticeOrder"].get<std::string>());
            EXPECT_GT(order, lastOrder);
            lastOrder = order;
        } else {
            inUnordered = true;
            EXPECT_GT(n["id"].get<int>(), lastUnordered);
            lastUnordered = n["id"].get<int>();
        }
    }
    EXPECT_EQ(GameNoticeView::percentDecode("%4"), "%4");
    EXPECT_EQ(GameNoticeView::percentDecode("a%2Bb%zz"), "a+b%zz");
}

TEST_F(LoginViewsTest, TheAgreementNeedsTheFirstTwoBoxes) {
    int finished = 0;
    UserProtocolView::OpenView([&] { ++finished; });
    UserProtocolView* view = nullptr;
    ASSERT_TRUE(runUntil([&] {
        engine::Object* o = engine::Object::find("UserProtocolView");
        view = o ? o->getBehaviour<UserProtocolView>() : nullptr;
        return view != nullptr;
    }));
    frame();
    auto* button = view->btn->getBehaviour<toolkit::Button>();
    auto tick = [&](toolkit::Toggle* t, bool on) {
        t->set(on);
        return button->isEnabled();
    };
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(tick(view->toggle1.get(), true));
    EXPECT_FALSE(tick(view->toggle3.get(), true));
    click(*view->btn);  // disabled: nothing
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(tick(view->toggle2.get(), true));
    EXPECT_FALSE(tick(view->toggle1.get(), false));
    EXPECT_TRUE(tick(view->toggle1.get(), true));
    click(*view->btn);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(runUntil([] { return engine::Object::find("UserProtocolView") == nullptr; }, 5));
}

class LoginViewTest : public LoginViewsTest {
protected:
    void SetUp() override {
        LoginViewsTest::SetUp();
        LoginView::clock() = [this] { return now; };
        ASSERT_TRUE(runUntil([&] {
            engine::Object* o = engine::Object::find("LoginView");
            view = o ? o->getBehaviour<LoginView>() : nullptr;
            return view != nullptr && view->m_inputUserName;
        }));
        frame();
    }
    void login(const std::string& name, const std::string& password) {
        if (stateName() != "Login") {
            LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
            ASSERT_TRUE(runUntil([&] {
                engine::Object* o = engine::Object::find("LoginView");
                view = o ? o->getBehaviour<LoginView>() : nullptr;
                return view != nullptr && view->m_inputUserName;
            }));
            frame();
        }
        view->m_inputUserName->setValue(name);
        view->m_inputPassword->setValue(password);
        click(*view->m_loginBtn);
    }
    std::vector<std::string> checkPoints() const {
        std::vector<std::string> out;
        for (const auto& c : standIn->callsOf("SubmitCheckPoint"))
            out.push_back(std::get<std::string>(c.args.at(0)));
        return out;
    }
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year(2026) / 3 / 10) + std::chrono::hours(12);
    LoginView* view = nullptr;
};

TEST_F(LoginViewTest, TheNameLosesItsSpacesAndThePasswordStaysAsTyped) {
    EXPECT_EQ(labelAt(view->object(), "new/userName/Label"), "계정입력");
    EXPECT_EQ(labelAt(view->object(), "new/password/Label"), "비밀번호입력");
    EXPECT_EQ(labelAt(view->object(), "new/AnchorButtom/Label"),
              "장시간 게임 이용시 꼭 휴식을 취해주세요.");
    EXPECT_FALSE(view->object().findChild("new/NoticeBtn")->activeSelf());
    login(" pl ay er ", " p w ");
    EXPECT_EQ(stateName(), "ChooseServer");
    EXPECT_EQ(engine::Preferences::current().getString("LoginName"), "player");
    EXPECT_EQ(LoginController::statics().userName, "player");
    EXPECT_EQ(engine::CredentialStore::current().get("LoginPassword"), " p w ");
    EXPECT_FALSE(engine::Preferences::current().hasKey("LoginPassword"));
    // The inputs come back filled on the next visit.
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
    ASSERT_TRUE(runUntil([&] {
        engine::Object* o = engine::Object::find("LoginView");
        view = o ? o->getBehaviour<LoginView>() : nullptr;
        return view != nullptr && view->m_inputUserName;
    }));
    frame();
    EXPECT_EQ(view->m_inputUserName->value(), "player");
    EXPECT_EQ(view->m_inputPassword->value(), " p w ");
}

TEST_F(LoginViewTest, AKoreanNameIsRefused) {
    login("플레이어", "pw");
    EXPECT_EQ(stateName(), "Login");
    EXPECT_FALSE(engine::Preferences::current().hasKey("LoginName"));
    EXPECT_TRUE(checkPoints().size() == 1u);  // "install" only
}

TEST_F(LoginViewTest, RetentionIsReportedOnTheSecondAndTheFourthDay) {
    standIn->clearCalls();
    const std::vector<std::vector<std::string>> expected = {{"login"},
                                                            {"login", "secondary_retention"},
                                                            {"login"},
                                                            {"login", "3days_retention"},
                                                            {"login"}};
    const auto first = now;
    for (std::size_t day = 0; day < expected.size(); ++day) {
        SCOPED_TRACE(day);
        now = first + std::chrono::days(day);
        standIn->clearCalls();
        login("player", "pw");
        EXPECT_EQ(checkPoints(), expected[day]);
    }
    EXPECT_EQ(engine::Preferences::current().getString("FirstLoginDate"), "3/10/2026");
    EXPECT_EQ(engine::Preferences::current().getString("SecondaryLoginDate"), "3/11/2026");
    EXPECT_EQ(engine::Preferences::current().getString("3DayLoginDate"), "3/13/2026");
}

}  // namespace

namespace {

class SdkLoginViewTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        standIn->config()["Is_showSdkLogin"] = "true";
        start();
        ASSERT_TRUE(reach("Login"));
        ASSERT_TRUE(runUntil([&] {
            engine::Object* o = engine::Object::find("LoginView");
            view = o ? o->getBehaviour<LoginView>() : nullptr;
            return view != nullptr && view->started();
        }));
    }
    LoginView* view = nullptr;
};

TEST_F(SdkLoginViewTest, TheClickLeavesTheAccountToTheSdkAndItsSuccessLogsIn) {
    // The fields are hidden; the SDK was initialised by the view.
    EXPECT_FALSE(view->namePart->activeSelf());
    EXPECT_FALSE(view->passwordPart->activeSelf());
    EXPECT_FALSE(standIn->callsOf("requestInit").empty());
    standIn->clearCalls();
    ui::UIEventListenerEx::GetEx(*view->m_loginBtn).handleClick();
    EXPECT_EQ(standIn->callsOf("requestLogin").size(), 1u);
    EXPECT_EQ(stateName(), "Login");
    ASSERT_TRUE(runUntil([&] { return stateName() == "ChooseServer"; }, 30));
}

// The login scene's picture follows the configuration value "LoadLoginTexture": exactly
// "true" shows the application's picture over its backing, anything else switches it off.
namespace fs = std::filesystem;

struct PictureCase {
    const char* value;  // nullptr: the value is not configured
    bool shown;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << (c.value ? c.value : "(not configured)");
}

class LoginPictureTest : public StartupFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    static engine::Object* sceneRoot(const std::string& name) {
        for (engine::Object* root : engine::Scenes::rootsOf("ZP_login"))
            if (root->name() == name) return root;
        return nullptr;
    }
};

TEST_P(LoginPictureTest, ThePictureShowsOnlyWhenConfigured) {
    // A 640x360 picture where the application keeps it.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    2,    0x80, 0, 0, 1, 0x68};
    fs::create_directories(appRoot() / "Images");
    std::ofstream(appRoot() / "Images" / "main.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (GetParam().value)
        standIn->config()["LoadLoginTexture"] = GetParam().value;
    else
        standIn->config().erase("LoadLoginTexture");
    start();
    ASSERT_TRUE(reach("Login"));
    engine::Object* picture = nullptr;
    ASSERT_TRUE(runUntil([&] { return (picture = sceneRoot("LoginTexture")) != nullptr; }));
    EXPECT_EQ(picture->activeSelf(), GetParam().shown);
    engine::Object* texture = picture->findChild("texture");
    engine::Object* back = picture->findChild("back");
    ASSERT_TRUE(texture && back);
    EXPECT_EQ(texture->activeSelf(), GetParam().shown);
    EXPECT_EQ(back->activeSelf(), GetParam().shown);
    auto* widget = texture->getBehaviour<toolkit::TextureWidget>();
    ASSERT_NE(widget, nullptr);
    for (int i = 0; i < 3; ++i) frame();
    if (GetParam().shown) {
        ASSERT_TRUE(widget->mainTexture());
        EXPECT_EQ(widget->mainTexture()->width(), 640u);
        EXPECT_EQ(widget->mainTexture()->height(), 360u);
    } else {
        EXPECT_FALSE(widget->mainTexture());
    }
}

INSTANTIATE_TEST_SUITE_P(Values, LoginPictureTest,
                         ::testing::Values(PictureCase{"true", true}, PictureCase{"false", false},
                                           PictureCase{"True", false},
                                           PictureCase{nullptr, false}));

}  // namespace
