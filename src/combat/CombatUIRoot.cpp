/*
 * Finds or builds the scene objects that overhead pads and floating labels hang from. Lookups
 * start at the UI root, walk a slash-separated path and fill in missing nodes, while the pad
 * template and the label model come from the current view manager. A missing root, manager or
 * model comes back as null, so callers must test the result.
 */
#include "combat/CombatUIRoot.h"

#include <string>
#include <variant>

#include "data/GlobalData.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "ui/UIManager.h"

namespace combat {
namespace {

ui::UIManager* viewManager() {
    return dynamic_cast<ui::UIManager*>(ui::AbstractUIManager::current());
}

}  // namespace

engine::Object* CombatUIRoot::uiRoot() {
    if (engine::Transform* root = ui::UIManager::mTranRoot()) return &root->object();
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    return runtime ? runtime->world().findWithTag("UI Root") : nullptr;
}

engine::Object* CombatUIRoot::holder(std::string_view path) {
    engine::Object* at = uiRoot();
    if (at == nullptr) return nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // "CombatUI/FlyText" takes two rounds: CombatUI under the root, then FlyText under
        // CombatUI. A created node takes its parent's layer; a found one keeps its own.
        engine::Object* next = at->findChild(name);
        if (next == nullptr) {
            next = &engine::Object::create(std::string(name), at);
            next->setLayer(at->layer());
        }
        at = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at;
}

glm::vec3 CombatUIRoot::hidePos() {
    return data::GlobalData::Instance().HIDE_POS;
}

const engine::ObjectTemplate* CombatUIRoot::namePadTemplate() {
    const ui::UIManager* manager = viewManager();
    return manager ? manager->namePad.get() : nullptr;
}

engine::Object* CombatUIRoot::makeFlyText() {
    const ui::UIManager* manager = viewManager();
    const auto* label = manager ? std::get_if<script::ObjectRef>(&manager->flyText) : nullptr;
    engine::Object* model = label ? label->get() : nullptr;
    // Runs before the model test, so the holder is created even when null is returned.
    engine::Object* parent = holder("CombatUI/FlyText");
    if (model == nullptr) return nullptr;
    engine::Object& copy = engine::Runtime::current().world().instantiate(*model, parent);
    copy.setActive(true);
    // The copy is active but parked at the hiding place until the caller positions it.
    copy.transform().setLocalPosition(hidePos());
    return &copy;
}

}  // namespace combat
