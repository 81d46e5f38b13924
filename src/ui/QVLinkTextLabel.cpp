/*
 * Answers a label click by asking the label for the URL at the UI camera's last world position;
 * the script call goes out even when none is found.
 */
#include "ui/QVLinkTextLabel.h"

#include "engine/Object.h"
#include "script/CSHelper.h"
#include "toolkit/Label.h"
#include "toolkit/UICamera.h"

namespace ui {

void QVLinkTextLabel::handleClick() {
    script::ScriptValue link;
    if (const auto* label = object().getBehaviour<toolkit::Label>()) {
        if (auto url = label->urlAtPosition(toolkit::UICamera::lastWorldPosition()))
            link = std::move(*url);
    }
    if (OnClickCallBack) {
        script::CSHelper::CallFunction(OnClickCallBack, {link});
    } else {
        script::CSHelper::CallMethod("CSBridge", "richTextURL", {link});
    }
}

}  // namespace ui
