#include "ui/UILoadingPanel.h"

#include <cmath>

#include "boot/IPlatform.h"
#include "boot/VersionManager.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Random.h"
#include "fmt/format.h"
#include "foundation/CommonUtils.h"
#include "res/ResourceManager.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"
#include "ui/LoadingConfig.h"
#include "ui/SpecialLoadingPanel.h"
#include "ui/UIManager.h"

namespace ui {

namespace {

template <class T>
T* behaviourAt(engine::Object& root, const char* path) {
    engine::Object* o = root.findChild(path);
    return o ? o->getBehaviour<T>() : nullptr;
}

}  // namespace

UILoadingPanel* UILoadingPanel::instance() {
    return panelUnderRoot<UILoadingPanel>("Loading",
                                          "No found loading gameobject path:'UI Root/Loading'");
}

void UILoadingPanel::Init(engine::Transform* trans) {
    if (trans == nullptr) return;
    engine::Object& root = trans->object();
    texture_bg = behaviourAt<toolkit::TextureWidget>(root, "Texture");
    label_text = behaviourAt<toolkit::Label>(root, "Anchor_bottom/process/Label");
    sprite_progress = behaviourAt<toolkit::Sprite>(root, "Anchor_bottom/process/progress");
    processBG = behaviourAt<toolkit::Sprite>(root, "Anchor_bottom/process/bg");
    label_version = behaviourAt<toolkit::Label>(root, "Anchor_bottomRight/version");
    effectGo = root.findChild("Anchor_bottom/process/Effect");
    mark1 = root.findChild("Anchor_bottom/process/Mark");
    mark2 = root.findChild("Anchor_bottom/process/Mark2");
    SetProcessBarBySDkConfig();
    ReSet();
    if (SpecialLoadingPanel* special = SpecialLoadingPanel::instance()) special->show();
}

void UILoadingPanel::SetProcessBarBySDkConfig() {
    const bool showBar = loadingConfig("HideLoadingProcess", "false") != "true";
    const bool showText = loadingConfig("HideLoadingText", "false") != "true";
    if (toolkit::Sprite* s = sprite_progress.get()) s->setEnabled(showBar);
    if (toolkit::Sprite* s = processBG.get()) s->setEnabled(showBar);
    for (const auto* o : {&effectGo, &mark1, &mark2})
        if (engine::Object* object = o->get()) object->setActive(showBar);
    if (toolkit::Label* l = label_text.get()) l->setEnabled(showText);
}

void UILoadingPanel::ReSet() {
    if (toolkit::Label* l = label_text.get()) l->setText("");
    drawBar(0.0f);
    tarVal = -1.0f;
    curVal = 0.0f;
    if (toolkit::Label* l = label_version.get()) {
        std::string appVersion;
        if (auto platform = PlatformSlot::current().platform)
            appVersion = platform->GetAppVersion();
        l->setText("Game Version:" + appVersion +
                   " Resources Version:" + VersionManager::curVersion());
    }
}

void UILoadingPanel::Show() {
    object().setActive(true);
    ReSet();
    if (UIManager* manager = UIManager::instance()) manager->changeState(2);
    data::GameSetting::Instance().AutoSettingGL = false;
}

void UILoadingPanel::Hide() {
    object().setActive(false);
    if (UIManager* manager = UIManager::instance()) {
        manager->checkCurrentUIState(0);
        manager->showPendingView();
    }
    data::GameSetting::Instance().AutoSettingGL = true;
    if (SpecialLoadingPanel* special = SpecialLoadingPanel::instance()) special->hide();
}

void UILoadingPanel::UpdateProgress(float value, const std::string& msg) {
    tarVal = value;
    if (toolkit::Label* l = label_text.get()) l->setText(msg);
    SetProcessBarBySDkConfig();
}

void UILoadingPanel::UpdateText(const std::string& msg) {
    if (toolkit::Label* l = label_text.get()) l->setText(msg);
    SetProcessBarBySDkConfig();
}

void UILoadingPanel::drawBar(float value) {
    const int width = static_cast<int>(static_cast<float>(progressMaxW) * value);
    toolkit::Sprite* bar = sprite_progress.get();
    if (bar == nullptr) return;
    bar->setWidth(width);
    if (engine::Object* effect = effectGo.get()) {
        glm::vec3 p = effect->transform().localPosition();
        p.x = static_cast<float>(width) + bar->transform().localPosition().x;
        effect->transform().setLocalPosition(p);
    }
}

void UILoadingPanel::onUpdate() {
    if (tarVal >= curVal) {
        curVal = curVal + (std::min(tarVal, 1.0f) - curVal) * 0.1f;
        drawBar(curVal);
    }
    if (VersionManager::isProcessing().load(std::memory_order_acquire)) {
        const int count = VersionManager::processCnt().load(std::memory_order_acquire);
        const int total = VersionManager::processMaxNum().load(std::memory_order_acquire);
        if (count >= total) {
            UpdateProgress(0.0f, "리소스 검사 완료");
        } else {
            const float share = static_cast<float>(count) / static_cast<float>(total);
            UpdateProgress(share * 0.9f, fmt::format("리소스를 검사하는 중({0}/{1}) {2}%", count,
                                                     total, static_cast<int>(share * 100.0f)));
        }
    }
}

engine::Routine UILoadingPanel::IsDone() {
    // A panel taken off the screen (its object made inactive) no longer moves its bar, so it
    // counts as done: a hidden panel never holds up what waits for it.
    const engine::Ref<UILoadingPanel> self(this);
    while (self && self->object().activeInHierarchy() && self->curVal < 0.98f)
        co_await engine::nextFrame();
}

engine::Routine UILoadingPanel::PreLoad(int sceneId) {
    const auto row = data::CTplSceneData::GetTpl(sceneId);
    if (!row) {
        co_await engine::nextFrame();
        co_return;
    }
    // Every piece counts, an empty one too (an empty list asks for the picture of id "").
    std::vector<std::string> ids;
    std::string_view rest = row->loading_id;
    for (;;) {
        const auto comma = rest.find(',');
        ids.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    const int pick = engine::Random::shared().range(0, static_cast<int>(ids.size()));
    const std::string id = ids[static_cast<std::size_t>(pick)];
    const engine::Ref<UILoadingPanel> self(this);
    co_await ResourceManager::DoLoadLogoForLua(
        loadingPicturePath(id), [self](engine::AssetPtr asset) {
            auto texture = std::dynamic_pointer_cast<const engine::Texture>(asset);
            if (self && texture) self->SetLoadingTexture(texture);
        });
}

void UILoadingPanel::SetLoadingTexture(std::shared_ptr<const engine::Texture> pic) {
    if (toolkit::TextureWidget* t = texture_bg.get()) t->setMainTexture(std::move(pic));
}

}  // namespace ui
