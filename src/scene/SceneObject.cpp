#include "scene/SceneObject.h"

#include "combat/INamePad.h"
#include "control/PathFindingHelper.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/CommonUtils.h"
#include "foundation/LayerTypeDefine.h"
#include "res/ResPaths.h"
#include "res/ResourceManager.h"
#include "ui/AbstractControlFactory.h"

namespace scene {

SceneObject::~SceneObject() = default;

glm::vec3 SceneObject::groundPos(const glm::vec3& pos) {
    return control::PathFindingHelper::getRealPos(pos, glm::vec3(0, -1, 0));
}

void SceneObject::createNamePad() {
    if (namePad && !namePad->IsDispose()) namePad->dispose();
    namePad.reset();
    if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
        namePad = factory->CreateNamePad(nullptr, false);
    if (namePad) namePad->setVisible(true);
}

void SceneObject::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    const glm::vec3 ground = groundPos(data->pos);
    object().transform().setPosition(ground);
    namePadCachePos = ground;
    createNamePad();
    SetName();
}

void SceneObject::SetName() {
    if (namePad) namePad->setName("");
}

void SceneObject::onUpdate() {
    step(world().time().deltaTime());
}

void SceneObject::step(float) {
    if (namePad && !namePad->IsDispose()) namePad->updatePos(namePadCachePos);
}

void SceneObject::LoadModelFinish(engine::Object* instance) {
    if (destroy || instance == nullptr) return;
    model = instance;
    instance->setParent(&object(), false);
    instance->transform().setLocalPosition(glm::vec3(0));
    foundation::CommonUtils::SetLayer(foundation::LayerTypeDefine::get().SCENE_OBJECT,
                                      &object().transform(), true);
}

void SceneObject::OnClick() {
    engine::Log::info("{} onClick", object().name());
}

void SceneObject::Dispose() {
    if (!destroy) object().setActive(false);
    if (namePad && !namePad->IsDispose()) namePad->dispose();
    namePad.reset();
}

void SceneObject::onDestroyed() {
    destroy = true;
    if (namePad && !namePad->IsDispose()) namePad->dispose();
    namePad.reset();
}

std::string SceneObject::modelPath(const std::string& modelName, int32_t type) {
    if (modelName.empty()) return {};
    if (!ResPaths::IsCatalogueName(modelName)) {
        engine::Log::error("SceneObject: refused the model name {:?}", modelName);
        return {};
    }
    const char* prefix = ResourceManager::SCENE_LOOT_URL;
    if (type == SceneObjectData::TYPE_BUFF) prefix = ResourceManager::SCENE_BUFF_URL;
    if (type == SceneObjectData::TYPE_DOOR) prefix = ResourceManager::SCENE_DOOR_URL;
    return prefix + modelName;
}

void SceneObject::InstModel(const std::string& modelName, int32_t type) {
    const std::string path = modelPath(modelName, type);
    if (path.empty()) return;
    engine::Ref<SceneObject> self(this);
    ResourceManager::LoadAsset<engine::ObjectTemplate>(
        path,
        [self](std::shared_ptr<const engine::ObjectTemplate> asset, std::any) {
            SceneObject* me = self.get();
            if (me == nullptr || asset == nullptr) return true;
            me->LoadModelFinish(&engine::instantiateTemplate(asset->root()));
            return true;
        },
        {});
}

}  // namespace scene
