#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class CloneMap;
class LineRenderer;
class Object;
}  // namespace engine
namespace toolkit {
class Grid;
class Label;
class Panel;
class Sprite;
class SpriteAnimation;
}  // namespace toolkit

namespace ui {

// A marquee: moves its strip left until the text has left its background, then parks it.
class RunWord : public engine::Cloneable<RunWord> {
public:
    RunWord() = default;
    RunWord(const RunWord& other);

    engine::Ref<engine::Object> Point_5;
    engine::Ref<toolkit::Sprite> BG;
    engine::Ref<toolkit::Label> Label;
    engine::Ref<engine::Object> LabelBox;
    float speed = 200.0f;

protected:
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;
};

// Keeps an item of a horizontally scrolling list on a circular arc around MyX.
class CircleUse : public engine::Cloneable<CircleUse> {
public:
    CircleUse() = default;
    CircleUse(const CircleUse& other);

    engine::Ref<toolkit::Panel> panel;
    engine::Ref<toolkit::Grid> grid;
    engine::Ref<engine::Object> pointGO;
    float MyX = 0.0f;
    float R = 0.0f;

protected:
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;
};

// A thin line from its object to a target object.
class UIDrawLine : public engine::Cloneable<UIDrawLine> {
public:
    UIDrawLine() = default;
    UIDrawLine(const UIDrawLine& other);

    engine::Ref<engine::LineRenderer> _lineRender;
    engine::Ref<engine::Object> lineTarget;

    void changeColor(const glm::vec4& color);

protected:
    void onCreated() override;
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;
};

// An animated title frame fed like an item cell: shown for a quality frame name.
class TitleAnim : public engine::Cloneable<TitleAnim> {
public:
    TitleAnim() = default;
    TitleAnim(const TitleAnim&) {}

    script::LuaTableRef DataLuaTable;
    engine::Ref<engine::Object> m_TitleAnimGo;
    engine::Ref<toolkit::SpriteAnimation> m_titleAnim;

    void SetLuaData(const script::LuaTableRef& table);
    void SetColorBg(const std::optional<std::string>& name);
    // Takes the child "titleAnim" and its sprite animation (when the object is created, and
    // again once a template has built the child's components).
    void findAnim();

protected:
    void onCreated() override;
};

}  // namespace ui
