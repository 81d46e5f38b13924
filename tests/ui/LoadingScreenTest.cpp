// The loading panel's bar, texts and background, and the special overlay's slideshow.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "boot/VersionManager.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"
#include "ui/LoadingAlphaAnim.h"
#include "ui/SpecialLoadingPanel.h"
#include "ui/UILoadingPanel.h"

namespace uitest {
namespace {

// A JPEG header of the given size: what the picture loader reads of a file.
std::vector<std::uint8_t> jpeg(int width, int height) {
    // Height comes before width, each as two bytes with the high one first: a width of 101 is
    // stored as 0, 101. A size above 65535 would lose its upper bits.
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0x00,
            0x0B,
            0x08,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            0x01,
            0x01,
            0x11,
            0x00};
}

// Drives the loading panel one frame at a time through the base fixture. Pictures are written as
// files holding just a header, so a test can tell which one was loaded by the width of the
// resulting texture.
class LoadingScreenTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        setRows({{.id = 1, .name = "A"}});
    }
    // A loading picture beside the platform folder of the application's streaming data.
    void picture(const std::string& id, int width) {
        engine::Files::createDirectories((appRoot() / "Loading").string());
        // The id goes straight into the name: "7" gives loading7.jpg and an empty id gives
        // loading.jpg. The height is 16 for each picture, so the width is what identifies it.
        engine::Files::writeAllAtomic((appRoot() / ("Loading/loading" + id + ".jpg")).string(),
                                      jpeg(width, 16));
    }
    // Looks the instance up on each call and dereferences it unchecked, so the panel must exist. A
    // test that sets configuration values does so before its first call here.
    ui::UILoadingPanel& panel() { return *ui::UILoadingPanel::instance(); }
    int barWidth() { return panel().sprite_progress->width(); }
};

// Each frame covers a tenth of the gap still left. Towards 0.5 the value goes 0.05, 0.095, 0.1355,
// and the widths 53, 101, 144 keep those proportions in whole pixels.
TEST_F(LoadingScreenTest, TheBarGlidesATenthOfTheWayEachFrame) {
    ui::UILoadingPanel& p = panel();
    p.Show();
    // The state is 2 and AutoSettingGL is off while the panel is shown; the checks after Hide()
    // expect both to be turned back.
    EXPECT_EQ(manager->getCurrentState(), 2);
    EXPECT_FALSE(data::GameSetting::Instance().AutoSettingGL);
    p.UpdateProgress(0.5f, "잠시만");
    std::vector<int> widths;
    for (int i = 0; i < 3; ++i) {
        frame();
        widths.push_back(barWidth());
    }
    EXPECT_EQ(widths, (std::vector<int>{53, 101, 144}));
    EXPECT_EQ(p.label_text->text(), "잠시만");
    // The tip effect rides on the bar's end.
    EXPECT_FLOAT_EQ(p.effectGo->transform().localPosition().x,
                    144.0f + p.sprite_progress->transform().localPosition().x);
    // A lower target leaves the bar where it is.
    p.UpdateProgress(0.1f, "");
    frame();
    EXPECT_EQ(barWidth(), 144);
    p.Hide();
    EXPECT_EQ(manager->getCurrentState(), 1);
    EXPECT_TRUE(data::GameSetting::Instance().AutoSettingGL);
}

// While a resource check runs, the bar's target is derived from its counters, scaled by 0.9, but
// the text shows the unscaled share: 10 of 40 gives a target of 0.225 and the text 25%.
TEST_F(LoadingScreenTest, TheResourceCheckFillsAtMostNineTenths) {
    ui::UILoadingPanel& p = panel();
    p.Show();
    VersionManager::processMaxNum() = 40;
    VersionManager::processCnt() = 10;
    VersionManager::isProcessing() = true;
    frame();
    EXPECT_FLOAT_EQ(p.tarVal, 0.25f * 0.9f);
    EXPECT_EQ(p.label_text->text(), "리소스를 검사하는 중(10/40) 25%");
    VersionManager::processCnt() = 39;
    // After 120 frames the gap has shrunk by 0.9 to the power 120, about 0.000003, so the bar has
    // settled on 39/40 * 0.9 = 0.8775 well within the tolerance.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(p.curVal, 39.0f / 40.0f * 0.9f, 1e-3);
    // At 40 of 40 the text changes but the target stays. A move to 0.9 would put the bar 0.0225
    // away from 0.8775, which the tolerance of 0.001 would catch.
    VersionManager::processCnt() = 40;
    frame();
    EXPECT_EQ(p.label_text->text(), "리소스 검사 완료");
    // The completion text does not move the bar back, and the bar never counts as done.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(p.curVal, 0.8775f, 1e-3);
    bool done = false;
    // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps its
    // parameters in its frame, whereas captures live in the lambda object, a temporary that is
    // gone once this statement ends. The references must still outlive the routine.
    manager->startRoutine([](ui::UILoadingPanel& panel, bool& d) -> engine::Routine {
        co_await panel.IsDone();
        d = true;
    }(p, done));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(done);
    VersionManager::isProcessing() = false;
    p.UpdateProgress(1.0f, "");
    EXPECT_TRUE(frameUntil([&] { return done; }));
    // The wait ends close to the target, not exactly on it, because a glide by tenths only
    // approaches 1. From 0.8775 about 18 frames bring the bar to 0.98.
    EXPECT_GE(p.curVal, 0.98f);
}

TEST_F(LoadingScreenTest, TheConfigurationHidesTheBarAndTheText) {
    // Set before the first panel() call, so the checks below see the value applied without any
    // Show() or update.
    platform_->values["HideLoadingProcess"] = "true";
    ui::UILoadingPanel& p = panel();
    EXPECT_FALSE(p.sprite_progress->enabled());
    EXPECT_FALSE(p.processBG->enabled());
    // The bar and its background are disabled as widgets, while the effect and the two marks are
    // switched off as whole objects. The text has its own setting and stays.
    EXPECT_FALSE(p.effectGo->activeSelf() || p.mark1->activeSelf() || p.mark2->activeSelf());
    EXPECT_TRUE(p.label_text->enabled());
    // A later change shows at the next update.
    platform_->values["HideLoadingProcess"] = "false";
    // Both settings change before a single UpdateText(), which has to apply the one for the bar as
    // well as the one for the text.
    platform_->values["HideLoadingText"] = "true";
    p.UpdateText("x");
    EXPECT_TRUE(p.sprite_progress->enabled() && p.mark2->activeSelf());
    EXPECT_FALSE(p.label_text->enabled());
}

TEST_F(LoadingScreenTest, TheVersionLabelNamesBothVersions) {
    // ReSet() is what writes the label here, so the version has to be set before it.
    VersionManager::curVersion() = "37";
    panel().ReSet();
    EXPECT_EQ(panel().label_version->text(), "Game Version: Resources Version:37");
}

TEST_F(LoadingScreenTest, ASceneGetsOneOfItsPicturesAsBackground) {
    picture("7", 64);
    picture("", 32);
    // The scene table is shared by the whole process. It is emptied before the rows go in and
    // again at the end, so no row leaks into or out of this test.
    data::CTplSceneData::mDictData.clear();
    auto row = std::make_shared<data::TplSceneData>();
    row->id = 9;
    row->loading_id = "7";
    data::CTplSceneData::mDictData[9] = row;
    auto empty = std::make_shared<data::TplSceneData>();
    empty->id = 10;
    data::CTplSceneData::mDictData[10] = empty;
    // Runs PreLoad() for one scene to its end, so the background can be checked as soon as this
    // returns.
    auto preload = [&](int scene) {
        bool done = false;
        manager->startRoutine([](ui::UILoadingPanel& p, int id, bool& d) -> engine::Routine {
            co_await p.PreLoad(id);
            d = true;
        }(panel(), scene, done));
        EXPECT_TRUE(frameUntil([&] { return done; }));
    };
    // The two files are 64 and 32 wide; a width of 64 shows that the row's "7" picked
    // loading7.jpg.
    preload(9);
    ASSERT_NE(panel().texture_bg->mainTexture(), nullptr);
    EXPECT_EQ(panel().texture_bg->mainTexture()->width(), 64u);
    // An empty list asks for the picture of the empty id.
    preload(10);
    EXPECT_EQ(panel().texture_bg->mainTexture()->width(), 32u);
    // No row: the background stays.
    preload(11);
    EXPECT_EQ(panel().texture_bg->mainTexture()->width(), 32u);
    data::CTplSceneData::mDictData.clear();
}

class SlideshowTest : public LoadingScreenTest {
protected:
    // Null when the overlay is missing or has no slideshow behaviour. It is fetched anew for each
    // check because showing and hiding the overlay changes whether the behaviour exists.
    ui::LoadingAlphaAnim* anim() {
        ui::SpecialLoadingPanel* special = ui::SpecialLoadingPanel::instance();
        return special ? special->m_transform->getBehaviour<ui::LoadingAlphaAnim>() : nullptr;
    }
};

TEST_F(SlideshowTest, EachPictureFadesInStaysFadesOutAndTheNextOneStarts) {
    // Each picture is 100 plus its id wide, so a width of 101 means that the picture with id 1 is
    // on screen.
    for (const char* id : {"0", "1", "4", "5", "6"}) picture(id, 100 + std::stoi(id));
    ui::SpecialLoadingPanel* special = ui::SpecialLoadingPanel::instance();
    ASSERT_NE(special, nullptr);
    special->show();
    ASSERT_NE(anim(), nullptr);
    EXPECT_FLOAT_EQ(anim()->_duration, 1.5f);
    EXPECT_FLOAT_EQ(anim()->_intervalTime, 1.5f);
    toolkit::TextureWidget& texture = *special->m_texture;
    // Sampled at 0.75 s (half faded in), 1.75 s (fading out), 3.2 s (the second picture).
    std::vector<std::pair<float, std::uint32_t>> seen;
    // One continuous run with three samples. A fade of 1.5 s takes 45 frames, so frame 24 is just
    // past half of the fade-in, 24/45 = 0.53.
    for (int frameIndex = 1; frameIndex <= 96; ++frameIndex) {
        frame();
        if (frameIndex == 24 || frameIndex == 53 || frameIndex == 96)
            seen.emplace_back(texture.alpha(), texture.mainTexture()->width());
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].first, 0.5f, 0.05f);
    EXPECT_EQ(seen[0].second, 100u);
    // The fade-out starts after frame 45, with one frame spent on the change: at frame 53 it is
    // 7/45 done, which leaves an alpha of about 0.84.
    EXPECT_NEAR(seen[1].first, 1.0f - (53 - 45 - 1) / 45.0f, 0.05f);
    EXPECT_EQ(seen[1].second, 100u);
    EXPECT_EQ(seen[2].second, 101u);
    // Two fades take 90 frames, so at frame 96 the second picture is about six frames into its
    // fade-in, near 6/45 = 0.13.
    EXPECT_LT(seen[2].first, 0.2f);
    special->hide();
    // The behaviour is looked for one frame after hide(), when its removal must have taken effect.
    frame();
    EXPECT_EQ(anim(), nullptr);
    EXPECT_FALSE(special->isShow());
}

TEST_F(SlideshowTest, APictureThatFailsToLoadDoesNotStopTheShow) {
    // Only the second picture exists.
    picture("1", 11);
    // The values go in before show(). No file exists for id 0, and with no fade time and 0.5 s per
    // picture, 40 frames leave room to get past it to id 1.
    platform_->values["LoadingPicList"] = "0,1";
    platform_->values["LoadingPicChangeTime"] = "0";
    platform_->values["LoadingPicIntervalTime"] = "0.5";
    ui::SpecialLoadingPanel* special = ui::SpecialLoadingPanel::instance();
    special->show();
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_NE(special->m_texture->mainTexture(), nullptr);
    EXPECT_EQ(special->m_texture->mainTexture()->width(), 11u);
}

TEST_F(SlideshowTest, OnlyTheFadingKindHasASlideshow) {
    for (const char* kind : {"1", "2"}) {
        platform_->values["LoadingPicAnimChangeType"] = kind;
        ui::SpecialLoadingPanel* special = ui::SpecialLoadingPanel::instance();
        // Calling init() again makes the manager take up the kind just configured, since the
        // overlay may already exist from the pass before. Hiding first makes show() start from a
        // hidden overlay.
        special->m_LoadingPicManager->init(special->m_texture.get());
        special->hide();
        special->show();
        EXPECT_EQ(anim(), nullptr) << kind;
        EXPECT_TRUE(special->isShow());
    }
    // A kind that does not parse keeps the one before.
    platform_->values["LoadingPicAnimChangeType"] = "x";
    ui::SpecialLoadingPanel::instance()->m_LoadingPicManager->SetLoadingPIcAnimChangeType(0);
    // The 2 is left from the loop's last pass, so the order of the kinds above matters. The 0
    // handed in is not taken either.
    EXPECT_EQ(ui::SpecialLoadingPanel::instance()->m_LoadingPicManager->m_AnimChangeType, 2);
}

TEST_F(SlideshowTest, AMissingOverlayIsReported) {
    engine::Object::destroyImmediate(uiRoot->findChild("SpecialLoading"));
    // The capture has to exist before instance() is called, as the message is logged during that
    // call.
    engine::LogCapture log;
    EXPECT_EQ(ui::SpecialLoadingPanel::instance(), nullptr);
    EXPECT_TRUE(log.contains("No found loading gameobject path:'UI Root/SpecialLoading'"));
}

TEST_F(LoadingScreenTest, APanelTakenOffTheScreenCountsAsDone) {
    ui::UILoadingPanel& p = panel();
    p.Show();
    // With a target of 0.5 the bar cannot reach the 0.98 at which a wait ends, so the routine can
    // finish only through the deactivation below.
    p.UpdateProgress(0.5f, "");
    bool done = false;
    manager->startRoutine([](ui::UILoadingPanel& panel, bool& d) -> engine::Routine {
        co_await panel.IsDone();
        d = true;
    }(p, done));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(done);
    // What takes the loading object away (a login screen shown over it) ends the wait.
    p.object().setActive(false);
    EXPECT_TRUE(frameUntil([&] { return done; }));
}

}  // namespace
}  // namespace uitest
