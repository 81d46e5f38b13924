#include "ui/SpecialLoadingPanel.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "foundation/StringUtils.h"
#include "toolkit/TextureWidget.h"
#include "ui/LoadingAlphaAnim.h"
#include "ui/LoadingConfig.h"

namespace ui {

namespace {

template <class T>
bool parse(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

// ---- slideshow configuration --------------------------------------------------------------

void UILoadingPicManager::init(toolkit::TextureWidget* widget) {
    SetLoadingPIcAnimChangeType(0);
    SetAnimTimeChange(0.0f);
    SetPicList({});
    m_texture = widget;
}

void UILoadingPicManager::SetLoadingPIcAnimChangeType(int kind) {
    if (kind != 0) {
        m_AnimChangeType = kind;
        return;
    }
    int configured = 0;
    if (parse(loadingConfig("LoadingPicAnimChangeType", "3"), configured) && configured != 0)
        m_AnimChangeType = configured;
}

void UILoadingPicManager::SetAnimTimeChange(float seconds) {
    if (seconds != 0.0f) {
        m_changeTime = seconds;
        return;
    }
    float configured = 0.0f;
    m_changeTime =
        parse(loadingConfig("LoadingPicChangeTime", "1.5"), configured) ? configured : 0.0f;
}

void UILoadingPicManager::SetPicList(const std::vector<std::string>& ids) {
    if (!ids.empty()) {
        m_picArr = ids;
        return;
    }
    const std::string configured = loadingConfig("LoadingPicList", "0,1,4,5,6");
    if (!configured.empty())
        m_picArr =
            foundation::StringUtils::splitToStr(configured, foundation::StringUtils::SEP_comma);
}

void UILoadingPicManager::StartPlayingLoadingAnim() {
    UpdateLoadingAnimWithType();
    PlayAnim();
}

void UILoadingPicManager::UpdateLoadingAnimWithType() {
    if (!m_texture || m_picArr.empty()) return;
    if (LoadingAlphaAnim* previous = _loadingAnim.get()) previous->destroy();
    _loadingAnim = nullptr;
    engine::Object* host = host_.get();
    if (host != nullptr && m_AnimChangeType == static_cast<int>(LoadingPicAnimChangeType::Alpha))
        _loadingAnim = &host->getOrAddBehaviour<LoadingAlphaAnim>();
}

void UILoadingPicManager::PlayAnim() {
    LoadingAlphaAnim* anim = _loadingAnim.get();
    if (anim == nullptr) return;
    anim->init();
    anim->UpdateLoadingPicList(m_picArr);
    anim->SetDuration(m_changeTime);
    float showing = 0.0f;
    if (!parse(loadingConfig("LoadingPicIntervalTime", ""), showing) || showing < m_changeTime)
        showing = m_changeTime;
    anim->SetIntervalTime(showing);
    anim->SetTexture(m_texture.get());
    anim->Play();
}

void UILoadingPicManager::stopAnim() {
    if (LoadingAlphaAnim* anim = _loadingAnim.get()) {
        anim->Stop();
        anim->destroy();
    }
    _loadingAnim = nullptr;
}

void UILoadingPicManager::Destroy() {
    stopAnim();
    m_texture = nullptr;
}

// ---- the overlay ------------------------------------------------------------------------

SpecialLoadingPanel::SpecialLoadingPanel(const SpecialLoadingPanel& other)
    : engine::Cloneable<SpecialLoadingPanel>(other) {}

SpecialLoadingPanel::~SpecialLoadingPanel() = default;

SpecialLoadingPanel* SpecialLoadingPanel::instance() {
    return panelUnderRoot<SpecialLoadingPanel>(
        "SpecialLoading", "No found loading gameobject path:'UI Root/SpecialLoading'");
}

void SpecialLoadingPanel::Init(engine::Transform* trans) {
    if (trans == nullptr) return;
    engine::Object& root = trans->object();
    m_transform = &root;
    engine::Object* texture = root.findChild("Texture");
    m_texture = texture ? texture->getBehaviour<toolkit::TextureWidget>() : nullptr;
    m_LoadingPicManager = std::make_unique<UILoadingPicManager>(root);
    m_LoadingPicManager->init(m_texture.get());
}

void SpecialLoadingPanel::show() {
    engine::Object* root = m_transform.get();
    if (root == nullptr || _isShow) return;
    root->setActive(true);
    if (m_LoadingPicManager) m_LoadingPicManager->StartPlayingLoadingAnim();
    _isShow = true;
}

void SpecialLoadingPanel::hide() {
    engine::Object* root = m_transform.get();
    if (root == nullptr) return;
    root->setActive(false);
    if (m_LoadingPicManager) m_LoadingPicManager->stopAnim();
    _isShow = false;
}

void SpecialLoadingPanel::playLoadingPicAnim() {
    if (m_LoadingPicManager) m_LoadingPicManager->StartPlayingLoadingAnim();
}

void SpecialLoadingPanel::onDestroyed() {
    if (m_LoadingPicManager) m_LoadingPicManager->Destroy();
}

}  // namespace ui
