#include "combat/WarningSprite.h"

#include <algorithm>

#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "fx/ShaderUtils.h"

namespace combat {

namespace {

const char* shaderName(int type) {
    switch (type) {
        case WarningUtils::TYPE_BOX:
            return "Custom/Effect/WarningBox";
        case WarningUtils::TYPE_CIRCLE:
            return "Custom/Effect/WarningCircle";
        default:
            return "";
    }
}

template <class Sprite>
Sprite& makeSprite(const std::string& prefix, int type, const glm::vec3& pos) {
    engine::Object& object =
        engine::Runtime::current().world().createObject(prefix + std::to_string(type));
    engine::Transform& t = object.transform();
    t.setPosition(pos);
    t.setRotation(glm::quat(1, 0, 0, 0));
    t.setLocalScale(glm::vec3(1.0f));
    return object.addBehaviour<Sprite>();
}

}  // namespace

void WarningSprite::init(int type, float sizeX, float sizeY, float p) {
    _type = type;
    _size = {sizeX, sizeY};
    proportion = p;
    const std::size_t vertices = type == WarningUtils::TYPE_BOX      ? 6
                                 : type == WarningUtils::TYPE_CIRCLE ? 4
                                                                     : 0;
    const std::size_t indices = type == WarningUtils::TYPE_BOX      ? 12
                                : type == WarningUtils::TYPE_CIRCLE ? 6
                                                                    : 0;
    _vertices.assign(vertices, glm::vec3(0.0f));
    _uvs.assign(vertices, glm::vec2(0.0f));
    _meshColors.assign(vertices, glm::vec4(1.0f));
    _triangles.assign(indices, 0);
    needRefresh = true;
    _init = false;
    auto shader = fx::ShaderUtils::getShader(shaderName(type));
    if (!shader) return;
    _init = true;
    _sharedMat = std::make_shared<engine::Material>(shader);
    _mesh = &object().addBehaviour<engine::MeshFilter>().mesh();
    object().addBehaviour<engine::MeshRenderer>().setSharedMaterial(_sharedMat);
}

void WarningSprite::setTime(float time) {
    _animTimer = _animTime = time;
}

void WarningSprite::rebuild() {
    const float w = _size.x;
    const float l = _size.y;
    if (_type == WarningUtils::TYPE_CIRCLE) {
        _vertices = {
            {-w / 2, 0, -l / 2}, {-w / 2, 0, l / 2}, {w / 2, 0, l / 2}, {w / 2, 0, -l / 2}};
        _uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        _triangles = {0, 1, 2, 0, 2, 3};
    } else if (_type == WarningUtils::TYPE_BOX) {
        const float p = proportion;
        const float s = scale;
        const float inset = w / 2 * (1 - p) * s;
        _vertices = {{-w / 2, 0, 0}, {-w * p / 2, 0, l},         {w * p / 2, 0, l},
                     {w / 2, 0, 0},  {-w / 2 + inset, 0, l * s}, {w / 2 - inset, 0, l * s}};
        _uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 0}, {1, 1}};
        _triangles = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 3};
    } else {
        return;
    }
    if (_mesh == nullptr) return;
    _mesh->clear();
    _mesh->vertices = _vertices;
    _mesh->colors = _meshColors;
    _mesh->uv = _uvs;
    _mesh->setTriangles(_triangles);
}

void WarningSprite::onUpdate() {
    if (_init && needRefresh) {
        needRefresh = false;
        rebuild();
    }
    if (_animTimer <= 0) return;
    _animTimer -= engine::Runtime::current().time().deltaTime();
    if (_animTimer <= 0) {
        WarningUtils::removeSprite(this);
        return;
    }
    const float fill = 1 - _animTimer / _animTime;
    if (_type == WarningUtils::TYPE_CIRCLE) {
        if (_sharedMat) _sharedMat->setFloat("_secR", fill * 0.5f);
    } else if (_type == WarningUtils::TYPE_BOX) {
        scale = fill;
        needRefresh = true;
    }
}

void RangeSpriteBehaviour::setSize(glm::vec2 size) {
    _size = size;
    needRefresh = true;
    if (_init) {
        needRefresh = false;
        rebuild();
    }
    if (_sharedMat) _sharedMat->setFloat("_secR", 0.5f);
}

void RangeSpriteBehaviour::setColor(const glm::vec4& tint, const glm::vec4& line) {
    if (!_sharedMat) return;
    _sharedMat->setColor("_TintColor", tint);
    _sharedMat->setColor("_LineColor", line);
}

void RangeSpriteBehaviour::setPosition(const glm::vec3& position) {
    transform().setPosition(position);
}

void RangeSpriteBehaviour::setMaterialFloat(const std::string& name, float value) {
    if (_sharedMat) _sharedMat->setFloat(name, value);
}

WarningSprite* WarningSprites::addSprite(int type, const glm::vec3& pos, float sizeX, float sizeY,
                                         float p) {
    auto& sprite = makeSprite<WarningSprite>("Warning_", type, pos);
    sprite.init(type, sizeX, sizeY, p);
    list.emplace_back(&sprite);
    return &sprite;
}

RangeSprite* WarningSprites::addRangeSprite(int type, const glm::vec3& pos, glm::vec2 size,
                                            float p) {
    auto& sprite = makeSprite<RangeSpriteBehaviour>("Range_", type, pos);
    sprite.init(type, size.x, size.y, p);
    list.emplace_back(&sprite);
    sprite.setSize(size);
    return &sprite;
}

void WarningSprites::removeSprite(RangeSprite* sprite) {
    if (auto* range = dynamic_cast<RangeSpriteBehaviour*>(sprite)) removeWarning(range);
}

void WarningSprites::removeWarning(WarningSprite* sprite) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const engine::Ref<WarningSprite>& r) { return r.get() == sprite; });
    if (it == list.end()) return;
    list.erase(it);
    engine::Object::destroy(&sprite->object());
}

std::size_t WarningSprites::count() const {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const engine::Ref<WarningSprite>& r) {
            return r.get() && dynamic_cast<const RangeSpriteBehaviour*>(r.get()) == nullptr;
        }));
}

}  // namespace combat
