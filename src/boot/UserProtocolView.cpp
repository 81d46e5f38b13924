/*
 * Shows the agreement page and runs one stored action when the player confirms it. OpenView puts
 * the action in a per-run slot before it starts the creation routine, because the view reads it
 * from there only when the button is clicked. Toggle changes lead to UpdateBtn, which sets the
 * button state that OnConfirm tests again.
 */
#include "boot/UserProtocolView.h"

#include "boot/LoginPhaseView.h"
#include "engine/PerRun.h"
#include "foundation/TimeManager.h"
#include "toolkit/Button.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/Toggle.h"
#include "ui/UIEventListenerEx.h"

std::function<void()>& UserProtocolView::finishCallbackFunc() {
    struct Slot {
        std::function<void()> finish;
    };
    return engine::perRun<Slot>().finish;
}

void UserProtocolView::OpenView(std::function<void()> finish) {
    finishCallbackFunc() = std::move(finish);
    foundation::TimeManager::startRoutine(CreateLoginPhaseView(
        kTemplatePath, kObjectName, LoginPhaseLog::Engine, [](engine::Object& view) {
            view.addBehaviour<UserProtocolView>();
            OrderPanelDepths(view);
        }));
}

void UserProtocolView::onCreated() {
    // Gives null when the path is not found or the object has no Toggle; the code below tests for
    // that.
    auto toggleAt = [&](const char* path) -> toolkit::Toggle* {
        engine::Object* o = object().findChild(path);
        toolkit::Toggle* t = o ? o->getBehaviour<toolkit::Toggle>() : nullptr;
        if (t != nullptr) t->set(false, false);
        return t;
    };
    toggle1 = toggleAt("Grid/cell1/check");
    toggle2 = toggleAt("Grid/cell2/check");
    toggle3 = toggleAt("Grid/cell3/check");
    btn = object().findChild("btn");
    // The third box is cleared like the others but not subscribed, so ticking it does not refresh
    // the button.
    for (toolkit::Toggle* t : {toggle1.get(), toggle2.get()})
        if (t != nullptr)
            toolkit::EventDelegate::add(t->onChange,
                                        toolkit::EventDelegate(this, &UserProtocolView::UpdateBtn));
    if (btn)
        ui::UIEventListenerEx::GetEx(*btn).onClick.add(
            engine::Delegate<void(engine::Object*)>::fromCallable(
                [self = engine::Ref<UserProtocolView>(this)](engine::Object*) {
                    if (self) self->OnConfirm();
                }));
    UpdateBtn();
}

void UserProtocolView::onStarted() {
    UpdateBtn();
}

void UserProtocolView::UpdateBtn() {
    // A missing box counts as unticked: with toggle2 null the result is false whatever toggle1
    // holds.
    const bool ready = toggle1 && toggle2 && toggle1->value() && toggle2->value();
    if (!btn) return;
    if (auto* button = btn->getBehaviour<toolkit::Button>()) button->setEnabledState(ready);
}

void UserProtocolView::OnConfirm() {
    if (btn) {
        auto* button = btn->getBehaviour<toolkit::Button>();
        if (button != nullptr && !button->isEnabled()) return;
    }
    // An empty action tests false, so the view then just closes. The action stays in the slot
    // until the next OpenView replaces it.
    if (const std::function<void()>& finish = finishCallbackFunc()) finish();
    engine::Object::destroy(&object());
}
