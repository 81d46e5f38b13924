#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace toolkit {
class TextureWidget;
}

// The login scene's picture: when the configuration value "LoadLoginTexture" is "true", the
// streaming asset "Images/main.png" is shown full screen on `texture`, with `back` behind it;
// otherwise the object is switched off. Decided once, when the object is made.
class LoginTextureCtrl : public engine::Behaviour {
public:
    static constexpr const char* kKind = "LoginTextureCtrl";
    static constexpr const char* kPicture = "Images/main.png";

    engine::Ref<toolkit::TextureWidget> texture;
    engine::Ref<toolkit::TextureWidget> back;

    // The decision above; the scene's builder runs it once both widgets are set.
    void Apply();
};
