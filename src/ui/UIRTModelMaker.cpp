#include "ui/UIRTModelMaker.h"

#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "fx/ProcessCam.h"
#include "toolkit/Canvas.h"

namespace ui {

void UIRTModelMaker::onCreated() {
    rawImage = object().getBehaviour<toolkit::RawImage>();
}

void UIRTModelMaker::SetUp() {
    const char* name = isHdrMode ? "Hidden/UI-HdrRawImage" : "UI/Default";
    shader = engine::Shader::Find(name);
    if (!shader) shader = engine::Shader::Add(name);
    if (toolkit::RawImage* image = rawImage.get())
        image->material = std::make_shared<engine::Material>(shader);
    if (fx::ProcessCam* cam = processCam.get()) cam->InitCam(isHdrMode, width, height);
    SetUpTexture();
}

void UIRTModelMaker::SetUpTexture() {
    fx::ProcessCam* cam = processCam.get();
    toolkit::RawImage* image = rawImage.get();
    if (cam == nullptr || image == nullptr) return;
    if (isHdrMode)
        cam->SetHdrRawImage(*image);
    else
        cam->SetRawImage(*image);
}

bool UIRTModelMaker::showsCamera() const {
    const fx::ProcessCam* cam = processCam.get();
    const toolkit::RawImage* image = rawImage.get();
    if (cam == nullptr || image == nullptr || !cam->mainTexture) return false;
    if (!isHdrMode) return image->texture == cam->mainTexture;
    return image->material && image->material->getTexture("_MainTex") == cam->mainTexture &&
           image->material->getTexture("_AlphaTex") == cam->alphaTexture;
}

void UIRTModelMaker::RefreshMode() {
    SetUp();
    SetUpTexture();
}

void UIRTModelMaker::OnInitScreen() {
    const engine::Screen& screen = engine::Screen::shared();
    width = screen.width;
    height = screen.height;
    SetUp();
    SetUpTexture();
}

}  // namespace ui
