#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Label;
class TweenPosition;
}  // namespace toolkit

namespace ui {

class UIBarrage;

// One pooled line of a barrage: flies its label from fromPoint to toPoint on its lane, and
// frees the lane once its tail is 5 font sizes clear of the start.
class UIBarrageCell : public engine::Cloneable<UIBarrageCell> {
public:
    UIBarrageCell() = default;
    UIBarrageCell(const UIBarrageCell& other);

    engine::Ref<toolkit::Label> _mLable;
    engine::Ref<toolkit::TweenPosition> _mTweenPos;
    float fromPoint = 0.0f;
    float toPoint = 0.0f;
    float length = 0.0f;
    std::function<void(int)> finishCallBack;
    int index = 0;
    float distance = 0.0f;
    bool moving = false;

    void StatBarrage(const std::string& text, float speed, int fontSize, float laneY,
                     std::function<void(int)> laneFree);
    void DestoryLabel();
    void onTweenFinished();

protected:
    void onCreated() override;
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    bool finishHooked_ = false;
};

// Short text lines flying across a panel in horizontal lanes: each launch takes a pooled line
// and a random free lane; a lane is free again once the line before has moved clear of the
// start.
class UIBarrage : public engine::Cloneable<UIBarrage> {
public:
    struct Line {
        int index = 0;
        float height = 0.0f;
        bool canSet = true;
    };

    UIBarrage() = default;
    UIBarrage(const UIBarrage& other);

    float speed = 5.0f;
    int scale = 20;
    int MaxLabelNum = 30;
    bool IsDebug = false;
    float BarrageInterval = 0.2f;
    engine::Ref<engine::Object> barrageLabelObj;
    std::vector<int> height;
    std::vector<Line> lineList;
    std::deque<engine::Ref<UIBarrageCell>> _mLablePool;
    std::deque<std::string> _mStringPool;
    float time = 0.0f;
    bool initDone = false;

    void InsertString(const std::string& text) { _mStringPool.push_back(text); }
    void StartLabelBarrageLabel();
    // Destroys the lines and builds a new pool; the lanes are freed with it.
    void Excute();
    void OnMoveFinish(UIBarrageCell* cell);

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void makePool();
    void queueTestLines();
};

}  // namespace ui
