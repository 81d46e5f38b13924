#pragma once

#include <functional>
#include <string>

namespace ui {

// How the native message dialog lays out its buttons.
enum class DialogShowType : int {
    OK = 0,
    OK_Cancel = 1,
    OK_Cancel_Close = 2,
    OK_Reconnet = 3,
    OK_Reconnet_Close = 4,
};

// The native message dialog as simulation code reaches it (through the service locator).
class IDialogPanel {
public:
    virtual ~IDialogPanel() = default;
    // `type` is a DialogShowType value (any other shows the texts without a button).
    virtual void Show(int type, const std::string& title, const std::string& content,
                      std::function<void()> onOk, std::function<void()> onCancel) = 0;
};

}  // namespace ui
