/*
 * Binds a window frame's parts by fixed paths and routes its clicks to the close action or the UI
 * manager. createInstance checks the frame and init fills the references; the backdrop hook comes
 * later, when setClickOutsideClose first turns the flag on. Both click handlers hold the form
 * weakly, so they do nothing once its owner has let it go.
 */
#include "ui/QVForm.h"

#include "engine/Object.h"
#include "ui/AbstractUIManager.h"
#include "ui/QVNavNodeControl.h"
#include "ui/UIEventListenerEx.h"

namespace ui {

std::shared_ptr<QVForm> QVForm::createInstance(engine::Object* frameRoot) {
    if (frameRoot == nullptr || frameRoot->findChild("Container") == nullptr) return nullptr;
    auto form = std::make_shared<QVForm>();
    form->init(*frameRoot);
    return form;
}

void QVForm::init(engine::Object& frameRoot) {
    Go = &frameRoot;
    // Yields a usable pointer only because make_shared already owns the form; called from the
    // constructor, it would be empty and the button dead.
    const std::weak_ptr<QVForm> self = weak_from_this();
    if (engine::Object* close = frameRoot.findChild("Container/btn_close")) {
        closeBtnGo = close;
        toolkit::EventListener::replace(
            UIEventListenerEx::GetEx(*close).onClick,
            engine::Delegate<void(engine::Object*)>::fromCallable([self](engine::Object* o) {
                if (auto form = self.lock()) form->OnClickClose(o);
            }));
        closeBtnNavControl = close->getBehaviour<QVNavNodeControl>();
    }
    titleGo = frameRoot.findChild("Container/titleBg/title");
    bgGo = frameRoot.findChild("Container/bg/BgTop");
}

void QVForm::OnClickClose(engine::Object* clicked) {
    if (closeDelegate) {
        const CloseAction action = closeDelegate;  // it may replace itself
        action(clicked);
    }
}

void QVForm::setClickOutsideClose(bool close) {
    if (close == isClickOutsideClose) return;
    isClickOutsideClose = close;
    if (close) setModel(true);
}

void QVForm::setModel(bool modal) {
    if (!modal) return;
    engine::Object* root = Go.get();
    engine::Object* container = root ? root->findChild("Container") : nullptr;
    if (container == nullptr) return;
    const std::weak_ptr<QVForm> self = weak_from_this();
    toolkit::EventListener::replace(
        UIEventListenerEx::GetEx(*container).onClick,
        engine::Delegate<void(engine::Object*)>::fromCallable([self](engine::Object* o) {
            if (auto form = self.lock()) form->OnClickBg(o);
        }));
}

void QVForm::OnClickBg(engine::Object*) {
    if (!isClickOutsideClose) return;
    if (AbstractUIManager* manager = AbstractUIManager::instance()) {
        // The local copy keeps the name valid for the whole CloseView call, even if closing the
        // view releases this form.
        const std::string name = viewName;
        manager->CloseView(name);
    }
}

}  // namespace ui
