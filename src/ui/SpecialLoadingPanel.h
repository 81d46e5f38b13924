#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace toolkit {
class TextureWidget;
}

namespace ui {

class LoadingAlphaAnim;

// The slideshow kinds; only Alpha has an animation (the others leave the picture as it is).
enum class LoadingPicAnimChangeType : int { RandomLine = 1, Scroll = 2, Alpha = 3 };

// Configures and runs the special loading overlay's slideshow from the configuration values
// "LoadingPicAnimChangeType" ("3"), "LoadingPicChangeTime" ("1.5"), "LoadingPicList"
// ("0,1,4,5,6") and "LoadingPicIntervalTime" ("").
class UILoadingPicManager {
public:
    float m_changeTime = 0.0f;
    std::vector<std::string> m_picArr;
    engine::Ref<toolkit::TextureWidget> m_texture;
    int m_AnimChangeType = 0;
    engine::Ref<LoadingAlphaAnim> _loadingAnim;

    // `host` carries the animation.
    explicit UILoadingPicManager(engine::Object& host) : host_(&host) {}

    void init(toolkit::TextureWidget* widget);
    // A non-zero (non-empty) argument is taken as it is; 0 (empty) reads the configuration.
    void SetLoadingPIcAnimChangeType(int kind);
    void SetAnimTimeChange(float seconds);
    void SetPicList(const std::vector<std::string>& ids);
    void StartPlayingLoadingAnim();
    void UpdateLoadingAnimWithType();
    void PlayAnim();
    void stopAnim();
    void Destroy();

private:
    engine::Ref<engine::Object> host_;
};

// The overlay shown while patching ("UI Root/SpecialLoading"): a slideshow of loading
// pictures that fade in and out. Shown at most once at a time; every show after a hide builds
// a new animation.
class SpecialLoadingPanel : public engine::Cloneable<SpecialLoadingPanel> {
public:
    SpecialLoadingPanel() = default;
    SpecialLoadingPanel(const SpecialLoadingPanel& other);
    ~SpecialLoadingPanel() override;

    engine::Ref<engine::Object> m_transform;
    engine::Ref<toolkit::TextureWidget> m_texture;
    std::unique_ptr<UILoadingPicManager> m_LoadingPicManager;
    bool _isShow = false;

    // The panel on "UI Root/SpecialLoading", attached on first use; none (logged) without it.
    static SpecialLoadingPanel* instance();

    void Init(engine::Transform* trans);
    void show();
    void hide();
    bool isShow() const { return _isShow; }
    void playLoadingPicAnim();

protected:
    void onDestroyed() override;
};

}  // namespace ui
