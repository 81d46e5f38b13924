#include "ui/UIBarrage.h"

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/Label.h"
#include "toolkit/Tween.h"

namespace ui {

// ---- one line ---------------------------------------------------------------------------

UIBarrageCell::UIBarrageCell(const UIBarrageCell& other)
    : engine::Cloneable<UIBarrageCell>(other),
      _mLable(other._mLable),
      _mTweenPos(other._mTweenPos),
      fromPoint(other.fromPoint),
      toPoint(other.toPoint) {}

void UIBarrageCell::remapClone(const engine::CloneMap& map) {
    _mLable = map.map(_mLable);
    _mTweenPos = map.map(_mTweenPos);
}

void UIBarrageCell::onCreated() {
    if (!_mLable) _mLable = object().getBehaviour<toolkit::Label>();
    if (!_mTweenPos) _mTweenPos = object().getBehaviour<toolkit::TweenPosition>();
}

void UIBarrageCell::StatBarrage(const std::string& text, float speed, int fontSize, float laneY,
                                std::function<void(int)> laneFree) {
    toolkit::Label* label = _mLable.get();
    toolkit::TweenPosition* tween = _mTweenPos.get();
    if (label == nullptr || tween == nullptr) return;
    label->setText(text);
    label->setFontSize(fontSize);
    distance = 5.0f * static_cast<float>(fontSize);
    object().setActive(true);
    length = static_cast<float>(label->width());
    tween->from = glm::vec3(fromPoint, laneY, 0.0f);
    tween->to = glm::vec3(toPoint - length, laneY, 0.0f);
    const float travel = glm::length(tween->to - tween->from);
    tween->duration = speed > 0.0f ? travel / (speed * 10.0f) : 0.0f;
    if (!finishHooked_) {
        toolkit::EventDelegate::add(tween->onFinished,
                                    toolkit::EventDelegate(this, &UIBarrageCell::onTweenFinished));
        finishHooked_ = true;
    }
    tween->resetToBeginning();
    tween->playForward();
    moving = true;
    finishCallBack = std::move(laneFree);
}

void UIBarrageCell::onUpdate() {
    if (!moving || !finishCallBack) return;
    if (transform().localPosition().x < fromPoint - length - distance) {
        auto free = std::move(finishCallBack);
        finishCallBack = nullptr;
        free(index);
    }
}

void UIBarrageCell::onTweenFinished() {
    object().setActive(false);
    for (engine::Object* o = object().parent(); o != nullptr; o = o->parent()) {
        if (auto* barrage = o->getBehaviour<UIBarrage>()) {
            barrage->OnMoveFinish(this);
            break;
        }
    }
    if (toolkit::TweenPosition* tween = _mTweenPos.get()) {
        tween->setEnabled(false);
        tween->resetToBeginning();
    }
    moving = false;
}

void UIBarrageCell::DestoryLabel() {
    finishCallBack = nullptr;
    engine::Object::destroy(&object());
}

// ---- the barrage ------------------------------------------------------------------------

UIBarrage::UIBarrage(const UIBarrage& other)
    : engine::Cloneable<UIBarrage>(other),
      speed(other.speed),
      scale(other.scale),
      MaxLabelNum(other.MaxLabelNum),
      IsDebug(other.IsDebug),
      BarrageInterval(other.BarrageInterval),
      barrageLabelObj(other.barrageLabelObj),
      height(other.height) {}

void UIBarrage::remapClone(const engine::CloneMap& map) {
    barrageLabelObj = map.map(barrageLabelObj);
}

void UIBarrage::onStarted() {
    lineList.clear();
    for (std::size_t i = 0; i < height.size(); ++i)
        lineList.push_back({static_cast<int>(i), static_cast<float>(height[i]), true});
    makePool();
    if (IsDebug && _mStringPool.empty()) queueTestLines();
    initDone = true;
}

void UIBarrage::makePool() {
    engine::Object* source = barrageLabelObj.get();
    if (source == nullptr) return;
    source->setActive(false);
    for (int i = 0; i < MaxLabelNum; ++i) {
        engine::Object& copy = engine::Object::instantiate(*source, source->parent());
        copy.setActive(false);
        if (auto* cell = copy.getBehaviour<UIBarrageCell>()) _mLablePool.emplace_back(cell);
    }
}

void UIBarrage::queueTestLines() {
    for (const char* line : {"test line 1", "test line 22", "test line 333", "test line 4444",
                             "test line 55555", "test line 666666"})
        _mStringPool.emplace_back(line);
}

void UIBarrage::StartLabelBarrageLabel() {
    while (!_mLablePool.empty() && !_mLablePool.front()) _mLablePool.pop_front();
    if (_mLablePool.empty()) return;
    std::vector<Line*> free;
    for (Line& l : lineList)
        if (l.canSet) free.push_back(&l);
    if (free.empty()) return;
    if (_mStringPool.empty()) return;
    const std::string text = std::move(_mStringPool.front());
    _mStringPool.pop_front();
    if (IsDebug && _mStringPool.empty()) queueTestLines();
    UIBarrageCell* cell = _mLablePool.front().get();
    _mLablePool.pop_front();
    Line& lane = *free[static_cast<std::size_t>(
        engine::Random::shared().range(0, static_cast<int>(free.size())))];
    lane.canSet = false;
    cell->index = lane.index;
    engine::Ref<UIBarrage> self(this);
    cell->StatBarrage(text, speed, scale, lane.height, [self](int index) {
        if (UIBarrage* b = self.get())
            for (Line& l : b->lineList)
                if (l.index == index) l.canSet = true;
    });
}

void UIBarrage::OnMoveFinish(UIBarrageCell* cell) {
    if (cell != nullptr) _mLablePool.emplace_back(cell);
}

void UIBarrage::onUpdate() {
    if (!IsDebug) return;
    time += world().time().deltaTime();
    if (time > BarrageInterval) {
        StartLabelBarrageLabel();
        time = 0.0f;
    }
}

void UIBarrage::Excute() {
    for (UIBarrageCell* cell : object().getBehavioursInChildren<UIBarrageCell>(true))
        if (cell->object().parent() != nullptr && &cell->object() != barrageLabelObj.get())
            cell->DestoryLabel();
    _mLablePool.clear();
    _mStringPool.clear();
    // The lines that were flying are gone: their lanes are free again.
    for (Line& l : lineList) l.canSet = true;
    makePool();
    if (IsDebug) queueTestLines();
}

void UIBarrage::onDestroyed() {
    _mLablePool.clear();
    _mStringPool.clear();
}

}  // namespace ui
