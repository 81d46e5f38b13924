/*
 * Keeps a renderer's material slots and works out its world-space box. materials_ and own_ run in
 * parallel, one flag per slot, so a change to the size of one must be matched in the other.
 * Assigning a shared material clears the flag; the first request for a private one copies the slot
 * and sets it. Mesh, line and sprite bounds fall back to the base's local box when they have no
 * geometry to measure.
 */
#include "engine/Renderer.h"

#include <stdexcept>

#include "engine/Object.h"

namespace engine {

void Renderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

void Renderer::setSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        own_[0] = false;
    }
}

namespace {
// The caller must rule out a null material, since it is dereferenced here.
MaterialPtr privateCopy(const MaterialPtr& shared) {
    auto copy = std::make_shared<Material>(*shared);
    copy->setName(shared->name() + " (Instance)");
    return copy;
}
}  // namespace

MaterialPtr Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!own_[0]) {
        materials_[0] = privateCopy(materials_[0]);
        own_[0] = true;
    }
    return materials_[0];
}

std::vector<MaterialPtr> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Null slots stay null, and slots already copied are skipped so that pointers handed out
        // earlier still name the material in use.
        if (materials_[i] && !own_[i]) {
            materials_[i] = privateCopy(materials_[i]);
            own_[i] = true;
        }
    }
    return materials_;
}

Bounds Renderer::bounds() const {
    return localBounds_.transformed(object().transform().localToWorldMatrix());
}

Bounds MeshRenderer::bounds() const {
    if (const auto* filter = object().getBehaviour<MeshFilter>()) {
        if (filter->sharedMesh())
            return filter->sharedMesh()->bounds().transformed(
                object().transform().localToWorldMatrix());
    }
    return Renderer::bounds();
}

void SkinnedMeshRenderer::setRootBone(Object* bone) {
    rootBone_ = bone != nullptr ? bone->ref() : Ref<Object>();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Object* root = rootBone_.get();
    const Object& frame = root != nullptr ? *root : object();
    return localBounds().transformed(frame.transform().localToWorldMatrix());
}

void LineRenderer::setPositionCount(int count) {
    positions_.resize(count < 0 ? 0u : static_cast<std::size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::setPosition(int index, const glm::vec3& position) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer::setPosition: no point " + std::to_string(index));
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer::getPosition: no point " + std::to_string(index));
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    // Starts as a zero-size box on the first point; starting from the origin would stretch the box
    // to include it.
    Bounds b{positions_.front(), glm::vec3(0.0f)};
    for (const auto& p : positions_) b.encapsulate(p);
    return useWorldSpace ? b : b.transformed(object().transform().localToWorldMatrix());
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return Renderer::bounds();
    const glm::vec2 size = glm::vec2(sprite->rect.z, sprite->rect.w) / sprite->pixelsPerUnit;
    // A 200 by 100 pixel rect at 100 pixels per unit has size (2, 1); pivot (0.5, 0.5) puts its
    // corners at (-1, -0.5) and (1, 0.5).
    const glm::vec2 lo = -sprite->pivot * size;
    const Bounds local = Bounds::fromMinMax(glm::vec3(lo, 0.0f), glm::vec3(lo + size, 0.0f));
    return local.transformed(object().transform().localToWorldMatrix());
}

}  // namespace engine
