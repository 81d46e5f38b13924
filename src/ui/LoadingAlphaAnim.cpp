#include "ui/LoadingAlphaAnim.h"

#include <algorithm>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "res/ResourceManager.h"
#include "toolkit/TextureWidget.h"
#include "ui/LoadingConfig.h"

namespace ui {

void LoadingAlphaAnim::Play() {
    _stop = false;
    intervalTime = 0.0f;
    loadPicture(true);
    _startAlpha = 0.0f;
    _endAlpha = 1.0f;
    startRoutine(run());
}

void LoadingAlphaAnim::RePlay() {
    _startAlpha = 1.0f;
    _endAlpha = 0.0f;
    _stop = true;
}

void LoadingAlphaAnim::ReSetAlpha(bool reverse) {
    _startAlpha = reverse ? 0.0f : 1.0f;
    _endAlpha = reverse ? 1.0f : 0.0f;
}

void LoadingAlphaAnim::SetAlphaLerp(float start, float end) {
    _startAlpha = start;
    _endAlpha = end;
}

void LoadingAlphaAnim::destroy() {
    _stop = true;
    object().removeBehaviour(*this);
}

void LoadingAlphaAnim::SetTexture(toolkit::TextureWidget* widget) {
    _Texture = widget;
}

engine::Routine LoadingAlphaAnim::run() {
    for (;;) {
        co_await engine::endOfFrame();
        if (_stop || !_Texture) co_return;
        step(engine::Runtime::current().time().deltaTime());
    }
}

void LoadingAlphaAnim::writeAlpha(float alpha) {
    _curAlpha = alpha;
    if (toolkit::TextureWidget* t = _Texture.get()) t->setAlpha(alpha);
}

void LoadingAlphaAnim::step(float deltaTime) {
    intervalTime += deltaTime;
    if (_duration <= 0.0f) {
        if (intervalTime > _intervalTime) {
            loadPicture(false);
            intervalTime = 0.0f;
        }
        return;
    }
    const float limit = _isAlphaResver ? _duration : _intervalTime;
    if (intervalTime >= limit) {
        if (_isAlphaResver) {
            loadPicture(false);
            _isAlphaResver = false;
            _startAlpha = 0.0f;
            _endAlpha = 1.0f;
        } else {
            _isAlphaResver = true;
            _startAlpha = 1.0f;
            _endAlpha = 0.0f;
        }
        intervalTime = 0.0f;
        return;
    }
    const float t = std::clamp(intervalTime / _duration, 0.0f, 1.0f);
    writeAlpha(_startAlpha + (_endAlpha - _startAlpha) * t);
}

void LoadingAlphaAnim::loadPicture(bool force) {
    if (!force && !_loadFinish) return;
    if (_curPicIndex < 0 || static_cast<std::size_t>(_curPicIndex) >= picArr.size()) return;
    _loadFinish = false;
    _CurLoading = picArr[static_cast<std::size_t>(_curPicIndex)];
    startRoutine(load(_CurLoading));
    _curPicIndex = (_curPicIndex + 1) % static_cast<int>(picArr.size());
}

engine::Routine LoadingAlphaAnim::load(std::string id) {
    const engine::Ref<LoadingAlphaAnim> self(this);
    co_await ResourceManager::DoLoadLogoForLua(
        loadingPicturePath(id), [self](engine::AssetPtr asset) {
            auto texture = std::dynamic_pointer_cast<const engine::Texture>(std::move(asset));
            if (!self || !texture) return;
            if (toolkit::TextureWidget* widget = self->_Texture.get())
                widget->setMainTexture(texture);
        });
    // Delivered or not, this picture is done: a failed one does not stop the show.
    if (self) self->_loadFinish = true;
}

}  // namespace ui
