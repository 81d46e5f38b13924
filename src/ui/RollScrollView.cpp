/*
 * Rolls a vertical list by springing its scroll view. Roll measures the way from the entry centred
 * now to the wanted one, adds the full turns and starts a SpringPanel; its finish comes back
 * through rollEnd, which calls the script function. Cell names carry the entry numbers, and the
 * cell height is read in onStarted, so Roll relies on that having run.
 */
#include "ui/RollScrollView.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/Grid.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "ui/UIWrapContentHelper.h"

namespace ui {

namespace {

// A cell's name as its entry number; 0 when it does not read as one.
int32_t entryOf(const std::string& name) {
    int32_t n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number: "12" gives 12, while "12a" and an empty name give 0, the
    // same as a cell named "0".
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

}  // namespace

void RollScrollView::remapClone(const engine::CloneMap& map) {
    wrapContentHelper = map.map(wrapContentHelper);
    svPanel = map.map(svPanel);
    sv = map.map(sv);
    grid = map.map(grid);
}

void RollScrollView::onCreated() {
    // It sits on the list's own object.
    if (!sv) sv = object().getBehaviour<toolkit::ScrollView>();
    if (!svPanel) svPanel = object().getBehaviour<toolkit::Panel>();
}

void RollScrollView::onStarted() {
    if (const toolkit::Panel* p = svPanel.get()) svHeight = p->height();
    if (const toolkit::Grid* g = grid.get()) gridHeight = g->cellHeight;
}

// A cell's height in the view is the sum of its own, the grid's and the panel's local y: a cell at
// -300 with the grid at 0 and the panel at 300 is in the middle.
int32_t RollScrollView::centredEntry() const {
    const toolkit::Grid* g = grid.get();
    const toolkit::Panel* p = svPanel.get();
    if (g == nullptr) return 0;
    const float gridY = g->transform().localPosition().y;
    const float panelY = p != nullptr ? p->transform().localPosition().y : 0.0f;
    int32_t centred = 0;
    for (const engine::Transform* cell : g->childList())
        if (std::abs(cell->localPosition().y + gridY + panelY) < 10.0f)
            centred = entryOf(cell->object().name());
    return centred;
}

void RollScrollView::Roll(int32_t index) {
    rolling = true;
    toolkit::ScrollView* view = sv.get();
    const toolkit::Grid* g = grid.get();
    if (view == nullptr || g == nullptr) return;
    const float cells = static_cast<float>(g->childList().size());
    // With 5 cells of height 100, going from entry 2 to entry 4 is 200 for the entries plus 1500
    // for three turns, 1700 in all. A lower index makes the first part negative.
    const float rise = gridHeight * static_cast<float>(index - centredEntry()) +
                       cells * gridHeight * static_cast<float>(kTurns);
    engine::Object& target = view->object();
    toolkit::SpringPanel& spring = toolkit::SpringPanel::begin(
        target, target.transform().localPosition() + glm::vec3(0.0f, rise, 0.0f), kRollSpring);
    // The spring may finish after this component is gone, so the callback holds a Ref and checks
    // it.
    const engine::Ref<RollScrollView> self(this);
    spring.onFinished = [self] {
        if (RollScrollView* roll = self.get()) roll->rollEnd();
    };
}

void RollScrollView::rollEnd() {
    if (!rolling) return;
    // Cleared before the call, so the function may start the next Roll; a further finish without a
    // new Roll is ignored.
    rolling = false;
    if (luaCallBack) script::CSHelper::CallFunction(luaCallBack, {});
}

void RollScrollView::ResetSV() {
    if (UIWrapContentHelper* helper = wrapContentHelper.get()) helper->ResetScroll();
}

}  // namespace ui
