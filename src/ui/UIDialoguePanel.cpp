#include "ui/UIDialoguePanel.h"

#include "boot/WordsDefine.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "res/ResourceManager.h"
#include "toolkit/Label.h"
#include "ui/UIEventListenerEx.h"

namespace ui {

namespace {

struct Instance {
    engine::Ref<UIDialoguePanel> panel;
};

void setLabel(const engine::Ref<toolkit::Label>& label, std::string_view text) {
    if (toolkit::Label* l = label.get()) l->setText(std::string(text));
}

void show(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->setActive(active);
}

}  // namespace

UIDialoguePanel* UIDialoguePanel::instance() {
    Instance& slot = engine::perRun<Instance>();
    if (UIDialoguePanel* panel = slot.panel.get()) return panel;
    engine::Object* object = engine::Object::find("UI Root/Dialogue");
    if (object == nullptr) {
        engine::Object* root = engine::Object::findWithTag("UI Root");
        auto tpl = ResourceManager::instance().GetOriginalDialogueTemplate();
        if (root == nullptr || !tpl) return nullptr;
        object = &engine::instantiateTemplate(tpl->root(), nullptr);
        object->setParent(root, false);
        object->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        object->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    slot.panel = &object->getOrAddBehaviour<UIDialoguePanel>();
    return slot.panel.get();
}

void UIDialoguePanel::findLabels() {
    engine::Object& root = object();
    auto labelAt = [&](const char* path) -> toolkit::Label* {
        engine::Object* o = root.findChild(path);
        return o ? o->getBehaviour<toolkit::Label>() : nullptr;
    };
    label_btn1 = labelAt("btn_1/Label");
    label_btn2 = labelAt("btn_2/Label");
    label_title = labelAt("title");
    label_content = labelAt("content");
}

void UIDialoguePanel::onCreated() {
    engine::Object& root = object();
    btn_1 = root.findChild("btn_1");
    btn_2 = root.findChild("btn_2");
    btn_close = root.findChild("btn_close");
    findLabels();
    using Handler = engine::Delegate<void(engine::Object*)>;
    if (engine::Object* b = btn_1.get())
        UIEventListenerEx::GetEx(*b).onClick.add(Handler(this, &UIDialoguePanel::onOk));
    if (engine::Object* b = btn_2.get())
        UIEventListenerEx::GetEx(*b).onClick.add(Handler(this, &UIDialoguePanel::onCancel));
    if (engine::Object* b = btn_close.get())
        UIEventListenerEx::GetEx(*b).onClick.add(Handler(this, &UIDialoguePanel::onClose));
}

void UIDialoguePanel::Show(int type, const std::string& title, const std::string& content,
                           std::function<void()> onOk, std::function<void()> onCancel) {
    object().setActive(true);
    UpdateBtnState(type);
    onOkClick = std::move(onOk);
    onCancelClick = std::move(onCancel);
    if (toolkit::Label* l = label_title.get()) l->setText(title);
    if (toolkit::Label* l = label_content.get()) l->setText(content);
}

void UIDialoguePanel::Close() {
    object().setActive(false);
}

void UIDialoguePanel::UpdateBtnState(int type) {
    const auto kind = static_cast<DialogShowType>(type);
    const bool listed = type >= 0 && type <= 4;
    show(btn_1, listed);
    show(btn_2, listed && kind != DialogShowType::OK);
    show(btn_close,
         kind == DialogShowType::OK_Cancel_Close || kind == DialogShowType::OK_Reconnet_Close);
    if (!listed) return;
    const bool reconnect =
        kind == DialogShowType::OK_Reconnet || kind == DialogShowType::OK_Reconnet_Close;
    setLabel(label_btn1, reconnect ? WordsDefine::DIALOGUE_2 : WordsDefine::DIALOGUE_1);
    if (kind == DialogShowType::OK_Cancel) setLabel(label_btn2, WordsDefine::DIALOGUE_3);
    if (engine::Object* b = btn_1.get())
        b->transform().setLocalPosition(kind == DialogShowType::OK ? okBtnPos_center
                                                                   : okBtnPos_side);
}

void UIDialoguePanel::onOk(engine::Object*) {
    Close();
    if (onOkClick) {
        const auto action = onOkClick;
        action();
    }
}

void UIDialoguePanel::onCancel(engine::Object*) {
    Close();
    if (onCancelClick) {
        const auto action = onCancelClick;
        action();
    }
}

void UIDialoguePanel::onClose(engine::Object*) {
    Close();
}

}  // namespace ui
