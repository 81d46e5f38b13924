#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/IDialogPanel.h"

namespace engine {
class Object;
}
namespace toolkit {
class Label;
}

namespace ui {

// The one message box native code shows without the scripts: a title, a text and up to
// three buttons (confirm, a second one, close) in five layouts. Lives on "UI Root/Dialogue"
// (made from the resource manager's preloaded dialogue template when the root has none) and
// is hidden between uses.
class UIDialoguePanel : public engine::Cloneable<UIDialoguePanel>, public IDialogPanel {
public:
    glm::vec3 okBtnPos_side{110.0f, -130.0f, 0.0f};  // first button beside the second
    glm::vec3 okBtnPos_center{0.0f, -130.0f, 0.0f};  // first button alone
    engine::Ref<engine::Object> btn_1, btn_2, btn_close;
    engine::Ref<toolkit::Label> label_btn1, label_btn2, label_title, label_content;
    std::function<void()> onOkClick;
    std::function<void()> onCancelClick;

    // The panel, made on first use; none when there is neither "UI Root/Dialogue" nor a
    // preloaded template and a UI root to put it under.
    static UIDialoguePanel* instance();

    void Show(int type, const std::string& title, const std::string& content,
              std::function<void()> onOk, std::function<void()> onCancel) override;
    void Close();
    void UpdateBtnState(int type);
    // Takes the labels of the buttons, the title and the content (when the panel is created,
    // and again once a template has built them).
    void findLabels();

protected:
    void onCreated() override;

private:
    void onOk(engine::Object*);
    void onCancel(engine::Object*);
    void onClose(engine::Object*);
};

}  // namespace ui
