/*
 * Draws the actors into a shadow texture each frame and projects it onto the scene.
 * ShadowUtilsImplement forwards most facade calls to the manager that getInstance finds or adds on
 * the main camera, while the on/off and soft flags go straight to the per-run settings. simpleInit
 * builds the camera, texture, material and projector; after that update places them and the
 * BeforeDraw hook calls draw. disable takes it all down, and a later simpleInit builds it again.
 */
#include "fx/ShadowUtils.h"

#include "engine/FrameHooks.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "foundation/LayerType.h"

namespace fx {
namespace {

constexpr const char* kTextureName = "ShadowUtils";
constexpr char kDrawHook = 0;  // names the per-run drawing hook

void drawShadows() {
    if (ShadowUtils* shadows = ShadowUtils::settings()._instance.get()) shadows->draw();
}

}  // namespace

ShadowSettings& ShadowUtils::settings() {
    return engine::perRun<ShadowSettings>();
}

ShadowUtils* ShadowUtils::getInstance() {
    ShadowSettings& s = settings();
    if (ShadowUtils* live = s._instance.get()) return live;
    engine::Object* camera = engine::Object::findWithTag("MainCamera");
    if (camera == nullptr) return nullptr;
    ShadowUtils& made = camera->getOrAddBehaviour<ShadowUtils>();
    s._instance = &made;
    // drawShadows looks the manager up on each call, so the one hook also serves a manager made
    // later in the run.
    engine::addRunHookOnce(engine::FrameHook::BeforeDraw, &kDrawHook, drawShadows);
    return &made;
}

std::shared_ptr<engine::RenderTexture> ShadowUtils::makeTexture(int size) const {
    auto rt = engine::RenderTexture::make(size, size, 0);
    rt->setName(kTextureName);
    rt->setFilterMode(engine::FilterMode::Bilinear);
    rt->setAnisoLevel(0);
    rt->create();
    return rt;
}

void ShadowUtils::simpleInit(float size, float height) {
    // Stored before getRootObject, which copies _proSize into a new camera and projector.
    _proSize = size;
    _proHeight = height;
    getRootObject();
    _init = true;
}

engine::Object* ShadowUtils::getRootObject() {
    // The texture has to exist first: the camera and the material below both take it.
    if (!_RT) _RT = makeTexture(settings().RTSize);
    if (engine::Object* go = _GO.get()) return go;

    engine::Object& go = engine::Object::create("ShadowProjector");
    _GO = &go;
    const auto& layers = foundation::LayerType::get();

    engine::Camera& cam = go.addBehaviour<engine::Camera>();
    cam.setEnabled(false);  // drawn by hand, once a frame
    cam.backgroundColor = glm::vec4(0.0f);
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.cullingMask = layers.actorShadowLayerMask;
    cam.orthographic = true;
    cam.orthographicSize = _proSize;
    cam.rect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    cam.farClipPlane = 30.0f;
    cam.setTargetTexture(_RT);
    _renderCam = &cam;

    _shader = engine::Shader::Find("Custom/Shadow/ShadowDraw");

    engine::Projector& projector = go.addBehaviour<engine::Projector>();
    // Without this shader a new _mat is not made, which is why setColor and changeRTSize test it.
    if (auto shader = engine::Shader::Find("Custom/Shadow/ProjectorMultiplyFloat")) {
        _mat = std::make_shared<engine::Material>(shader);
        _mat->setTexture("_ShadowTex", _RT);
        _mat->setColor("_TintColor", _color);
    }
    projector.material = _mat;
    projector.orthographic = true;
    projector.orthographicSize = _proSize;
    projector.farClipPlane = 30.0f;
    // The complement leaves only the scene layers to receive the shadow: a mask of 0b0100 would
    // ignore every layer but bit 2.
    projector.ignoreLayers = ~layers.sceneLayerMask;
    _projector = &projector;
    return &go;
}

void ShadowUtils::update(glm::vec3 pos) {
    engine::Object* go = _GO.get();
    if (go == nullptr) return;
    // lightDIR is not normalised here, so its length scales the distance: with the defaults and
    // pos at the origin this gives (-20, 20, -6), about 28.9 units away, and a longer vector or
    // larger _proHeight can put pos past the 30-unit far plane.
    go->transform().setPosition(pos - lightDIR * _proHeight);
    go->transform().setRotation(engine::lookRotation(lightDIR));
}

void ShadowUtils::draw() {
    engine::Camera* cam = _renderCam.get();
    if (!settings().enableShadow || !_init || cam == nullptr) return;
    cam->renderWithShader(_shader, "");
}

void ShadowUtils::setColor(glm::vec4 color) {
    _color = color;
    if (_mat) _mat->setColor("_TintColor", _color);
}

void ShadowUtils::changeRTSize(int size) {
    // Kept in the settings even without a texture, so getRootObject later makes one of this size.
    settings().RTSize = size;
    if (!_RT) return;
    _RT->release();
    _RT = makeTexture(size);
    // The projector reads the texture the camera draws.
    if (engine::Camera* cam = _renderCam.get()) cam->setTargetTexture(_RT);
    if (_mat) _mat->setTexture("_ShadowTex", _RT);
}

void ShadowUtils::disable() {
    if (engine::Object* go = _GO.get()) {
        engine::Object::destroy(go);
        _shader = nullptr;
        _mat = nullptr;
        _projector = nullptr;
        _GO = nullptr;
        _renderCam = nullptr;
    }
    _init = false;
    if (_RT) {
        _RT->release();
        _RT = nullptr;
    }
}

void ShadowUtils::onDestroyed() {
    if (_RT) _RT->release();
}

void ShadowUtilsImplement::simpleInit(float size, float height) {
    if (ShadowUtils* s = ShadowUtils::getInstance()) s->simpleInit(size, height);
}

void ShadowUtilsImplement::setColor(glm::vec4 color) {
    if (ShadowUtils* s = ShadowUtils::getInstance()) s->setColor(color);
}

void ShadowUtilsImplement::disable() {
    if (ShadowUtils* s = ShadowUtils::getInstance()) s->disable();
}

// Without a main camera the size is still stored, for the manager made later.
void ShadowUtilsImplement::changeRTSize(int size) {
    if (ShadowUtils* s = ShadowUtils::getInstance())
        s->changeRTSize(size);
    else
        ShadowUtils::settings().RTSize = size;
}

void ShadowUtilsImplement::update(glm::vec3 pos) {
    if (ShadowUtils* s = ShadowUtils::getInstance()) s->update(pos);
}

bool ShadowUtilsImplement::isEnableShadow() {
    return ShadowUtils::settings().enableShadow;
}

void ShadowUtilsImplement::setEnableShadow(bool value) {
    ShadowUtils::settings().enableShadow = value;
}

void ShadowUtilsImplement::setSoftShadow(bool value) {
    ShadowUtils::settings().softShadow = value;
}

// The new direction shows at the next update, which alone places the projector.
void ShadowUtilsImplement::setLightDir(glm::vec3 lightDIR) {
    if (ShadowUtils* s = ShadowUtils::getInstance()) s->lightDIR = lightDIR;
}

}  // namespace fx
