#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace ui {

class QVNavNodeControl;

// The window frame of a view: the child tagged "Form" of a view's object, holding a close
// button, a title and a background at fixed paths below its root. The close button runs the
// close action (the owning view sets it to its own close); a click on the frame's backdrop
// closes the view when the view asks for that. Made by createInstance, owned by its view.
class QVForm : public engine::Tracked, public std::enable_shared_from_this<QVForm> {
public:
    using CloseAction = std::function<void(engine::Object* clicked)>;

    engine::Ref<engine::Object> Go;
    CloseAction closeDelegate;
    engine::Ref<engine::Object> closeBtnGo;  // "Container/btn_close"
    engine::Ref<engine::Object> titleGo;     // "Container/titleBg/title"
    engine::Ref<engine::Object> bgGo;        // "Container/bg/BgTop"
    engine::Ref<engine::Object> subGo;       // for the scripts; never filled here
    engine::Ref<QVNavNodeControl> closeBtnNavControl;
    std::string viewName;
    bool isClickOutsideClose = false;

    QVForm() = default;
    QVForm(const QVForm&) = delete;
    QVForm& operator=(const QVForm&) = delete;

    // None for a null root or one without a child "Container".
    static std::shared_ptr<QVForm> createInstance(engine::Object* frameRoot);
    void init(engine::Object& frameRoot);

    void OnClickClose(engine::Object* clicked);
    // Turning it on makes the frame modal (setModel); turning it off later leaves the
    // backdrop's click hook in place and the flag alone stops the close.
    void setClickOutsideClose(bool close);
    void setModel(bool modal);
    void OnClickBg(engine::Object* clicked);
};

}  // namespace ui
