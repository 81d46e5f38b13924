// The game's widgets as view templates carry them: every declared field of the framework's
// kinds reads back as it was written, and the sample reward view opens with each widget built
// from its template.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ComponentRegistry.h"
#include "engine/TemplateData.h"
#include "support/KindRoundTrip.h"
#include "toolkit/Canvas.h"
#include "toolkit/Grid.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "ui/FaceUse.h"
#include "ui/ItemCell.h"
#include "ui/LuckyDraw.h"
#include "ui/QVGuideComponent.h"
#include "ui/QVGuideManager.h"
#include "ui/QVLinkTextLabel.h"
#include "ui/QVNavNodeControl.h"
#include "ui/QVSprFillControl.h"
#include "ui/SmallWidgets.h"
#include "ui/UIBarrage.h"
#include "ui/UICountdown.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIGridEx.h"
#include "ui/UILabelEx.h"
#include "ui/UIRTModelMaker.h"
#include "ui/UIRichText.h"

namespace uitest {
namespace {

using engine::Object;

class WidgetKindsTest : public UiFixture {
protected:
    // Opens the sample reward view and answers its root.
    Object* openRewardView() {
        setRows({{.id = 8, .name = "RewardView", .path = "external_res/ui/prefab/RewardView"}});
        manager->OpenView("RewardView", {});
        settle();
        ui::BaseView* view = manager->GetBaseViewByViewName("RewardView");
        return view != nullptr ? view->rootObject.get() : nullptr;
    }
    template <class T>
    static T* at(Object& root, const char* path) {
        Object* o = root.findChild(path);
        return o != nullptr ? o->getBehaviour<T>() : nullptr;
    }
};

TEST_F(WidgetKindsTest, EveryDeclaredFieldOfTheFrameworksKindsComesBackAsItWasRead) {
    testsupport::checkDeclaredKindsRoundTrip(engine::ComponentRegistry::shared(),
                                             [](const std::string&) { return true; });
}

TEST_F(WidgetKindsTest, TheRewardViewOpensWithEveryWidgetBuiltFromItsTemplate) {
    Object* root = openRewardView();
    ASSERT_NE(root, nullptr);
    // A type no kind knows would stay data: the view has none.
    EXPECT_TRUE(root->getBehavioursInChildren<engine::TemplateData>(true).empty());

    // The cell found its parts, whose components the template built after its own.
    auto* cell = at<ui::ItemCellEx>(*root, "Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isShowTips);
    ASSERT_TRUE(cell->Num);
    EXPECT_NE(dynamic_cast<ui::UILabelEx*>(cell->Num.get()), nullptr);
    EXPECT_TRUE(cell->Icon && cell->BD && cell->Dark && cell->star);

    auto* rich = at<ui::UIRichText>(*root, "Rich");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->constrainWidth, 300);
    EXPECT_TRUE(rich->bgSprite);
    ASSERT_NE(rich->m_SprTemplateAtlas, nullptr);
    EXPECT_NE(rich->m_SprTemplateAtlas->sprite("_smile#2"), nullptr);
    auto* face = at<ui::FaceUse>(*root, "RichParts/FaceTpl");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->us.get(), at<toolkit::Sprite>(*root, "RichParts/FaceTpl"));
    EXPECT_NE(at<ui::QVLinkTextLabel>(*root, "Link"), nullptr);

    // The badge and the navigation node are found by their ids.
    auto* badge = at<ui::QVGuideComponent>(*root, "Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(ui::QVGuideManager::getGuideComponent("reward_badge"), badge);
    EXPECT_EQ(ui::QVGuideManager::getNavNodeControl("reward_nav"),
              at<ui::QVNavNodeControl>(*root, "NavBtn"));

    // The grid laid its cells out to the left, two to a row.
    auto* grid = at<ui::UIGridEx>(*root, "Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellArrangement, ui::UIGridEx::CellArrangement::Right);
    EXPECT_EQ(root->findChild("Grid/b")->transform().localPosition().x, -60.0f);
    EXPECT_EQ(root->findChild("Grid/c")->transform().localPosition().y, -60.0f);

    auto* count = at<ui::UICountdown>(*root, "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->time, 3.0f);
    EXPECT_EQ(count->formatText, "{0}초");
    EXPECT_EQ(count->originalText, "끝");

    auto* barrage = at<ui::UIBarrage>(*root, "Barrage");
    ASSERT_NE(barrage, nullptr);
    EXPECT_EQ(barrage->height, (std::vector<int>{40, 0, -40}));
    EXPECT_EQ(barrage->lineList.size(), 3u);
    auto* line = at<ui::UIBarrageCell>(*root, "Barrage/LineTpl");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->_mLable && line->_mTweenPos);
    EXPECT_EQ(line->fromPoint, 300.0f);

    auto* fill = at<ui::QVSprFillControl>(*root, "Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->m_valueLabel.get(), at<toolkit::Label>(*root, "Fill/Value"));
    EXPECT_EQ(fill->m_sprite.get(), at<toolkit::Sprite>(*root, "Fill"));
    auto* steps = at<ui::UIStepProgressBar>(*root, "Steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(root->findChild("Steps")->children().size(), 5u);

    auto* wheel = at<ui::LuckyDraw>(*root, "Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->count, 8);
    EXPECT_EQ(wheel->tween.get(), at<toolkit::TweenRotation>(*root, "Wheel"));
    EXPECT_EQ(wheel->step, 45.0f);
    auto* fly = at<ui::ItemFlyAction>(*root, "Fly");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->target.get(), root->findChild("Fly"));
    EXPECT_EQ(fly->inActionType, engine::Ease::OutQuad);
    EXPECT_EQ(fly->distance, 100.0f);

    auto* marquee = at<ui::RunWord>(*root, "Marquee/Strip");
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->BG.get(), at<toolkit::Sprite>(*root, "Marquee/BG"));
    EXPECT_EQ(marquee->LabelBox.get(), root->findChild("Marquee/Box"));
    auto* arc = at<ui::CircleUse>(*root, "ArcGrid/ArcItem");
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->grid.get(), at<toolkit::Grid>(*root, "ArcGrid"));
    EXPECT_EQ(arc->panel.get(), root->getBehaviour<toolkit::Panel>());
    EXPECT_EQ(arc->R, 100.0f);
    auto* drawn = at<ui::UIDrawLine>(*root, "Line");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->lineTarget.get(), root->findChild("Badge"));
    auto* title = at<ui::TitleAnim>(*root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->m_titleAnim);
    Object* model = root->findChild("Model");
    ASSERT_NE(model, nullptr);
    auto* maker = model->getBehaviour<ui::UIRTModelMaker>();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->width, 375);
    EXPECT_TRUE(maker->rawImage);
}

// A navigation node or a badge made on an active object is enabled before its fields are
// read: it still registers under the id the template gives, and leaves no entry for the
// empty one.
TEST_F(WidgetKindsTest, NodesBuiltOnActiveObjectsRegisterUnderTheirTemplateIds) {
    engine::TemplateNode node("Node", true, 0,
                              {{"QVNavNodeControl", {{"nodeId", "shop_open"}}},
                               {"QVGuideComponent", {{"nodeId", "shop_badge"}}}});
    Object& o = engine::instantiateTemplate(node);
    EXPECT_EQ(ui::QVGuideManager::getNavNodeControl("shop_open"),
              o.getBehaviour<ui::QVNavNodeControl>());
    EXPECT_EQ(ui::QVGuideManager::navNodeControlDict().count(""), 0u);
    EXPECT_EQ(ui::QVGuideManager::getGuideComponent("shop_badge"),
              o.getBehaviour<ui::QVGuideComponent>());
}

}  // namespace
}  // namespace uitest
