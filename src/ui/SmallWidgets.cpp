#include "ui/SmallWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "ui/ScriptTableFields.h"

namespace ui {

// ---- marquee ----------------------------------------------------------------------------

RunWord::RunWord(const RunWord& other)
    : engine::Cloneable<RunWord>(other),
      Point_5(other.Point_5),
      BG(other.BG),
      Label(other.Label),
      LabelBox(other.LabelBox),
      speed(other.speed) {}

void RunWord::remapClone(const engine::CloneMap& map) {
    Point_5 = map.map(Point_5);
    BG = map.map(BG);
    Label = map.map(Label);
    LabelBox = map.map(LabelBox);
}

void RunWord::onUpdate() {
    engine::Transform& t = transform();
    t.setLocalPosition(t.localPosition() -
                       glm::vec3(speed * world().time().deltaTime(), 0.0f, 0.0f));
    const toolkit::Sprite* bg = BG.get();
    toolkit::Label* label = Label.get();
    const float half = bg != nullptr ? static_cast<float>(bg->width() / 2) : 0.0f;
    const float width = label != nullptr ? static_cast<float>(label->width()) : 0.0f;
    if (t.localPosition().x + half + width >= 0.0f) return;
    if (bg != nullptr) object().setParent(&const_cast<toolkit::Sprite*>(bg)->object(), false);
    if (label != nullptr) label->setText({});
    if (engine::Object* box = LabelBox.get(); box != nullptr && box->childCount() == 0)
        if (engine::Object* point = Point_5.get()) point->setActive(false);
    object().setActive(false);
}

// ---- arc --------------------------------------------------------------------------------

CircleUse::CircleUse(const CircleUse& other)
    : engine::Cloneable<CircleUse>(other),
      panel(other.panel),
      grid(other.grid),
      pointGO(other.pointGO),
      MyX(other.MyX),
      R(other.R) {}

void CircleUse::remapClone(const engine::CloneMap& map) {
    panel = map.map(panel);
    grid = map.map(grid);
    pointGO = map.map(pointGO);
}

void CircleUse::onUpdate() {
    const toolkit::Panel* p = panel.get();
    const toolkit::Grid* g = grid.get();
    if (p == nullptr || g == nullptr) return;
    engine::Transform& t = transform();
    const float u = std::fabs(t.localPosition().x + p->transform().localPosition().x - MyX);
    const float y = std::sqrt(std::max(R * R - u * u, 0.0f)) + g->transform().localPosition().y;
    if (t.localPosition().y != y) t.setLocalPosition({t.localPosition().x, y, 0.0f});
}

// ---- line -------------------------------------------------------------------------------

UIDrawLine::UIDrawLine(const UIDrawLine& other)
    : engine::Cloneable<UIDrawLine>(other), lineTarget(other.lineTarget) {}

void UIDrawLine::remapClone(const engine::CloneMap& map) {
    lineTarget = map.map(lineTarget);
}

void UIDrawLine::onCreated() {
    auto* line = object().getBehaviour<engine::LineRenderer>();
    if (line == nullptr) line = &object().addBehaviour<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.022f;
    if (line->positionCount() < 2) line->setPositionCount(2);
    _lineRender = line;
}

void UIDrawLine::onUpdate() {
    engine::LineRenderer* line = _lineRender.get();
    if (line == nullptr) return;
    line->setPosition(0, transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
    if (engine::Object* target = lineTarget.get())
        line->setPosition(1, target->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
}

void UIDrawLine::changeColor(const glm::vec4& color) {
    engine::LineRenderer* line = _lineRender.get();
    if (line == nullptr) return;
    line->startColor = line->endColor = color;
}

// ---- title frame ------------------------------------------------------------------------

void TitleAnim::onCreated() {
    findAnim();
}

void TitleAnim::findAnim() {
    m_TitleAnimGo = object().findChild("titleAnim");
    if (engine::Object* go = m_TitleAnimGo.get())
        m_titleAnim = go->getBehaviour<toolkit::SpriteAnimation>();
}

void TitleAnim::SetLuaData(const script::LuaTableRef& table) {
    DataLuaTable = table;
    if (!table) {
        if (toolkit::SpriteAnimation* anim = m_titleAnim.get()) anim->object().setActive(false);
        return;
    }
    if (const auto bg = tableText(table, "qualityBg")) SetColorBg(*bg);
}

void TitleAnim::SetColorBg(const std::optional<std::string>& name) {
    if (toolkit::SpriteAnimation* anim = m_titleAnim.get())
        anim->object().setActive(name.has_value());
}

}  // namespace ui
