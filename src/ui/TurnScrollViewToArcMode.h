#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace toolkit {
class CenterOnClick;
class ScrollView;
}  // namespace toolkit

namespace ui {

// Centres a list on the cell as if it had been clicked (the scripts' call on the toolkit's
// centre-on-click), with a debug line first.
void LuaUseOnClick(toolkit::CenterOnClick& centreOnClick);

// Bends a straight list onto an arc: each cell's visuals (its child "Point") move off the
// line by how far the cell lies from the arc's reference point along the list, and shrink
// away from it; the grid's own layout stays straight. A positive radius bends towards −x on
// a vertical list (−y on a horizontal one), a negative one the other way. The scripts hear
// the centred cell (object, number from 1) and every move.
//
// Set-up runs at creation (when no scroll view is assigned yet), so the settings that it
// reads are given to the constructor.
class TurnScrollViewToArcMode : public engine::Cloneable<TurnScrollViewToArcMode> {
public:
    enum class ScaleMode { Shade = 0, OnlyCenter = 1 };

    struct Settings {
        engine::Ref<engine::Object> grid;  // the child "Grid" when none
        float radius = 200.0f;
        glm::vec2 offset{0.0f};
        ScaleMode scaleMode = ScaleMode::Shade;
        float minScale = 0.5f;
        bool autoGoToFirstOne = true;
    };

    TurnScrollViewToArcMode() : TurnScrollViewToArcMode(Settings{}) {}
    explicit TurnScrollViewToArcMode(const Settings& settings);
    TurnScrollViewToArcMode(const TurnScrollViewToArcMode& other);

    engine::Ref<toolkit::ScrollView> scrollView;
    engine::Ref<toolkit::ScrollView> sv;  // not used
    engine::Ref<engine::Object> grid;
    float radius = 200.0f;
    glm::vec2 offset{0.0f};
    ScaleMode scaleMode = ScaleMode::Shade;
    float minScale = 0.5f;
    bool autoGoToFirstOne = true;
    glm::vec3 oldPos{0.0f};
    glm::vec3 point{0.0f};
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    std::vector<engine::Ref<engine::Object>> cells;
    script::LuaFunctionRef OnCenterCallBack;
    script::LuaFunctionRef OnMovingCallBack;

    // Re-reads the cells (naming them "1", "2", ... in order) and lays them out.
    void FindCells();
    // Centres cell i (from 1); outside 1..cells is a caller error (std::out_of_range).
    void GoToCellByIndex(int32_t index);
    void SetCenterCallBack(script::LuaFunctionRef function) {
        OnCenterCallBack = std::move(function);
    }
    void SetMovingCallBack(script::LuaFunctionRef function) {
        OnMovingCallBack = std::move(function);
    }

    // Places and scales one cell's "Point" (a cell without one is left alone).
    void layoutCell(engine::Object& cell) const;
    void scaleCell(engine::Object& cell) const;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onLateUpdate() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void setUp();
    void updateCells() const;
    bool vertical() const;
    bool horizontal() const;
    // The cell's place in the list's parent: its own, its grid's and the list's positions.
    glm::vec3 placeOf(const engine::Object& cell) const;
};

}  // namespace ui
