#include "combat/TrapBlocks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "combat/ISkillManager.h"
#include "combat/SkillEvents.h"
#include "control/PathFindingUtils.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "fx/Effect.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/SceneBase.h"

namespace combat {

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

TrapBlocks* registry() {
    return dynamic_cast<TrapBlocks*>(TrapMono::Implement().get());
}

scene::QVSceneObjectComponent* sceneMagics() {
    auto* current = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    return current ? current->getSceneObjectComponent() : nullptr;
}

// A table text as an effect id; 0 for an empty or malformed text.
int32_t effectId(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

glm::vec3 ground(glm::vec3 pos) {
    return control::PathFindingUtils::getRealPos(pos, kDown);
}

}  // namespace

void TrapBlock::initBlock(glm::vec3 pos, std::string blockKey, int32_t fx) {
    key = std::move(blockKey);
    _pos = ground(pos);
    if (fx::Effect* effect = fx::Effect::getEffect(fx, 0, 0, true, true, false)) {
        effect->transform().setPosition(_pos + glm::vec3(0, 0.1f, 0));
        _fx = effect;
    }
}

void TrapBlock::dispose() {
    if (fx::Effect* effect = _fx.get()) effect->dispose(0);
    _fx = nullptr;
}

void TrapMono::initBlocks(const std::vector<int32_t>& coords) {
    const std::size_t pairs = coords.size() / 2;
    double sumX = 0;
    double sumZ = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int32_t x = coords[2 * i];
        const int32_t z = coords[2 * i + 1];
        if (TrapBlock* block = requstBlockPos(x, z)) _blockList.push_back(block);
        sumX += x;
        sumZ += z;
    }
    // The start effect needs a whole pair; it stands at the pairs' centre.
    if (fxStartId < 1 || pairs == 0) return;
    startPoint = ground({static_cast<float>(sumX / static_cast<double>(pairs)), 0.0f,
                         static_cast<float>(sumZ / static_cast<double>(pairs))});
    if (fx::Effect* effect = fx::Effect::getEffect(fxStartId, 2, 0, true, true, false)) {
        effect->transform().setPosition(startPoint);
        startEffect = effect;
    }
}

TrapBlock* TrapMono::requstBlockPos(int32_t x, int32_t z) {
    TrapBlocks* blocks = registry();
    if (blocks == nullptr) return nullptr;
    std::string key = std::to_string(x) + "_" + std::to_string(z);
    if (blocks->showsCell(key)) return nullptr;
    auto block = std::make_unique<TrapBlock>();
    TrapBlock* made = block.get();
    made->owner = this;
    made->initBlock({static_cast<float>(x), 0.0f, static_cast<float>(z)}, key, fxId);
    blocks->_totalBlocks.emplace(std::move(key), std::move(block));
    return made;
}

void TrapMono::dispose() {
    MagicMono::dispose();
    freeCells();
    engine::Object::destroy(&object());
}

void TrapMono::freeCells() {
    TrapBlocks* blocks = registry();
    for (TrapBlock* block : _blockList) {
        block->dispose();
        const std::string key = block->key;  // the erase frees the block
        if (blocks != nullptr) blocks->_totalBlocks.erase(key);
    }
    _blockList.clear();
}

void TrapMono::onDestroyed() {
    // Destroyed with its scene: its cells go with it.
    freeCells();
}

TrapBlocks::~TrapBlocks() = default;

void TrapBlocks::clearAllTraps() {
    for (auto& [key, block] : _totalBlocks) {
        block->dispose();
        // The trap that still stands keeps no cells: they are gone.
        if (TrapMono* trap = block->owner.get()) trap->_blockList.clear();
    }
    _totalBlocks.clear();
}

TrapMono& TrapBlocks::getInstance(int32_t mode, const TrapFunc* func, int32_t objId, int32_t buffId,
                                  glm::vec3 pos, glm::vec3 dir, actor::AbstractActor* caster,
                                  ISkillVo* skillVo) {
    engine::Object& object = engine::Runtime::current().world().createObject("Trap");
    object.transform().setPosition(pos);
    if (glm::vec3 d = dir; d.x != 0 || d.y != 0 || d.z != 0)
        object.transform().setRotation(engine::lookRotation(d));
    TrapMono& trap = object.addBehaviour<TrapMono>();
    trap.skillMode = mode;
    trap.obj_id = objId;
    trap.buffId = buffId;
    if (auto tpl = data::CTplBuff::GetTpl(buffId)) {
        trap.fxId = effectId(tpl->effect_display);
        trap.fxStartId = tpl->effect_pre.empty() ? 0 : effectId(tpl->effect_pre);
    }
    if (func != nullptr) trap.setFuncData(*func);
    trap.setSkillData(caster, skillVo);
    if (scene::QVSceneObjectComponent* magics = sceneMagics()) magics->addSceneMagic(&trap);
    return trap;
}

TrapMono* TrapBlocks::trap(int32_t objId) {
    scene::QVSceneObjectComponent* magics = sceneMagics();
    return magics ? dynamic_cast<TrapMono*>(magics->getSceneMagicByObjId(objId)) : nullptr;
}

void TrapBlocks::addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) {
    if (trap(objId) != nullptr) return;
    std::vector<int32_t> coords;
    coords.reserve(coods.size() * 2);
    for (const glm::vec3& c : coods) {
        coords.push_back(static_cast<int32_t>(std::lround(c.x)));
        coords.push_back(static_cast<int32_t>(std::lround(c.z)));
    }
    getInstance(SkillCommonData::SKILL_MODE_REMOTE, nullptr, objId, buffId, glm::vec3(0.0f),
                {0, 0, 1})
        .initBlocks(coords);
}

}  // namespace combat
