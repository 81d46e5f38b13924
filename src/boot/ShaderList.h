#pragma once

#include <array>

#include "engine/Shader.h"

// The shaders the application ships with, by name, with the render queue their materials
// draw in unless they say otherwise: the scenes' materials, the characters' looks, the
// effects, the camera's post effects and shadows, and the interface. Start-up adds them all
// to the run; a shader some module added already keeps its queue.
struct ShaderList {
    struct Entry {
        const char* name;
        int renderQueue;
    };
    static constexpr int kGeometry = engine::Shader::kQueueGeometry;
    static constexpr int kTransparent = engine::Shader::kQueueTransparent;

    static constexpr std::array<Entry, 30> kShipped{{
        // Scenes.
        {"Custom/Scene/Stone", kGeometry},
        {"Custom/Scene/Stone_Blend", kGeometry},
        {"Custom/Scene/Water", kTransparent},
        {"Custom/Scene/Grass", engine::Shader::kQueueAlphaTest},
        {"Custom/Scene/RippleGen", kTransparent},
        {"Scene/Ground", kGeometry},
        {"Skybox/Cubemap", engine::Shader::kQueueBackground},
        // Characters.
        {"CharacterUnified_Lite", kGeometry},
        {"ActorShader/CharacterPBR", kGeometry},
        {"ActorShader/CharacterPBR_Static", kGeometry},
        {"Custom/Character/CharacterUnified_VL", kGeometry},
        {"Custom/Character/CharacterUnified_Distortion", kTransparent},
        {"Custom/Character/CharacterUnified_FlowFX", kGeometry},
        {"Dissolve/Dissolve_TexturCoords", kGeometry},
        // Effects.
        {"Custom/Effect/Additive", kTransparent},
        {"Custom/Effect/AlphaBlend", kTransparent},
        {"Custom/Effect/CrystalFlow", kTransparent},
        {"Custom/Effect/WarningCircle", kTransparent},
        {"Custom/Effect/WarningBox", kTransparent},
        {"Particles/Additive", kTransparent},
        // The camera's post effects and the shadows.
        {"Custom/Post/WaterWave", engine::Shader::kQueueOverlay},
        {"Custom/Post/RadialBlur", engine::Shader::kQueueOverlay},
        {"Custom/Post/DOF", engine::Shader::kQueueOverlay},
        {"Custom/Post/CA", engine::Shader::kQueueOverlay},
        {"Custom/Shadow/ProjectorMultiplyFloat", kTransparent},
        {"Custom/Shadow/ShadowDraw", kGeometry},
        // The interface.
        {"UI/Default", kTransparent},
        {"Unlit/Transparent Colored", kTransparent},
        {"Custom/UIBloodNum", kTransparent},
        {"Custom/UIBar", kTransparent},
    }};

    static void addAll() {
        for (const Entry& e : kShipped) engine::Shader::Add(e.name, e.renderQueue);
    }
};
