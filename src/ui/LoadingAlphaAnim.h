#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace toolkit {
class TextureWidget;
}

namespace ui {

// A slideshow of loading pictures on a picture widget.
class ILoadingAnim {
public:
    virtual ~ILoadingAnim() = default;
    virtual void init() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void RePlay() = 0;
    virtual void destroy() = 0;
    virtual void SetDuration(float seconds) = 0;
    virtual void SetIntervalTime(float seconds) = 0;
    virtual void SetTexture(toolkit::TextureWidget* widget) = 0;
    virtual void UpdateLoadingPicList(const std::vector<std::string>& ids) = 0;
};

// The fading slideshow: each picture fades in over the fade duration, shows until the
// showing time has passed since it began, fades out over the fade duration, and the next
// picture starts. With no fade duration the pictures just change every showing time. Runs
// once a frame at the end of the frame. A picture that fails to load counts as loaded, so the
// show goes on with the next one.
class LoadingAlphaAnim : public engine::Cloneable<LoadingAlphaAnim>, public ILoadingAnim {
public:
    bool _stop = true;
    engine::Ref<toolkit::TextureWidget> _Texture;
    float _duration = 0.0f;
    float intervalTime = 0.0f;
    float _startAlpha = 0.0f;
    float _endAlpha = 1.0f;
    float _curAlpha = 0.0f;
    int _curPicIndex = 0;
    std::string _CurLoading;
    bool _loadFinish = false;
    bool _isAlphaResver = false;
    std::vector<std::string> picArr;
    float _intervalTime = 10.0f;

    void init() override {}
    void Play() override;
    void Stop() override { _stop = true; }
    void RePlay() override;
    void destroy() override;
    void SetDuration(float seconds) override { _duration = seconds; }
    void SetIntervalTime(float seconds) override { _intervalTime = seconds; }
    void SetTexture(toolkit::TextureWidget* widget) override;
    void UpdateLoadingPicList(const std::vector<std::string>& ids) override { picArr = ids; }
    void ReSetAlpha(bool reverse);
    void SetAlphaLerp(float start, float end);

    // One run of the per-frame step, with the frame's time.
    void step(float deltaTime);

private:
    engine::Routine run();
    void loadPicture(bool force);
    engine::Routine load(std::string id);
    void writeAlpha(float alpha);
};

}  // namespace ui
