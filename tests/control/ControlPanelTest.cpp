#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroControlFixture.h"
#include "combat/SkillVo.h"
#include "control/ControlPanel.h"
#include "data/tpl/CTplSkill.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Package.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/CameraCtrl.h"
#include "scene/SceneObject.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/ButtonEx.h"

namespace {

using control::ControlPanel;
using herotest::HeroControlTest;

// The panel as it records the scene taps its trackers make.
class RecordingPanel : public ControlPanel {
public:
    std::vector<glm::vec3> taps;
    bool recordTaps = false;
    void clickScene(const glm::vec3& point) override {
        if (recordTaps)
            taps.push_back(point);
        else
            ControlPanel::clickScene(point);
    }
};

class BattlePanel : public HeroControlTest {
protected:
    static constexpr const char* kSkills = "anchor_br/offset/skill/skiiBtnPanel/";

    BattlePanel() {
        engine::Input::reset();
        // A camera south of the field looking north and down: screen right is world +x.
        engine::Object& cam = engine::Object::create("Main Camera");
        cam.setTag("MainCamera");
        cam.addBehaviour<engine::Camera>();
        cam.transform().setPosition({15, 20, -5});
        cam.transform().lookAt({15, 0, 15});
    }
    ~BattlePanel() override { engine::Input::reset(); }

    engine::Object& node(engine::Object& root, const std::string& path) {
        engine::Object* at = &root;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            const std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            engine::Object* child = at->findChild(name);
            at = child ? child : &engine::Object::create(name, at);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return *at;
    }
    template <class W>
    W& widget(engine::Object& root, const std::string& path, int size = 0) {
        W& w = node(root, path).getOrAddBehaviour<W>();
        if (size) w.setDimensions(size, size);
        return w;
    }
    void skillButton(engine::Object& root, const std::string& name) {
        const std::string base = std::string(kSkills) + name;
        widget<toolkit::Sprite>(root, base, 80);
        widget<toolkit::Sprite>(root, base + "/cd");
        widget<toolkit::Label>(root, base + "/cd/value");
        widget<toolkit::Sprite>(root, base + "/cd_bg");
        widget<toolkit::Label>(root, base + "/level_lock/Label");
        node(root, base + "/effect");
    }
    // The battle panel's objects, the panel on them, started by one frame, driving the hero.
    RecordingPanel& makePanel(bool touch, int items = 3) {
        engine::Object& root = engine::Object::create("BattlePanel");
        // The interface root's scale: one pixel is 2 / 720 units.
        root.transform().setLocalScale(glm::vec3(2.0f / 720));
        widget<toolkit::Sprite>(root, "anchor_bl/offset/JoyStick", 100);
        widget<toolkit::Sprite>(root, "anchor_bl/offset/JoyStick/Stick", 40);
        widget<toolkit::Sprite>(root, "anchor_bl/offset/mount", 60);
        widget<toolkit::Sprite>(root, std::string(kSkills) + "Excharge", 60);
        for (int i = 1; i <= items; ++i) skillButton(root, "Button_Item" + std::to_string(i));
        skillButton(root, "Button_Attack");
        widget<toolkit::Label>(root, "main_SetCameraMode/name");
        node(root, "anchor_bl/offset/JoyStick").transform().setPosition({-1.2f, -0.6f, 0});
        ControlPanel::setTouchMode(touch);
        auto& panel = root.addBehaviour<RecordingPanel>();
        frame();
        return panel;
    }
    static glm::vec3 guiOf(float x, float y) { return ControlPanel::screenPtToGUIPt({x, y, 0}); }
};

TEST_F(BattlePanel, ScreenPointsMapToInterfaceUnits) {
    const struct {
        glm::vec3 screen, gui;
    } cases[] = {
        {{640, 360, 0}, {0, 0, 0}},
        {{1280, 720, 0}, {640.0f / 360, 1, 0}},
        {{0, 0, 0}, {-640.0f / 360, -1, 0}},
        {{640, 540, 0}, {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec3 g = ControlPanel::screenPtToGUIPt(c.screen);
        EXPECT_NEAR(glm::distance(g, c.gui), 0, 1e-5f) << movementtest::fmtVec(c.screen);
        EXPECT_NEAR(glm::distance(ControlPanel::GUIPtToScreenPt(g), c.screen), 0, 1e-3f);
    }
}

// The knob stays centred inside 8 pixels of the press, follows up to 60 pixels beyond, and
// the hero walks along the stick once the dead zone is left; release stops him.
TEST_F(BattlePanel, TheStickHasADeadZoneAndALimitedTravel) {
    actor::Actor& h = mainHero({5, 0, 5});
    RecordingPanel& panel = makePanel(true);
    panel.followMove = false;
    control::ActorCtrl& c = ctrl(h);
    const glm::vec3 press{200, 200, 0};

    panel.setStickEnter(press);
    const glm::vec3 base = panel.joyStick()->transform().position();
    EXPECT_NEAR(glm::distance(base, guiOf(200, 200)), 0, 1e-5f) << "the base comes to the finger";
    panel.moveStick(press + glm::vec3(6, 0, 0), false);
    EXPECT_NEAR(glm::distance(panel.stick()->transform().position(), base), 0, 1e-5f);
    EXPECT_EQ(c.moveState(), 0) << "inside the dead zone";
    EXPECT_TRUE(panel.onIdleState());

    panel.moveStick(press + glm::vec3(20, 0, 0), false);
    EXPECT_EQ(c.moveState(), control::ActorCtrl::MOVE_STATE_MOVE_DIR);
    EXPECT_NEAR(c.accDir().x, 1, 1e-3f) << movementtest::fmtVec(c.accDir());
    EXPECT_FALSE(panel.onIdleState());

    panel.moveStick(press + glm::vec3(0, 200, 0), false);
    const float travel = glm::distance(panel.stick()->transform().position(), base);
    EXPECT_NEAR(travel, 60.0f / 720 * 2, 1e-4f) << "never beyond 60 pixels";
    EXPECT_NEAR(c.accDir().z, 1, 1e-3f) << "up the screen is north";

    panel.moveStick(press, true);
    EXPECT_EQ(c.moveState(), 0);
    EXPECT_TRUE(panel.onIdleState());
    EXPECT_NEAR(glm::distance(panel.joyStick()->transform().localPosition(), panel.originPos()), 0,
                1e-5f);
}

// A slide released before 0.2 s of held frames (moved or still) is a tap where it went
// down; a press released at once is always a tap; a longer hold is a drag.
TEST_F(BattlePanel, TapsAndDragsAreToldApartByHeldTime) {
    mainHero({5, 0, 5});
    RecordingPanel& panel = makePanel(true);
    panel.recordTaps = true;
    const glm::vec2 at{900, 500};
    struct Case {
        const char* what;
        int heldFrames;
        bool moving, tap;
    };
    const Case cases[] = {
        {"released at once", 0, false, true},
        {"a short slide", 3, true, true},
        {"a drag of 0.3 s", 9, true, false},
        {"held still for 0.3 s", 9, false, false},
    };
    for (const Case& k : cases) {
        panel.taps.clear();
        engine::Input::touchDown(1, at);
        frame();
        for (int i = 0; i < k.heldFrames; ++i) {
            if (k.moving) engine::Input::touchMove(1, at + glm::vec2(i + 1, 0));
            frame();
        }
        engine::Input::touchUp(1);
        frame();
        ASSERT_EQ(panel.taps.size(), k.tap ? 1u : 0u) << k.what;
        if (k.tap) {
            EXPECT_EQ(glm::vec2(panel.taps[0]), at) << k.what;
        }
    }
}

TEST_F(BattlePanel, TapsOnTheGroundWalkButNotInTheSkillCorner) {
    actor::Actor& h = mainHero({5, 0, 5});
    RecordingPanel& panel = makePanel(true);
    const foundation::Rect box = panel.sceneLimitBox();
    panel.clickScene({box.x + 10, box.y + 10, 0});
    EXPECT_EQ(ctrl(h).currentAction(), nullptr);
    EXPECT_TRUE(ctrl(h).bufferedActions().empty());
    EXPECT_TRUE(eventsLike("ResetHeroManual").empty());

    panel.clickScene({640, 400, 0});
    EXPECT_EQ(eventsLike("ResetHeroManual").size(), 1u);
    EXPECT_TRUE(ctrl(h).currentAction() != nullptr || !ctrl(h).bufferedActions().empty())
        << "a walk order";
}

TEST_F(BattlePanel, IdleScreensAreToldEveryFifteenSeconds) {
    mainHero({5, 0, 5});
    makePanel(true);
    for (int i = 0; i < 14 * 30; ++i) frame();
    EXPECT_TRUE(eventsLike("OnTouchIdle").empty());
    engine::Input::touchDown(1, {900, 500});
    frame();
    engine::Input::touchUp(1);
    for (int i = 0; i < 14 * 30; ++i) frame();
    EXPECT_TRUE(eventsLike("OnTouchIdle").empty()) << "a touch starts the count again";
    for (int i = 0; i < 2 * 30; ++i) frame();
    EXPECT_EQ(eventsLike("OnTouchIdle").size(), 1u);
    for (int i = 0; i < 15 * 30; ++i) frame();
    EXPECT_EQ(eventsLike("OnTouchIdle").size(), 2u);
}

TEST_F(BattlePanel, MountAndCameraButtons) {
    mainHero({5, 0, 5});
    RecordingPanel& panel = makePanel(true);
    panel.OnClickMountBtn();
    panel.OnClickMountBtn();
    EXPECT_EQ(eventsLike("OnMount2").size(), 1u) << "a second click within 0.8 s";
    for (int i = 0; i < 25; ++i) frame();
    panel.OnClickMountBtn();
    EXPECT_EQ(eventsLike("OnMount2").size(), 2u);

    engine::Preferences& prefs = engine::Preferences::current();
    const toolkit::Label* label =
        panel.object().findChild("main_SetCameraMode/name")->getBehaviour<toolkit::Label>();
    const struct {
        int before, after;
        const char* text;
    } cases[] = {{3, 2, "3D"}, {2, 3, "2.5D"}, {1, 1, "2.5D"}, {5, 5, "2.5D"}};
    for (const auto& k : cases) {
        prefs.setInt(ControlPanel::CAMERA_MODE_KEY, k.before);
        panel.OnClickCameraBtn();
        EXPECT_EQ(prefs.getInt(ControlPanel::CAMERA_MODE_KEY, 0), k.after) << k.before;
        EXPECT_EQ(label->text(), k.text) << k.before;
    }
}

// Two slides spread apart bring the camera closer; a one-finger drag held past 0.2 s turns it.
TEST_F(BattlePanel, PinchZoomsAndDragTurnsTheCamera) {
    mainHero({5, 0, 5});
    makePanel(true);
    fx::CameraCtrl* camera = fx::CameraCtrl::inst();
    ASSERT_NE(camera, nullptr);
    fx::CameraCtrl::CamMinDis(1);
    fx::CameraCtrl::CamMaxDis(50);
    camera->distance = 10;
    engine::Input::touchDown(1, {800, 400});
    engine::Input::touchDown(2, {1000, 400});
    frame();
    engine::Input::touchMove(1, {750, 400});
    engine::Input::touchMove(2, {1050, 400});
    frame();  // the pinch starts
    engine::Input::touchMove(1, {700, 400});
    engine::Input::touchMove(2, {1100, 400});
    frame();
    EXPECT_NEAR(camera->distance, 10 - 100 * 0.01f, 1e-3f) << "100 pixels more apart";
    engine::Input::touchUp(1);
    engine::Input::touchUp(2);
    frame();

    const float hor = camera->horAngle, ver = camera->angle;
    engine::Input::touchDown(1, {800, 400});
    frame();
    for (int i = 1; i <= 8; ++i) {
        engine::Input::touchMove(1, {800.0f + 5 * i, 400.0f + 2 * i});
        frame();
    }
    EXPECT_GT(camera->horAngle, hor) << "dragging right turns the camera";
    EXPECT_LT(camera->angle, ver) << "dragging up lowers it";
}

TEST_F(BattlePanel, SkillButtonsShowCoolDownsAndCast) {
    auto row = std::make_shared<data::TplSkill>();
    row->id = 601;
    row->config_id = 601;
    row->slot_num = 2;
    row->icon = "icon_601";
    row->mp = 30;
    row->cd = 5000;
    data::CTplSkill::mDictData[601] = row;
    actor::Actor& h = mainHero({5, 0, 5});
    h.skillMgr->addSkill(row, true);
    RecordingPanel& panel = makePanel(true);
    ASSERT_EQ(panel.itemButtons().size(), 3u);
    control::ItemButton& button = *panel.itemButtons()[0];
    combat::SkillVo* skill = button.skill();
    ASSERT_NE(skill, nullptr) << "the skill in list slot 1 is on the first item button";
    EXPECT_EQ(button.object()->getBehaviour<toolkit::Sprite>()->spriteName(), "icon_601");
    EXPECT_EQ(panel.itemButtons()[1]->skill(), nullptr) << "an empty slot";

    panel.initSkills(&h);
    panel.initSkills(&h);
    EXPECT_EQ(skill->CD_REFRESH.size(), 1u) << "one subscription however often it is filled";

    const toolkit::Label* value =
        button.object()->findChild("cd/value")->getBehaviour<toolkit::Label>();
    skill->setCDTime(2.4f);
    EXPECT_TRUE(button.inCD());
    frame();
    EXPECT_EQ(value->text(), "2");
    skill->coolDown = 2.35f;
    frame();
    EXPECT_EQ(value->text(), "2") << "a change of 0.1 or less keeps the label";
    skill->coolDown = 0.5f;
    frame();
    EXPECT_EQ(value->text(), "0.5");
    skill->setCDTime(0);
    EXPECT_FALSE(button.inCD());

    // Too little mana: the notice, and the cast is still asked for.
    h.actorVo->mp = 10;
    frame();
    EXPECT_TRUE(button.outOfMana());
    button.onClick(button.object(), false);
    EXPECT_EQ(eventsLike("notice"), std::vector<std::string>{"notice 法力值不足"});
    EXPECT_TRUE(ctrl(h).currentAction() != nullptr || !ctrl(h).bufferedActions().empty());

    // A list of five ids changes nothing.
    panel.setSkillList({601, 601, 601, 601, 601});
    EXPECT_EQ(panel.itemButtons()[1]->skill(), nullptr);
    data::CTplSkill::mDictData.erase(601);
}

// A list shorter than the buttons fills the buttons it names and leaves the others alone.
TEST_F(BattlePanel, ASkillListShorterThanTheButtonsLeavesTheRestAsTheyAre) {
    auto row = std::make_shared<data::TplSkill>();
    row->id = row->config_id = 602;
    row->slot_num = 2;
    data::CTplSkill::mDictData[602] = row;
    actor::Actor& h = mainHero({5, 0, 5});
    h.skillMgr->addSkill(row, true);
    RecordingPanel& panel = makePanel(true, 7);
    combat::SkillVo* skill = dynamic_cast<combat::SkillVo*>(h.skillMgr->getSkillBySkillId(602));
    ASSERT_NE(skill, nullptr);
    for (int i : {4, 5, 6}) panel.itemButtons()[i]->initSkill(skill, true, false);
    panel.setSkillList({602, 602, 602, 602, 602, 0});
    EXPECT_EQ(panel.itemButtons()[0]->skill(), skill) << "named";
    EXPECT_EQ(panel.itemButtons()[4]->skill(), nullptr) << "named by an id the hero lacks";
    for (int i : {5, 6})
        EXPECT_EQ(panel.itemButtons()[i]->skill(), skill) << "button " << i << " not named";
    data::CTplSkill::mDictData.erase(602);
}

// A learned skill's button takes touches; one not learned yet is tinted dark and refuses them
// until it is learned.
TEST_F(BattlePanel, OnlyLearnedSkillButtonsTakeTouches) {
    std::vector<std::shared_ptr<data::TplSkill>> rows;
    for (int32_t id : {701, 702}) {
        auto row = std::make_shared<data::TplSkill>();
        row->id = row->config_id = id;
        row->slot_num = id == 701 ? 2 : 3;
        data::CTplSkill::mDictData[id] = row;
        rows.push_back(row);
    }
    actor::Actor& h = mainHero({5, 0, 5});
    h.skillMgr->addSkill(rows[0], true);
    combat::ISkillVo* later = h.skillMgr->addSkill(rows[1], false);
    ASSERT_NE(later, nullptr);
    RecordingPanel& panel = makePanel(true);
    for (int i = 0; i < 2; ++i) {
        engine::Object& o = *panel.itemButtons()[i]->object();
        o.addBehaviour<engine::BoxCollider>();
        o.addBehaviour<ui::ButtonEx>();
    }
    frame();
    panel.initSkills(&h);
    const auto state = [&](int i) {
        engine::Object& o = *panel.itemButtons()[i]->object();
        return std::pair{o.getBehaviour<engine::BoxCollider>()->enabled(),
                         o.getBehaviour<ui::ButtonEx>()->CanUse};
    };
    ASSERT_EQ(panel.itemButtons()[1]->skill(), later);
    EXPECT_EQ(state(0), std::pair(true, true)) << "learned";
    EXPECT_EQ(state(1), std::pair(false, false)) << "not learned yet";
    EXPECT_EQ(panel.itemButtons()[1]->object()->getBehaviour<toolkit::Sprite>()->color(),
              glm::vec4(0, 0, 0, 1));

    later->enabled(true);
    panel.initSkills(&h);
    EXPECT_EQ(state(1), std::pair(true, true)) << "learned since";
    for (int32_t id : {701, 702}) data::CTplSkill::mDictData.erase(id);
}

}  // namespace

namespace {

// A scene object that counts the taps it is given.
class TappedItem : public scene::SceneObject {
public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

// A tap on a scene object is the object's own: no walk order, no "ResetHeroManual".
TEST_F(BattlePanel, TapsOnASceneObjectAreHandedToIt) {
    actor::Actor& h = mainHero({5, 0, 5});
    RecordingPanel& panel = makePanel(true);
    engine::Object& item = engine::Object::create("item");
    item.setLayer(foundation::LayerTypeDefine::get().SCENE_OBJECT);
    item.transform().setPosition({15, 0.5f, 15});
    item.addBehaviour<engine::BoxCollider>().size = glm::vec3(40, 1, 40);
    auto& tapped = item.addBehaviour<TappedItem>();

    panel.clickScene({640, 400, 0});
    EXPECT_EQ(tapped.clicks, 1);
    EXPECT_TRUE(eventsLike("ResetHeroManual").empty());
    EXPECT_EQ(ctrl(h).currentAction(), nullptr);
    EXPECT_TRUE(ctrl(h).bufferedActions().empty());
}

}  // namespace

namespace {

// The battle panel the game ships: the template of the built interface packages, its panel
// made by the template's "ControlPanel" component. It finds every part by its path, fills
// its skill buttons from the hero and drives the hero with its stick.
TEST_F(BattlePanel, TheShippedPanelComesFromItsTemplate) {
    const std::string packages = std::string(GC_BINARY_DIR) + "/content/packages/";
    std::vector<std::shared_ptr<engine::Package>> open;
    for (const char* name : {"external_res!ui!atlas!common", "external_res!ui!prefab"}) {
        auto request = engine::Package::openFromFileAsync(packages + name);
        ASSERT_TRUE(request && request->package()) << name;
        open.push_back(request->package());
    }
    auto tpl = std::dynamic_pointer_cast<const engine::ObjectTemplate>(
        open[1]->loadAsset("BattlePanel", engine::AssetType::Template));
    ASSERT_NE(tpl, nullptr);
    toolkit::registerComponentKinds();

    auto row = std::make_shared<data::TplSkill>();
    row->id = row->config_id = 601;
    row->slot_num = 2;
    row->icon = "icon_601";
    data::CTplSkill::mDictData[601] = row;
    actor::Actor& h = mainHero({5, 0, 5});
    h.skillMgr->addSkill(row, true);
    ControlPanel::setTouchMode(true);
    engine::Object& root = engine::instantiateTemplate(tpl->root());
    root.transform().setLocalScale(glm::vec3(2.0f / 720));
    EXPECT_FALSE(log.contains("template object")) << "every field of the template reads";
    frame();

    ControlPanel* panel = root.getBehaviour<ControlPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ControlPanel::instance(), panel);
    EXPECT_TRUE(panel->followMove);
    EXPECT_NEAR(panel->joyStickRadius, 200.0f / 720, 1e-5f);
    ASSERT_NE(panel->stick(), nullptr);
    ASSERT_NE(panel->attackButton(), nullptr);
    ASSERT_EQ(panel->itemButtons().size(), 4u);
    EXPECT_NE(panel->itemButtons()[0]->skill(), nullptr);
    EXPECT_EQ(panel->itemButtons()[0]->object()->getBehaviour<toolkit::Sprite>()->spriteName(),
              "icon_601");

    const glm::vec3 press{200, 200, 0};
    panel->setStickEnter(press);
    panel->moveStick(press + glm::vec3(30, 0, 0), false);
    EXPECT_EQ(ctrl(h).moveState(), control::ActorCtrl::MOVE_STATE_MOVE_DIR);
    panel->moveStick(press, true);
    EXPECT_EQ(ctrl(h).moveState(), 0);

    engine::Preferences::current().setInt(ControlPanel::CAMERA_MODE_KEY, 3);
    panel->OnClickCameraBtn();
    EXPECT_EQ(root.findChild("main_SetCameraMode/name")->getBehaviour<toolkit::Label>()->text(),
              "3D");
    data::CTplSkill::mDictData.erase(601);
}

}  // namespace
