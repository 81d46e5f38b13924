#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace toolkit {
class Grid;
class Panel;
class ScrollView;
}  // namespace toolkit

namespace ui {

class UIWrapContentHelper;

// A vertical list that rolls like a slot reel: Roll(i) springs the list (strength 10) three
// full turns of its cells and then on to entry i, and the stop function runs once when the
// spring lands. The entry centred now is the cell (named by its entry number) within 10
// units of the list's middle. It sits on the scroll view's own object.
class RollScrollView : public engine::Cloneable<RollScrollView> {
public:
    RollScrollView() = default;
    RollScrollView(const RollScrollView& other)
        : engine::Cloneable<RollScrollView>(other),
          wrapContentHelper(other.wrapContentHelper),
          svPanel(other.svPanel),
          sv(other.sv),
          grid(other.grid) {}

    static constexpr float kRollSpring = 10.0f;
    static constexpr int kTurns = 3;

    engine::Ref<UIWrapContentHelper> wrapContentHelper;
    engine::Ref<toolkit::Panel> svPanel;
    engine::Ref<toolkit::ScrollView> sv;
    engine::Ref<toolkit::Grid> grid;
    float svHeight = 0.0f;
    float gridHeight = 0.0f;
    bool rolling = false;
    script::LuaFunctionRef luaCallBack;

    void SetFinishCallBack(script::LuaFunctionRef function) { luaCallBack = std::move(function); }
    void Roll(int32_t index);
    void ResetSV();
    // The entry within 10 units of the middle (the last such cell); 0 when none.
    int32_t centredEntry() const;

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override { luaCallBack = nullptr; }
    void remapClone(const engine::CloneMap& map) override;

private:
    void rollEnd();
};

}  // namespace ui
