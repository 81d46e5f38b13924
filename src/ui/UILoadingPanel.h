#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/ISceneLoading.h"

namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
class TextureWidget;
}  // namespace toolkit

namespace ui {

// The loading screen of scene switches, of the resource check and of server entry ("UI
// Root/Loading"): a background picture, a bar that glides a tenth of the way to its target
// every frame, a text line and a version label. While it shows, the UI is in its Loading
// state, so view opens wait; hiding it re-derives the state and flushes them.
class UILoadingPanel : public engine::Cloneable<UILoadingPanel>, public ISceneLoading {
public:
    int progressMaxW = 1065;  // the bar's full width
    engine::Ref<toolkit::TextureWidget> texture_bg;
    engine::Ref<toolkit::Label> label_text;
    engine::Ref<toolkit::Sprite> sprite_progress;
    engine::Ref<toolkit::Sprite> processBG;
    engine::Ref<toolkit::Label> label_version;
    engine::Ref<engine::Object> effectGo;  // rides on the bar's tip
    engine::Ref<engine::Object> mark1;
    engine::Ref<engine::Object> mark2;
    float tarVal = -1.0f;  // the target fraction; -1: none yet
    float curVal = 0.0f;   // the fraction shown

    // The panel, attached to "UI Root/Loading" on first use; none (logged) without it.
    static UILoadingPanel* instance();

    void Hide() override;
    void Init(engine::Transform* trans) override;
    // Ends in the first frame the bar shows at least 0.98, or once the panel is off the screen
    // (its object inactive).
    engine::Routine IsDone() override;
    void ReSet() override;
    void Show() override;
    void UpdateProgress(float value, const std::string& msg) override;
    // Picks one of the scene's loading pictures at random as the background.
    engine::Routine PreLoad(int sceneId) override;
    void SetLoadingTexture(std::shared_ptr<const engine::Texture> pic) override;

    void UpdateText(const std::string& msg);
    void SetProcessBarBySDkConfig();

protected:
    void onUpdate() override;

private:
    void drawBar(float value);
};

}  // namespace ui
