#pragma once

#include "engine/Behaviour.h"
#include "script/ScriptValue.h"
#include "toolkit/EventReceiver.h"

namespace ui {

// Turns a click on its label into the link under the touch and hands it to the scripts: to
// the function set here, else to CSBridge.richTextURL (nil when the touch hit no link).
class QVLinkTextLabel : public engine::Cloneable<QVLinkTextLabel>, public toolkit::EventReceiver {
public:
    QVLinkTextLabel() = default;
    QVLinkTextLabel(const QVLinkTextLabel&) = default;

    script::LuaFunctionRef OnClickCallBack;

    void SetClickCallBack(script::LuaFunctionRef function) {
        OnClickCallBack = std::move(function);
    }
    void handleClick() override;

protected:
    void onDestroyed() override { OnClickCallBack = nullptr; }
};

}  // namespace ui
