#include "ui/LuckyDraw.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/Tween.h"

namespace ui {

LuckyDraw::LuckyDraw(const LuckyDraw& other)
    : engine::Cloneable<LuckyDraw>(other),
      count(other.count),
      rollCount(other.rollCount),
      tween(other.tween) {}

void LuckyDraw::remapClone(const engine::CloneMap& map) {
    tween = map.map(tween);
}

void LuckyDraw::onStarted() {
    step = count != 0 ? static_cast<float>(360 / count) : 0.0f;
    if (!tween) tween = object().getBehaviour<toolkit::TweenRotation>();
    if (toolkit::TweenRotation* t = tween.get())
        toolkit::EventDelegate::add(t->onFinished,
                                    toolkit::EventDelegate(this, &LuckyDraw::onSpinEnd));
}

void LuckyDraw::StartDraw(int index) {
    toolkit::TweenRotation* t = tween.get();
    if (t == nullptr || drawing) {
        engine::ScriptLog::info(
            "LuckyDraw: the wheel's rotation tween was not found or it is spinning");
        return;
    }
    transform().setLocalEulerAngles(glm::vec3(0.0f));
    t->from = glm::vec3(0.0f);
    t->to = glm::vec3(0.0f, 0.0f,
                      static_cast<float>(rollCount * 360) + static_cast<float>(index) * step);
    t->resetToBeginning();
    t->playForward();
    drawing = true;
}

void LuckyDraw::onUpdate() {
    if (!drawing || count <= 1 || step <= 0.0f) return;
    float z = std::fmod(transform().localEulerAngles().z, 360.0f);
    if (z < 0.0f) z += 360.0f;
    const int sector = static_cast<int>(std::ceil(std::floor(z) / step));
    if (sector != 0 && sector != outIndex && IndexChangeCallBack) {
        outIndex = sector;
        script::CSHelper::CallFunction(IndexChangeCallBack, {static_cast<double>(sector)});
    }
}

void LuckyDraw::onSpinEnd() {
    if (FinishCallBack) script::CSHelper::CallFunction(FinishCallBack, {});
    outIndex = 0;
    drawing = false;
}

// ---- fly-by -----------------------------------------------------------------------------

void ItemFlyAction::remapClone(const engine::CloneMap& map) {
    target = map.map(target);
}

void ItemFlyAction::Play() {
    engine::Object* t = target.get();
    if (t == nullptr) return;
    engine::Ref<engine::Object> moving(t);
    engine::Ref<ItemFlyAction> self(this);
    const glm::vec3 offset(distance, 0.0f, 0.0f);
    auto seq = engine::Tweens::sequence();
    auto in = engine::Tweens::moveLocalBy(*t, offset, inTime);
    in->setEase(inActionType);
    auto out = engine::Tweens::moveLocalBy(*t, offset, inTime);
    out->setEase(outActionType);
    seq->insert(0.0f, in);
    seq->appendInterval(delayTime);
    seq->append(out);
    seq->insertCallback(0.0f, [moving] {
        if (engine::Object* o = moving.get())
            if (auto* alpha = o->getBehaviour<toolkit::TweenAlpha>()) alpha->playForward();
    });
    seq->insertCallback(delayTime + inTime, [moving] {
        if (engine::Object* o = moving.get())
            if (auto* alpha = o->getBehaviour<toolkit::TweenAlpha>()) alpha->playReverse();
    });
    seq->insertCallback(delayTime + 2.0f * inTime, [self, moving] {
        ItemFlyAction* me = self.get();
        if (me != nullptr && me->callBack)
            script::CSHelper::CallFunction(me->callBack, {script::ObjectRef(moving.get())});
    });
}

}  // namespace ui
