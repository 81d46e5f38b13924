/*
 * Fades an occluder's renderers by swapping their own materials for see-through ones and back.
 * onOcclusion sets _hit, and onUpdate reads it, moves _alpha down to TARGET_ALPHA or up to 1, then
 * clears it, so a hit has to be reported again before the next update. beginHide fills _shareList
 * and _hideList by renderer position, and endHide and setFadeAlpha rely on that order.
 */
#include "scene/HideOcclusion.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Shader.h"
#include "engine/World.h"
#include "foundation/LayerType.h"

namespace scene {

void HideOcclusion::remapClone(const engine::CloneMap& map) {
    for (auto& renderer : rendererList) renderer = map.map(renderer);
}

void HideOcclusion::onCreated() {
    object().setLayer(foundation::LayerType::get().TEST);
}

void HideOcclusion::beginHide() {
    for (std::size_t i = 0; i < rendererList.size(); ++i) {
        engine::Renderer* renderer = rendererList[i].get();
        // Recorded once per position, so a repeated beginHide while hidden cannot take the fade
        // material for the renderer's own. A null renderer still gets an entry, which keeps the
        // positions aligned.
        if (_shareList.size() <= i)
            _shareList.push_back(renderer ? renderer->sharedMaterial() : nullptr);
        if (_hideList.size() <= i) {
            const engine::MaterialPtr& own = _shareList[i];
            auto blend = own ? engine::Shader::Find(own->shader()->name() + kBlendSuffix) : nullptr;
            if (blend) {
                auto fade = std::make_shared<engine::Material>(std::move(blend));
                if (own->isKeywordEnabled("_ALPHATEST_ON")) {
                    fade->enableKeyword("_ALPHATEST_ON");
                    fade->setFloat("_DoubleSided", 0);
                } else {
                    fade->disableKeyword("_ALPHATEST_ON");
                    fade->setFloat("_DoubleSided", 2);
                }
                if (own->isKeywordEnabled("_WIND_ON"))
                    fade->enableKeyword("_WIND_ON");
                else
                    fade->disableKeyword("_WIND_ON");
                fade->setMainTexture(own->mainTexture());
                _hideList.push_back(std::move(fade));
            } else {
                _hideList.push_back(own);
            }
        }
        if (renderer && _hideList[i]) renderer->setSharedMaterial(_hideList[i]);
    }
    _isHide = true;
}

void HideOcclusion::endHide() {
    // The lists can be shorter than rendererList, for instance when endHide runs before any
    // beginHide.
    const std::size_t n = std::min(rendererList.size(), _shareList.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Renderer* renderer = rendererList[i].get();
        if (renderer && _shareList[i]) renderer->setSharedMaterial(_shareList[i]);
    }
    _isHide = false;
}

void HideOcclusion::setFadeAlpha(float alpha) {
    for (std::size_t i = 0; i < _hideList.size(); ++i) {
        const engine::MaterialPtr& fade = _hideList[i];
        // A renderer without a fade shader keeps its own material, which does not fade.
        if (fade && (i >= _shareList.size() || fade != _shareList[i]))
            fade->setFloat("_Alpha", alpha);
    }
}

void HideOcclusion::onUpdate() {
    const float t = world().time().deltaTime();
    if (_hit) {
        if (!_isHide) beginHide();
        if (_alpha > TARGET_ALPHA) {
            // With rate 2 and steps of 0.1 s, _alpha goes 1, 0.8, 0.6, then stops at 0.5 instead
            // of 0.4.
            _alpha = std::max(TARGET_ALPHA, _alpha - t * hideRate);
            setFadeAlpha(_alpha);
        }
    } else if (_isHide) {
        // A new hit during this fade finds _isHide still true, so it carries on from the current
        // _alpha without another swap.
        _alpha += t * hideRate;
        if (_alpha >= 1) {
            _alpha = 1;
            endHide();
        } else {
            setFadeAlpha(_alpha);
        }
    }
    _hit = false;
}

}  // namespace scene
