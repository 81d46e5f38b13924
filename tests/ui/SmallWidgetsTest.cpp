// The small widgets: the countdown, the side-arranged grid, the fill and step bars, the wheel
// and the fly-by, the barrage, and the self-running marquee, arc, line and title frame.
#include <gtest/gtest.h>

#include <set>

#include "ListsFixture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/Table.h"
#include "toolkit/Tween.h"
#include "ui/LuckyDraw.h"
#include "ui/QVSprFillControl.h"
#include "ui/SmallWidgets.h"
#include "ui/UIBarrage.h"
#include "ui/UICountdown.h"
#include "ui/UIGridEx.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

class SmallWidgetsTest : public ListsFixture {
protected:
    toolkit::Label& label(const std::string& name, const std::string& text = {}) {
        Object& o = Object::create(name, &root);
        auto& l = o.addBehaviour<toolkit::Label>();
        l.setText(text);
        return l;
    }
    ui::UICountdown& countdown(float time) {
        toolkit::Label& l = label("Count", "ended");
        auto& c = l.object().addBehaviour<ui::UICountdown>();
        c.time = time;
        return c;
    }
    // The label's texts as they change over `seconds` of frames.
    Strings watch(const toolkit::Label& l, float seconds) {
        Strings seen{l.text()};
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            frames(1);
            if (l.text() != seen.back()) seen.push_back(l.text());
        }
        return seen;
    }
};

// ---- countdown ---------------------------------------------------------------------------

TEST_F(SmallWidgetsTest, ACountdownShowsEachSecondThenItsOldTextAndTimesOutOnce) {
    ui::UICountdown& c = countdown(5);
    c.setTimeoutHandler(scripts->function("timeUp"));
    c.StartCountdown();
    EXPECT_TRUE(c.Running());
    EXPECT_EQ(watch(*c.targetLabel, 8), (Strings{"5", "4", "3", "2", "1", "0", "ended"}));
    EXPECT_EQ(calls(), (Strings{"timeUp()"}));
    EXPECT_FALSE(c.Running());
}

TEST_F(SmallWidgetsTest, CountdownTimeFormats) {
    struct Case {
        int seconds;
        std::string pattern;
        std::string text;
    };
    for (const Case& k :
         {Case{59, "", "00:59"}, Case{3599, "", "59:59"}, Case{3600, "", "01:00:00"},
          Case{36000, "", "10:00:00"}, Case{90061, "dd:hh:mm:ss", "1:01:01:01"},
          Case{90061, "", "01:01:01"}, Case{86399, "hh时mm分", "23时59分"}}) {
        const std::string got = k.pattern.empty() && k.seconds < 86400
                                    ? ui::UICountdown::ToTimeFormatHHMMSS(k.seconds)
                                    : ui::UICountdown::ToTimeFormat(k.seconds, k.pattern);
        EXPECT_EQ(got, k.text) << k.seconds << " " << k.pattern;
    }
}

TEST_F(SmallWidgetsTest, ACountdownWrapsItsTextAndWaitsItsDelay) {
    ui::UICountdown& c = countdown(4);
    c.delay = 2;
    c.additionsFormat = "[ff0000]target[-] left";
    c.timeLimit = 3;
    c.additionsFormatLimit = "only target";
    c.StartCountdown();
    frames(59);  // just under the delay: the first value stays
    EXPECT_EQ(c.targetLabel->text(), "[ff0000]4[-] left");
    EXPECT_EQ(watch(*c.targetLabel, 2.5f), (Strings{"[ff0000]4[-] left", "only 3", "only 2"}));
}

TEST_F(SmallWidgetsTest, AHiddenCountdownGoesOnWhereItWouldHaveBeen) {
    ui::UICountdown& c = countdown(100);
    c.onEnableCheck = true;
    c.StartCountdown();
    frames(3);
    c.object().setActive(false);
    EXPECT_EQ(c.targetLabel->text(), "ended");
    frames(30);
    static_cast<engine::ManualClock&>(rt.clock()).advance(10.7);  // 10.7 s hidden
    c.object().setActive(true);
    EXPECT_TRUE(c.Running());
    EXPECT_EQ(c.targetLabel->text(), "90");
    // Without the check a hidden countdown starts again only with startAuto.
    ui::UICountdown& plain = countdown(30);
    plain.startAuto = true;
    plain.object().setActive(false);
    plain.object().setActive(true);
    EXPECT_EQ(plain.targetLabel->text(), "30");
}

// ---- grid --------------------------------------------------------------------------------

TEST_F(SmallWidgetsTest, AGridRowRunsToEitherSide) {
    struct Case {
        ui::UIGridEx::CellArrangement side;
        Strings places;
    };
    for (const Case& k : {Case{ui::UIGridEx::CellArrangement::Right,
                               {"0,0", "-100,0", "-200,0", "0,-50", "-100,-50"}},
                          Case{ui::UIGridEx::CellArrangement::Left,
                               {"0,0", "100,0", "200,0", "0,-50", "100,-50"}}}) {
        Object& o = Object::create("Grid", &root);
        for (int i = 0; i < 5; ++i) Object::create("c" + std::to_string(i), &o);
        auto& g = o.addBehaviour<ui::UIGridEx>();
        g.maxPerLine = 3;
        g.cellWidth = 100;
        g.cellHeight = 50;
        g.cellArrangement = k.side;
        frames(1);
        Strings places;
        for (Object* c : o.children())
            places.push_back(fmt::format("{:g},{:g}", c->transform().localPosition().x + 0.0f,
                                         c->transform().localPosition().y + 0.0f));
        EXPECT_EQ(places, k.places);
        EXPECT_FALSE(g.enabled());  // it laid out once and rests
    }
}

TEST_F(SmallWidgetsTest, GridSnapsHidesAndShiftsByItsPivot) {
    Object& o = Object::create("Grid", &root);
    Object& a = Object::create("a", &o);
    Object& b = Object::create("b", &o);
    Object& c = Object::create("c", &o);
    auto& g = o.addBehaviour<ui::UIGridEx>();
    g.setEnabled(false);
    g.cellWidth = 100;
    g.cellHeight = 100;
    g.arrangement = ui::UIGridEx::Arrangement::CellSnap;
    a.transform().setLocalPosition({150, 0, 0});
    b.transform().setLocalPosition({250, 0, 0});
    g.Reposition();
    EXPECT_EQ(a.transform().localPosition().x, 200.0f);
    EXPECT_EQ(b.transform().localPosition().x, 200.0f);  // halves go to the even cell
    g.arrangement = ui::UIGridEx::Arrangement::Horizontal;
    g.hideInactive = true;
    b.setActive(false);
    b.transform().setLocalPosition({777, 0, 0});
    g.Reposition();
    EXPECT_EQ(c.transform().localPosition().x, 100.0f);
    EXPECT_EQ(b.transform().localPosition().x, 777.0f);
    b.setActive(true);
    g.hideInactive = false;
    g.pivot = toolkit::Pivot::Center;
    g.Reposition();
    EXPECT_EQ(a.transform().localPosition().x, -100.0f);
    EXPECT_EQ(c.transform().localPosition().x, 100.0f);
    EXPECT_EQ(g.GetIndex(&c.transform()), 2);
    EXPECT_EQ(g.GetChild(5), nullptr);
}

// A grid kept within its panel moves back inside the clip area, from either side, and one
// already inside stays where it is.
TEST_F(SmallWidgetsTest, AGridKeptWithinItsPanelMovesBackInside) {
    struct Case {
        float x, y;          // where the grid stands in the panel
        float wantX, wantY;  // where it must end: its one 100 x 50 cell inside 400 x 200
    };
    for (const Case& k : {Case{300, 0, 150, 0}, Case{-320, 0, -150, 0}, Case{0, 140, 0, 75},
                          Case{40, -20, 40, -20}}) {
        SCOPED_TRACE(fmt::format("from {},{}", k.x, k.y));
        Object& clip = Object::create("Clip", &root);
        auto& panel = clip.addBehaviour<toolkit::Panel>();
        panel.setClipping(toolkit::Panel::Clipping::SoftClip);
        panel.clipSoftness = {0, 0};
        panel.setBaseClipRegion({0, 0, 400, 200});
        Object& o = Object::create("Grid", &clip);
        o.transform().setLocalPosition({k.x, k.y, 0});
        cell("c0", &o, 100, 50);
        auto& g = o.addBehaviour<ui::UIGridEx>();
        g.keepWithinPanel = true;
        g.Reposition();
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, k.wantX);
        EXPECT_FLOAT_EQ(o.transform().localPosition().y, k.wantY);
        Object::destroy(&clip);
    }
}

// ---- fill and step bars -------------------------------------------------------------------

class FillTest : public SmallWidgetsTest {
protected:
    ui::QVSprFillControl& bar(int total, float start, int target, bool invert = false) {
        Object& o = Object::create("Bar", &root);
        auto& s = o.addBehaviour<toolkit::Sprite>();
        s.setType(toolkit::Sprite::Type::Filled);
        auto& f = o.addBehaviour<ui::QVSprFillControl>();
        f.m_valueLabel = &label("Value");
        f.TotalVal(total);
        f.StartValue(start);
        f.EndValue(target);
        f.SetCaculateInvertFill(invert);
        f.SetFinishFunc(scripts->function("filled"));
        f.StartFill();
        return f;
    }
    static float fill(const ui::QVSprFillControl& f) { return f.m_sprite->fillAmount(); }
    void frameUntilIdle(const ui::QVSprFillControl& f) {
        for (int i = 0; i < 2000 && f.b_startLerp; ++i) frames(1);
        EXPECT_FALSE(f.b_startLerp);
    }
};

TEST_F(FillTest, TheBarEasesToItsTargetAndReportsOnce) {
    ui::QVSprFillControl& f = bar(100, 0, 50);
    frames(1);
    EXPECT_EQ(f.m_valueLabel->text(), "1/100");
    frameUntilIdle(f);
    EXPECT_GT(f.StartValue(), 49.0f);
    EXPECT_FLOAT_EQ(fill(f), f.StartValue() / 100.0f);
    EXPECT_EQ(calls(), (Strings{"filled()"}));
}

TEST_F(FillTest, BeyondTheEndsTheFillSnaps) {
    ui::QVSprFillControl& up = bar(100, 90, 150);
    frameUntilIdle(up);
    EXPECT_EQ(up.EndValue(), 100);
    EXPECT_FLOAT_EQ(fill(up), 1.0f);
    ui::QVSprFillControl& down = bar(100, 30, 0, true);
    frameUntilIdle(down);
    EXPECT_FLOAT_EQ(fill(down), 0.0f);
    EXPECT_EQ(down.m_valueLabel->text(), "0/100");
}

TEST_F(SmallWidgetsTest, StepBarsFillWholeStepsAndPartOfTheNext) {
    Object& o = Object::create("Steps", &root);
    o.addBehaviour<toolkit::Table>().columns = 0;
    Object& on = Object::create("on", &root);
    on.addBehaviour<toolkit::Sprite>().setType(toolkit::Sprite::Type::Filled);
    Object& off = Object::create("off", &root);
    off.addBehaviour<toolkit::Sprite>();
    auto& bar = o.addBehaviour<ui::UIStepProgressBar>();
    bar.stepNumber = 10;
    bar.activeStateGo = &on;
    bar.unActiveStateGo = &off;
    frames(1);
    ASSERT_EQ(o.childCount(), 10u);
    auto lit = [&] {
        std::string out;
        for (Object* s : o.children()) {
            const auto* fill = s->child(0)->getBehaviour<toolkit::Sprite>();
            out += !s->child(0)->activeSelf() ? "." : fill->fillAmount() >= 1.0f ? "#" : "+";
        }
        return out;
    };
    bar.SetValue(0.55f);
    EXPECT_EQ(lit(), "#####.....");
    bar.SetStep(5.5f);
    EXPECT_EQ(lit(), "#####+....");
    EXPECT_FLOAT_EQ(o.child(5)->child(0)->getBehaviour<toolkit::Sprite>()->fillAmount(), 0.5f);
    bar.SetStep(12);
    EXPECT_EQ(lit(), "##########");
    bar.ResetStepNumber(12);
    EXPECT_EQ(o.childCount(), 12u);
    bar.ResetStepNumber(4);
    int shown = 0;
    for (Object* s : o.children()) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
}

// ---- wheel and fly-by ---------------------------------------------------------------------

TEST_F(SmallWidgetsTest, TheWheelStopsOnTheNamedSectorReportingThoseItPasses) {
    Object& o = Object::create("Wheel", &root);
    auto& tween = o.addBehaviour<toolkit::TweenRotation>();
    tween.duration = 3.0f;
    tween.setEnabled(false);
    auto& wheel = o.addBehaviour<ui::LuckyDraw>();
    wheel.count = 8;
    std::vector<int> passed;
    wheel.SetIndexChangeCallBack(scripts->function("sector", [&](const script::ScriptArgs& a) {
        passed.push_back(static_cast<int>(std::get<double>(a[0])));
        return true;
    }));
    wheel.SetFinishCallBack(scripts->function("done"));
    frames(1);
    EXPECT_FLOAT_EQ(wheel.step, 45.0f);
    wheel.StartDraw(5);
    EXPECT_FLOAT_EQ(tween.to.z, 1305.0f);
    engine::LogCapture log;
    wheel.StartDraw(2);  // a spin runs: left alone
    EXPECT_EQ(log.texts().size(), 1u);
    EXPECT_FLOAT_EQ(tween.to.z, 1305.0f);
    frames(100);
    EXPECT_FALSE(wheel.drawing);
    EXPECT_EQ(wheel.outIndex, 0);
    ASSERT_FALSE(passed.empty());
    EXPECT_EQ(passed.back(), 5);
    EXPECT_EQ(calls().back(), "done()");

    Object& seven = Object::create("Seven", &root);
    seven.addBehaviour<toolkit::TweenRotation>().setEnabled(false);
    auto& w7 = seven.addBehaviour<ui::LuckyDraw>();
    w7.count = 7;
    frames(1);
    EXPECT_FLOAT_EQ(w7.step, 51.0f);
}

TEST_F(SmallWidgetsTest, AFlyByEndsTwoGlidesOnAfterItsRest) {
    Object& icon = Object::create("Icon", &root);
    auto& fly = icon.addBehaviour<ui::ItemFlyAction>();
    fly.inTime = 0.5f;
    fly.delayTime = 1.0f;
    fly.distance = 30.0f;
    fly.setFinishCallBack(scripts->function("flown"));
    fly.Play();
    frames(58);  // 1.93 s
    EXPECT_TRUE(calls().empty());
    frames(4);
    EXPECT_EQ(calls(), (Strings{"flown(Icon)"}));
    EXPECT_NEAR(icon.transform().localPosition().x, 60.0f, 1e-3f);
}

// ---- barrage ------------------------------------------------------------------------------

class BarrageTest : public SmallWidgetsTest {
protected:
    BarrageTest() {
        Object& holder = Object::create("Barrage", &root);
        Object& line = Object::create("Line", &holder);
        auto& l = line.addBehaviour<toolkit::Label>();
        l.setOverflowMethod(toolkit::Label::Overflow::ResizeFreely);
        line.addBehaviour<toolkit::TweenPosition>().setEnabled(false);
        auto& cell = line.addBehaviour<ui::UIBarrageCell>();
        cell.fromPoint = 600;
        cell.toPoint = -200;
        barrage = &holder.addBehaviour<ui::UIBarrage>();
        barrage->barrageLabelObj = &line;
        barrage->height = {100, 50, 0};
        barrage->MaxLabelNum = 5;
        frames(1);
    }
    std::vector<ui::UIBarrageCell*> flying() const {
        std::vector<ui::UIBarrageCell*> out;
        for (auto* c : barrage->object().getBehavioursInChildren<ui::UIBarrageCell>())
            if (c->moving) out.push_back(c);
        return out;
    }
    ui::UIBarrage* barrage = nullptr;
};

TEST_F(BarrageTest, EachLineTakesAFreeLane) {
    for (const char* t : {"one", "two", "three", "four"}) barrage->InsertString(t);
    for (int i = 0; i < 4; ++i) barrage->StartLabelBarrageLabel();
    const auto lines = flying();
    ASSERT_EQ(lines.size(), 3u);
    std::set<int> lanes;
    for (auto* c : lines) lanes.insert(c->index);
    EXPECT_EQ(lanes.size(), 3u);
    EXPECT_EQ(barrage->_mStringPool.size(), 1u);
    // No text waiting: launches take nothing from the pool.
    ui::UIBarrage& empty = *barrage;
    empty._mStringPool.clear();
    const std::size_t pooled = empty._mLablePool.size();
    for (int i = 0; i < 10; ++i) empty.StartLabelBarrageLabel();
    EXPECT_EQ(empty._mLablePool.size(), pooled);
}

TEST_F(BarrageTest, ALaneFreesOnceTheTailIsClearAndALineTakesItsTime) {
    barrage->speed = 5;
    barrage->InsertString(std::string(20, 'w'));  // 200 wide at font size 20
    barrage->StartLabelBarrageLabel();
    ui::UIBarrageCell* cell = flying().at(0);
    EXPECT_FLOAT_EQ(cell->length, 200.0f);
    EXPECT_FLOAT_EQ(cell->_mTweenPos->duration, 1000.0f / 50.0f);  // 1,000 units at 50 a second
    const int lane = cell->index;
    auto laneFree = [&] { return barrage->lineList[lane].canSet; };
    // The lane frees once the left end is 300 left of the start (x below 600 - 200 - 100).
    while (cell->transform().localPosition().x >= 300.0f + 1.0f) frames(1);
    EXPECT_FALSE(laneFree());
    frames(2);
    EXPECT_TRUE(laneFree());
    frames(600);
    EXPECT_FALSE(cell->moving);
    EXPECT_FALSE(cell->object().activeSelf());
    EXPECT_EQ(barrage->_mLablePool.size(), 5u);
}

TEST_F(BarrageTest, RebuildingThePoolFreesTheLanes) {
    for (const char* t : {"one", "two", "three"}) barrage->InsertString(t);
    for (int i = 0; i < 3; ++i) barrage->StartLabelBarrageLabel();
    barrage->Excute();
    frames(1);
    for (const auto& l : barrage->lineList) EXPECT_TRUE(l.canSet);
    EXPECT_EQ(barrage->_mLablePool.size(), 5u);
    barrage->InsertString("again");
    barrage->StartLabelBarrageLabel();
    EXPECT_EQ(flying().size(), 1u);
}

// ---- self-running widgets -------------------------------------------------------------------

TEST_F(SmallWidgetsTest, AMarqueeParksOnceItsTextLeftTheBackground) {
    Object& bgObject = Object::create("BG", &root);
    auto& bg = bgObject.addBehaviour<toolkit::Sprite>();
    bg.setDimensions(400, 30);
    Object& strip = Object::create("Strip", &root);
    auto& text = strip.addBehaviour<toolkit::Label>();
    text.setDimensions(300, 30);
    text.setText("news");
    Object& point = Object::create("Point", &root);
    Object& box = Object::create("Box", &root);
    auto& run = strip.addBehaviour<ui::RunWord>();
    run.BG = &bg;
    run.Label = &text;
    run.Point_5 = &point;
    run.LabelBox = &box;
    run.speed = 300;
    frames(49);  // x -490: not yet past -500
    EXPECT_TRUE(strip.activeSelf());
    frames(2);
    EXPECT_FALSE(strip.activeSelf());
    EXPECT_EQ(strip.parent(), &bgObject);
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(point.activeSelf());
}

TEST_F(SmallWidgetsTest, AnArcItemRisesByItsDistanceFromTheCentre) {
    Object& panelObject = Object::create("Panel", &root);
    auto& panel = panelObject.addBehaviour<toolkit::Panel>();
    Object& gridObject = Object::create("Grid", &panelObject);
    gridObject.transform().setLocalPosition({0, -20, 0});
    auto& grid = gridObject.addBehaviour<toolkit::Grid>();
    grid.setEnabled(false);  // only its place counts here
    struct Case {
        float x;
        float y;
    };
    for (const Case& k : {Case{60, 60}, Case{-60, 60}, Case{100, -20}, Case{140, -20}}) {
        Object& item = Object::create("Item", &gridObject);
        item.transform().setLocalPosition({k.x, 0, 0});
        auto& arc = item.addBehaviour<ui::CircleUse>();
        arc.panel = &panel;
        arc.grid = &grid;
        arc.R = 100;
        frames(1);
        EXPECT_FLOAT_EQ(item.transform().localPosition().y, k.y) << k.x;
        Object::destroyImmediate(&item);
    }
}

TEST_F(SmallWidgetsTest, ALineRunsToItsTargetAndTakesItsColour) {
    Object& from = Object::create("From", &root);
    auto& line = from.addBehaviour<ui::UIDrawLine>();
    frames(1);
    auto* renderer = from.getBehaviour<engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FLOAT_EQ(renderer->startWidth, 0.022f);
    const glm::vec3 kept = renderer->positions()[1];
    from.transform().setLocalPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(renderer->positions()[1], kept);
    Object& to = Object::create("To", &root);
    line.lineTarget = &to;
    frames(1);
    EXPECT_EQ(renderer->positions()[1], to.transform().position() + glm::vec3(0, 0, 1));
    EXPECT_EQ(renderer->positions()[0], from.transform().position() + glm::vec3(0, 0, 1));
    line.changeColor({1, 0, 0, 1});
    EXPECT_EQ(renderer->endColor, glm::vec4(1, 0, 0, 1));
}

TEST_F(SmallWidgetsTest, ATitleFrameShowsForAQualityFrame) {
    Object& o = Object::create("Title", &root);
    Object& anim = Object::create("titleAnim", &o);
    anim.addBehaviour<toolkit::SpriteAnimation>();
    auto& title = o.addBehaviour<ui::TitleAnim>();
    title.SetLuaData(scripts->table("t", {{"qualityBg", std::string("box_17_cm")}}));
    EXPECT_TRUE(anim.activeSelf());
    title.SetLuaData(scripts->table("u", {}));
    EXPECT_TRUE(anim.activeSelf());
    title.SetLuaData(nullptr);
    EXPECT_FALSE(anim.activeSelf());
}

}  // namespace
}  // namespace uitest
