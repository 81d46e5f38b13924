#include "combat/CombatUIRoot.h"

#include <string>

#include "data/GlobalData.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace combat {
namespace {

struct Templates {
    std::shared_ptr<const engine::ObjectTemplate> namePad;
    engine::Ref<engine::Object> flyText;
};

Templates& templates() {
    return engine::perRun<Templates>();
}

}  // namespace

engine::Object* CombatUIRoot::uiRoot() {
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

void CombatUIRoot::setNamePadTemplate(std::shared_ptr<const engine::ObjectTemplate> tpl) {
    templates().namePad = std::move(tpl);
}

const engine::ObjectTemplate* CombatUIRoot::namePadTemplate() {
    return templates().namePad.get();
}

void CombatUIRoot::setFlyTextTemplate(engine::Object* object) {
    templates().flyText = object;
}

engine::Object* CombatUIRoot::makeFlyText() {
    engine::Object* model = templates().flyText.get();
    engine::Object* parent = holder("CombatUI/FlyText");
    if (model == nullptr) return nullptr;
    engine::Object& copy = engine::Runtime::current().world().instantiate(*model, parent);
    copy.setActive(true);
    copy.transform().setLocalPosition(hidePos());
    return &copy;
}

}  // namespace combat
