#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace toolkit {
class Button;
class Toggle;
}  // namespace toolkit

// The user agreement: three check boxes and a confirm button that is enabled once the first
// two are ticked. Its confirmation runs the completion action and closes the view.
class UserProtocolView : public engine::Cloneable<UserProtocolView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/UserProtocolView/Guide_k";
    static constexpr const char* kObjectName = "UserProtocolView";

    engine::Ref<toolkit::Toggle> toggle1;
    engine::Ref<toolkit::Toggle> toggle2;
    engine::Ref<toolkit::Toggle> toggle3;
    engine::Ref<engine::Object> btn;

    // Keeps the completion action and starts the view's creation.
    static void OpenView(std::function<void()> finish);
    static std::function<void()>& finishCallbackFunc();

    // Enables the confirm button exactly when the first two boxes are ticked.
    void UpdateBtn();
    void OnConfirm();

protected:
    void onCreated() override;
    void onStarted() override;
};
