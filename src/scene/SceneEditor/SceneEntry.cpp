#include "scene/SceneEditor/SceneEntry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "scene/SceneEditor/Scene.h"

namespace scene::SceneEditor {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kYellow{1, 1, 0, 1};
constexpr glm::vec4 kCyan{0, 1, 1, 1};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// The quad colour of an area type; none for the types drawn in whatever colour they have.
const glm::vec4* areaColor(std::int32_t type) {
    static constexpr glm::vec4 kMusic{0.5f, 1, 1, 1};
    static constexpr glm::vec4 kDrama{1, 0.5f, 0.2f, 1};
    switch (static_cast<AreaType>(type)) {
        case AreaType::安全区域:
            return &kGreen;
        case AreaType::PK区域:
            return &kYellow;
        case AreaType::恶意PK区域:
            return &kRed;
        case AreaType::摆摊区域:
            return &kBlue;
        case AreaType::自由交易区域:
            return &kCyan;
        case AreaType::BOSS区域:
            return &kWhite;
        case AreaType::宴会区域:
            return &kBlack;
        case AreaType::触发区域:
            return &kGrey;
        case AreaType::音乐区域:
            return &kMusic;
        case AreaType::剧情区域:
            return &kDrama;
        case AreaType::区域A:
            return &kGrey;
        case AreaType::区域B:
            return &kYellow;
        case AreaType::BOSS和平区域:
            return &kGreen;
        default:
            return nullptr;
    }
}

}  // namespace

engine::Transform& SceneEntry::cachedTransform() {
    if (mTrans == nullptr) mTrans = &object().transform();
    return *mTrans;
}

void SceneEntry::setLabel(std::string label) {
    entryName = std::move(label);
    object().setName(entryName);
}

void SceneEditor::Init(Scene* scene) {
    data = scene;
}

std::vector<OverlayLine> SceneEditor::DrawLines() {
    std::vector<OverlayLine> lines;
    if (!isDrawLine || data == nullptr) return lines;
    const float h = std::trunc(cachedTransform().position().y);
    const float width = static_cast<float>(data->width);
    const float height = static_cast<float>(data->height);
    for (std::int32_t c = 0; c <= data->width; ++c) {
        const float x = static_cast<float>(c);
        lines.push_back({{x, h, 0}, {x, h, height}, kGreen});
    }
    for (std::int32_t r = 0; r <= data->height; ++r) {
        const float z = static_cast<float>(r);
        lines.push_back({{0, h, z}, {width, h, z}, kGreen});
    }
    return lines;
}

void SceneGrid::Init(Scene* scene) {
    _scene = scene;
    _baseHeight = 150;
    object().setName("Grid");
}

std::vector<OverlayLine> SceneCircleEntry::DrawCircle(float radius, const glm::vec4& color) {
    m_Theta = std::max(m_Theta, 0.0001f);
    const float theta = m_Theta;
    std::vector<glm::vec3> points;
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    // Each angle from its step number, so that small steps do not drift.
    for (std::size_t i = 0;; ++i) {
        const float angle = static_cast<float>(i) * theta;
        if (!(angle < kTurn)) break;
        points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    std::vector<OverlayLine> lines;
    lines.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        lines.push_back({points[i], points[(i + 1) % points.size()], color});
    }
    return lines;
}

void SceneSpawn::Init(Spawn* spawn) {
    spawnData = spawn;
    UpdateName();
}

void SceneSpawn::UpdateName() {
    if (spawnData) setLabel(fmt::format("S{0}:{1}", spawnData->index(), spawnData->objectId));
}

void SceneGather::Init(Gather* gather) {
    gatherData = gather;
    UpdateName();
}

void SceneGather::UpdateName() {
    if (gatherData) setLabel(fmt::format("G{0}:{1}", gatherData->index(), gatherData->gatherId));
}

void ScenePoint::Init(Point* point) {
    data = point;
    UpdateName();
}

void ScenePoint::UpdateName() {
    if (data) {
        setLabel(
            fmt::format("P{0}:{1}", data->index(), typeName(static_cast<PointType>(data->type))));
    }
}

std::int32_t ScenePoint::GetPointType() const {
    return data ? data->type : 0;
}

void SceneQuadEntry::prepareQuad(float width, float height) {
    lastW = width;
    lastH = height;
    w2 = width / 2;
    h2 = height / 2;
    corners = {glm::vec3(-w2, 0, -h2), glm::vec3(-w2, 0, h2), glm::vec3(w2, 0, h2),
               glm::vec3(w2, 0, -h2)};
    poss = corners;
    triangles = {0, 1, 3, 1, 2, 3};
    normal.fill(glm::vec3(0, 1, 0));
}

void SceneOther::Init(OtherObj* other) {
    data = other;
    if (data) prepareQuad(data->scale.x, data->scale.z);
    UpdateName();
}

void SceneOther::UpdateName() {
    if (data) {
        setLabel(
            fmt::format("O{0}:{1}", data->index(), typeName(static_cast<OtherType>(data->type))));
    }
}

void SceneArea::Init(Area* area) {
    data = area;
    if (data) prepareQuad(static_cast<float>(data->width), static_cast<float>(data->height));
    engine::BoxCollider& box = object().addBehaviour<engine::BoxCollider>();
    box.size = glm::vec3(lastW, 0.0f, lastH);
    boxColloder = &box;
    UpdateName();
}

void SceneArea::UpdateName() {
    if (!data) return;
    if (const glm::vec4* c = areaColor(data->type)) color = *c;
    setLabel(fmt::format("A{0}:{1}", data->index(), typeName(static_cast<AreaType>(data->type))));
}

}  // namespace scene::SceneEditor
