#include "ui/TurnScrollViewToArcMode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Delegate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/Grid.h"
#include "toolkit/ScrollView.h"

namespace ui {

void LuaUseOnClick(toolkit::CenterOnClick& centreOnClick) {
    engine::Log::debug("LuaUseOnClick {}", centreOnClick.object().name());
    centreOnClick.centerNow();
}

namespace {

int32_t numberOf(const std::string& name) {
    int32_t n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

}  // namespace

TurnScrollViewToArcMode::TurnScrollViewToArcMode(const Settings& s)
    : grid(s.grid),
      radius(s.radius),
      offset(s.offset),
      scaleMode(s.scaleMode),
      minScale(s.minScale),
      autoGoToFirstOne(s.autoGoToFirstOne) {}

TurnScrollViewToArcMode::TurnScrollViewToArcMode(const TurnScrollViewToArcMode& other)
    : engine::Cloneable<TurnScrollViewToArcMode>(other),
      grid(other.grid),
      radius(other.radius),
      offset(other.offset),
      scaleMode(other.scaleMode),
      minScale(other.minScale),
      autoGoToFirstOne(other.autoGoToFirstOne) {}

void TurnScrollViewToArcMode::remapClone(const engine::CloneMap& map) {
    grid = map.map(grid);
}

bool TurnScrollViewToArcMode::vertical() const {
    const toolkit::ScrollView* s = scrollView.get();
    return s != nullptr && s->movement == toolkit::ScrollView::Movement::Vertical;
}

bool TurnScrollViewToArcMode::horizontal() const {
    const toolkit::ScrollView* s = scrollView.get();
    return s != nullptr && s->movement == toolkit::ScrollView::Movement::Horizontal;
}

void TurnScrollViewToArcMode::onCreated() {
    if (!scrollView) setUp();
}

void TurnScrollViewToArcMode::setUp() {
    toolkit::ScrollView* s = object().getBehaviour<toolkit::ScrollView>();
    scrollView = s;
    if (s != nullptr) {
        s->restrictWithinPanel = false;
        s->disableDragIfFits = false;
    }
    oldPos = transform().localPosition();
    point = vertical() ? glm::vec3(oldPos.x - radius, oldPos.y, 0.0f)
                       : glm::vec3(oldPos.x, oldPos.y - radius, 0.0f);
    if (!grid) grid = object().findChild("Grid");
    engine::Object* g = grid.get();
    if (g == nullptr) return;
    if (const toolkit::Grid* layout = g->getBehaviour<toolkit::Grid>()) {
        cellWidth = layout->cellWidth;
        cellHeight = layout->cellHeight;
    }
    if (toolkit::CenterOnChild* centre = g->getBehaviour<toolkit::CenterOnChild>()) {
        const engine::Ref<TurnScrollViewToArcMode> self(this);
        centre->onCenter.add(
            engine::Delegate<void(engine::Object*)>::fromCallable([self](engine::Object* centred) {
                TurnScrollViewToArcMode* arc = self.get();
                if (arc == nullptr || !arc->OnCenterCallBack || centred == nullptr) return;
                script::CSHelper::CallFunction(arc->OnCenterCallBack,
                                               {engine::Ref<engine::Object>(centred),
                                                static_cast<int64_t>(numberOf(centred->name()))});
            }));
    }
    FindCells();
}

void TurnScrollViewToArcMode::onDestroyed() {
    OnCenterCallBack = nullptr;
    OnMovingCallBack = nullptr;
}

void TurnScrollViewToArcMode::FindCells() {
    cells.clear();
    engine::Object* g = grid.get();
    if (g == nullptr) return;
    int n = 0;
    for (engine::Object* child : g->children()) {
        child->setName(std::to_string(++n));
        cells.emplace_back(child);
    }
    updateCells();
}

void TurnScrollViewToArcMode::updateCells() const {
    for (const auto& c : cells) {
        if (engine::Object* cell = c.get()) {
            layoutCell(*cell);
            scaleCell(*cell);
        }
    }
}

void TurnScrollViewToArcMode::onLateUpdate() {
    const glm::vec3 now = transform().localPosition();
    if (now != oldPos) {
        updateCells();
        if (OnMovingCallBack) script::CSHelper::CallFunction(OnMovingCallBack, {});
    }
    oldPos = now;
}

void TurnScrollViewToArcMode::onEnabled() {
    if (autoGoToFirstOne) GoToCellByIndex(1);
}

void TurnScrollViewToArcMode::GoToCellByIndex(int32_t index) {
    if (cells.empty()) return;
    if (index < 1 || static_cast<std::size_t>(index) > cells.size())
        throw std::out_of_range("GoToCellByIndex: no cell " + std::to_string(index));
    engine::Object* cell = cells[static_cast<std::size_t>(index - 1)].get();
    if (cell == nullptr) return;
    if (toolkit::CenterOnClick* click = cell->getBehaviour<toolkit::CenterOnClick>())
        LuaUseOnClick(*click);
}

glm::vec3 TurnScrollViewToArcMode::placeOf(const engine::Object& cell) const {
    const engine::Object* g = grid.get();
    return cell.transform().localPosition() +
           (g != nullptr ? g->transform().localPosition() : glm::vec3(0.0f)) +
           transform().localPosition();
}

void TurnScrollViewToArcMode::layoutCell(engine::Object& cell) const {
    engine::Object* visuals = cell.findChild("Point");
    if (visuals == nullptr) return;
    const bool v = vertical(), h = horizontal();
    if (!v && !h) return;
    const glm::vec3 p = placeOf(cell);
    const glm::vec3 local = cell.transform().localPosition();
    const float r = radius, ar = std::abs(radius);
    if (v) visuals->transform().setLocalPosition(glm::vec3(0.0f));
    const float d = std::min(std::abs(v ? p.y - point.y : p.x - point.x), ar);
    const float g = std::sqrt(r * r - d * d);
    // The way off the line: towards the reference point's side of it.
    const float shift = r > 0.0f ? g - r : -r - g;
    if (v)
        visuals->transform().setLocalPosition({offset.x + local.x + shift, offset.y, 0.0f});
    else
        visuals->transform().setLocalPosition({offset.x, offset.y + local.y + shift, 0.0f});
}

void TurnScrollViewToArcMode::scaleCell(engine::Object& cell) const {
    engine::Object* visuals = cell.findChild("Point");
    if (visuals == nullptr) return;
    const bool v = vertical(), h = horizontal();
    if (!v && !h) return;
    const glm::vec3 p = placeOf(cell);
    const float a = std::abs(v ? p.y - point.y : p.x - point.x);
    float s = 1.0f;
    if (scaleMode == ScaleMode::Shade) {
        // By the radius's size, so that a negative radius shades the same way.
        const float ar = std::abs(radius);
        const float d = std::min(a, ar);
        s = ar > 0.0f ? std::sqrt(radius * radius - d * d) / ar : 1.0f;
        s = std::min(std::max(s, minScale), 1.0f);
    } else {
        const float b = v ? cellHeight : cellWidth;
        s = a > b || b <= 0.0f ? minScale : std::min(std::max((b - a) / b, minScale), 1.0f);
    }
    const glm::vec3 scale = visuals->transform().localScale();
    visuals->transform().setLocalScale({s, s, scale.z});
}

}  // namespace ui
