#include "combat/NamePad.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <variant>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/CombatSpriteUtils.h"
#include "combat/CombatUIRoot.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplTouxianData.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/StringUtils.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "script/LuaData.h"
#include "toolkit/EventListener.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "toolkit/Widget.h"
#include "ui/UIEffectMgr.h"

namespace combat {
namespace {

constexpr const char* kPadFolder = "external_res/ui/prefab/NamePad/";
constexpr const char* kTemplateTitleFolder = "external_res/effects/prefabs/UI_eff/";
constexpr const char* kRoot = "CombatUI/NamePad";
constexpr const char* kUIRoot = "Combat_UI/NamePad";

// The pads and the parked titles of a run.
struct Pads {
    std::vector<std::unique_ptr<NamePad>> all;
    std::vector<NamePad*> pool;
    std::map<std::string, std::deque<engine::Ref<engine::Object>>> titlePool;
    engine::Ref<engine::Object> titlePoolRoot;
};

Pads& pads() {
    return engine::perRun<Pads>();
}

template <class T>
T* find(engine::Object* root, const char* path) {
    engine::Object* o = root ? root->findChild(path) : nullptr;
    return o ? o->getBehaviour<T>() : nullptr;
}

// The first widget of a kind on the object or below it, inactive ones included.
template <class T>
T* first(engine::Object& object) {
    const std::vector<T*> found = object.getBehavioursInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

void setActive(const engine::Ref<toolkit::Sprite>& sprite, bool value) {
    if (toolkit::Sprite* s = sprite.get()) s->object().setActive(value);
}

void setActive(const engine::Ref<toolkit::Label>& label, bool value) {
    if (toolkit::Label* l = label.get()) l->object().setActive(value);
}

void setText(const engine::Ref<toolkit::Label>& label, const std::string& text) {
    if (toolkit::Label* l = label.get()) l->setText(text);
}

bool hasText(const engine::Ref<toolkit::Label>& label) {
    const toolkit::Label* l = label.get();
    return l != nullptr && !l->text().empty();
}

void layerAll(engine::Object& object, int layer) {
    object.setLayer(layer);
    for (engine::Object* child : object.children()) layerAll(*child, layer);
}

// A picture on the first sprite of the object, sized to the picture; false without one.
bool showPicture(engine::Object& object, const std::string& picture) {
    toolkit::Sprite* sprite = first<toolkit::Sprite>(object);
    if (sprite == nullptr) {
        engine::Log::error(" sprite is null");
        return false;
    }
    sprite->setSpriteName(picture);
    sprite->object().setActive(true);
    sprite->makePixelPerfect();
    return true;
}

// The text of a script table under the key, none when the table or the key is missing.
std::optional<std::string> scriptText(const char* table, const std::string& key, int32_t number) {
    const auto& tables = data::GlobalData::Instance().globalLuaDatas.dic;
    const auto it = tables.find(table);
    if (it == tables.end() || !it->second) return std::nullopt;
    for (const auto& [k, v] : it->second->dic) {
        const auto* text = std::get_if<std::string>(&k);
        const auto* real = std::get_if<double>(&k);
        const auto* whole = std::get_if<int64_t>(&k);
        const bool same =
            (text && *text == key) || (real && *real == number) || (whole && *whole == number);
        if (!same) continue;
        if (const auto* value = std::get_if<std::string>(&v)) return *value;
        return std::nullopt;
    }
    return std::nullopt;
}

int32_t toInt(const std::string& text) {
    int32_t value = 0;
    foundation::StringUtils::parseInt32(text, value);
    return value;
}

}  // namespace

// --- getting and parking pads ---

NamePad* NamePad::getNamePad(actor::AbstractActor* actor, bool isShowBg) {
    Pads& p = pads();
    if (p.pool.empty()) {
        p.all.push_back(std::unique_ptr<NamePad>(new NamePad()));
        NamePad* pad = p.all.back().get();
        engine::Object* parent = CombatUIRoot::holder(kRoot);
        const engine::ObjectTemplate* tpl = CombatUIRoot::namePadTemplate();
        engine::Object& made = tpl ? engine::instantiateTemplate(tpl->root(), parent)
                                   : engine::Object::create("NamePad", parent);
        made.transform().setLocalScale(glm::vec3(1.0f));
        made.transform().setLocalPosition(CombatUIRoot::hidePos());
        made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        pad->object_ = &made;
        pad->bindWidgets();
        pad->SetBackground(isShowBg);
        pad->isShow = false;
        pad->disposed = false;
        pad->actor = actor;
        return pad;
    }
    NamePad* pad = p.pool.back();
    p.pool.pop_back();
    pad->disposed = false;
    pad->actor = actor;
    pad->SetBackground(isShowBg);
    for (auto* label :
         {&pad->unionNameTxt, &pad->spouseNameTxt, &pad->serverNameTxt, &pad->battleTeamNameTxt})
        setText(*label, "");
    if (toolkit::Sprite* s = pad->battleTitleSprite.get()) s->setSpriteName("");
    pad->setVisible(true, true);
    return pad;
}

NamePad::~NamePad() = default;

void NamePad::bindWidgets() {
    engine::Object* root = object_.get();
    nameTxt = find<toolkit::Label>(root, "text");
    unionNameTxt = find<toolkit::Label>(root, "unionName");
    spouseNameTxt = find<toolkit::Label>(root, "spouseName");
    serverNameTxt = find<toolkit::Label>(root, "serverName");
    battleTeamNameTxt = find<toolkit::Label>(root, "battleTeamName");
    flagPic = find<toolkit::Sprite>(root, "flag");
    flagTween = find<toolkit::TweenPosition>(root, "flag");
    bg = find<toolkit::Sprite>(root, "bg");
    right = find<toolkit::Sprite>(root, "right");
    lab_msg = find<toolkit::Label>(root, "msg");
    lab_msgBg = find<toolkit::Sprite>(root, "msg/Sprite");
    lab_msgArrow = find<toolkit::Sprite>(root, "msg/Sprite/Sprite");
    titleRoot = root ? root->findChild("title") : nullptr;
    touxianRoot = root ? root->findChild("effect") : nullptr;
    spr_buffAnim = find<toolkit::SpriteAnimation>(root, "BuffAnim");
    battleTitleSprite = find<toolkit::Sprite>(root, "godSprite");
    battleTitleEffectGO = root ? root->findChild("godSprite/Effect") : nullptr;
    if (toolkit::Sprite* button = right.get()) {
        toolkit::EventListener::get(button->object())
            .onClick.add(toolkit::EventListener::ObjectHandlers::Handler(
                engine::OwnerToken{this, 1}, [this](engine::Object* go) { OnLevelUpClick(go); }));
    }
}

const std::vector<NamePad*>& NamePad::namePadPool() {
    return pads().pool;
}

void NamePad::updatePool(float time) {
    for (NamePad* pad : pads().pool)
        if (pad->IsDispose()) pad->update(time);
}

void NamePad::dispose() {
    if (disposed) return;
    setDramaRelevant(false);
    infoNameTransList.clear();
    setActive(flagPic, false);
    setActive(right, false);
    disposed = true;
    setVisible(false);
    hideTime = 0;
    if (engine::Object* o = object_.get()) {
        o->transform().setLocalPosition(CombatUIRoot::hidePos());
        o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        o->transform().setLocalScale(glm::vec3(1.0f));
    }
    // Every row goes, or the next actor of this pad shows them and its titles sit above them.
    nameStr.clear();
    for (std::string* text : {&unionNameStr, &spouseNameStr, &serverNameStr, &battleTeamNameStr})
        text->clear();
    setText(nameTxt, "");
    for (auto* label : {&unionNameTxt, &spouseNameTxt, &serverNameTxt, &battleTeamNameTxt})
        setText(*label, "");
    actor.reset();
    titleLevel = 0;
    if (toolkit::Label* l = nameTxt.get()) l->setColor(glm::vec4(1.0f));
    ClearTitle();
    HideTitleMsg();
    if (engine::Object* emblem = touxianEff.get()) AddToPool(emblem);
    touxianEff.reset();
    pads().pool.push_back(this);
}

// --- showing and placing ---

void NamePad::setVisible(bool value, bool force) {
    bool show = value;
    const actor::AbstractActor* owner = actor.get();
    if (show && owner != nullptr && !owner->isMain &&
        data::GameSetting::Instance().HideOtherNamePad)
        show = false;
    if (show == isShow) return;
    isShow = show;
    engine::Object* o = object_.get();
    if (!show) {
        if (o) o->transform().setLocalPosition(CombatUIRoot::hidePos());
    } else if (o && (hideTime < -0.5f || force)) {
        o->setActive(true);
    }
    hideTime = 0;
}

void NamePad::update(float time) {
    if (isShow || hideTime < -0.5f) return;
    hideTime += time;
    if (hideTime > hideObjectTime) {
        if (engine::Object* o = object_.get()) o->setActive(false);
        hideTime = -1;
    }
}

void NamePad::updatePos(const glm::vec3& targetPos) {
    engine::Object* o = object_.get();
    if (!isShow || o == nullptr) return;
    glm::vec3 point;
    const auto projection = CombatSpriteUtils::toUISpace(targetPos, point);
    if (projection == CombatSpriteUtils::Projection::Missing) return;
    if (projection == CombatSpriteUtils::Projection::Done) {
        point += offset;
        point.z = 0;
    } else {
        const glm::vec3 hide = CombatUIRoot::hidePos();
        point = {hide.x, hide.y, 0};
    }
    o->transform().setPosition(point);
}

void NamePad::switchRoot(bool is_ui) {
    engine::Object* o = object_.get();
    if (o == nullptr) return;
    const auto& layers = foundation::LayerTypeDefine::get();
    if (is_ui && !_is_UI) {
        _is_UI = true;
        o->setParent(CombatUIRoot::holder(kUIRoot), false);
        applyChildrenLayer(layers._UI);
    } else if (!is_ui && _is_UI) {
        _is_UI = false;
        o->setParent(CombatUIRoot::holder(kRoot), false);
        applyChildrenLayer(layers.UI);
    }
}

void NamePad::applyChildrenLayer(int layer) {
    if (engine::Object* o = object_.get()) layerAll(*o, layer);
}

// --- name, rows and emblem ---

void NamePad::setName(const std::string& name) {
    nameStr = name;
    updateName(false, true);
}

void NamePad::setTitleLevel(int32_t level) {
    titleLevel = level;
    updateName(true, false);
}

void NamePad::updateName(bool updateTitleLevel, bool resetTouxianPosition) {
    setText(nameTxt, nameStr);
    if (updateTitleLevel) {
        if (engine::Object* emblem = touxianEff.get()) AddToPool(emblem);
        touxianEff.reset();
        if (titleLevel != 0) {
            if (const auto row = data::CTplTouxianData::GetTpl(titleLevel)) {
                setTouxianRootPos();
                showTouxian(*row);
            }
        }
    }
    if (resetTouxianPosition) setTouxianRootPos();
}

void NamePad::setTouxianRootPos() {
    engine::Object* root = touxianRoot.get();
    const toolkit::Label* label = nameTxt.get();
    if (root == nullptr || label == nullptr) return;
    root->transform().setLocalPosition(
        glm::vec3(-(label->width() / 2), label->object().transform().localPosition().y, 0));
}

void NamePad::showTouxian(const data::TplTouxianData& info) {
    const std::string key = info.type == 2   ? "DaskEffect_" + info.image_id
                            : info.type == 0 ? std::string("touxianPic")
                                             : std::string();
    engine::Object* root = touxianRoot.get();
    if (engine::Object* parked = GetInPool(key)) {
        touxianEff = parked;
        if (info.type == 0) {
            if (!showPicture(*parked, info.image_id)) return;
            const toolkit::Sprite* sprite = first<toolkit::Sprite>(*parked);
            parked->setParent(root, false);
            parked->transform().setLocalPosition(glm::vec3(-(sprite->width() / 2), 0, 0));
            parked->transform().setLocalScale(glm::vec3(1.0f));
        } else if (info.type == 2) {
            parked->setParent(root, false);
            parked->transform().setLocalPosition(glm::vec3(0.0f));
            parked->transform().setLocalScale(glm::vec3(1.0f));
        }
        return;
    }
    if (info.type == 0) {
        const std::string picture = info.image_id;
        ResourceManager::LoadAsset<engine::ObjectTemplate>(
            std::string(kPadFolder) + "touxianPic",
            [this, picture](std::shared_ptr<const engine::ObjectTemplate> tpl, std::any) {
                engine::Object* holder = touxianRoot.get();
                if (!tpl || holder == nullptr) return false;
                engine::Object& copy = engine::instantiateTemplate(tpl->root(), holder);
                copy.setActive(true);
                toolkit::Sprite* sprite = first<toolkit::Sprite>(copy);
                if (sprite) {
                    sprite->setSpriteName(picture);
                    sprite->makePixelPerfect();
                }
                layerAll(copy, holder->layer());
                touxianEff = &copy;
                copy.transform().setLocalPosition(
                    glm::vec3(sprite ? -(sprite->width() / 2) : 0, 0, 0));
                copy.transform().setLocalScale(glm::vec3(1.0f));
                return false;
            },
            {});
    } else if (info.type == 2) {
        touxianEff = ui::UIEffectMgr::GetEffectById(1, toInt(info.image_id), root);
    }
}

void NamePad::setRowText(engine::Ref<toolkit::Label>& label, std::string& store,
                         const std::string& name, const std::string& shown) {
    store = name;
    setText(label, name.empty() ? std::string() : shown);
    CheckSpouseNamePosition();
    CheckTitlePosition();
}

void NamePad::setUnionName(const std::string& name) {
    setRowText(unionNameTxt, unionNameStr, name, "[맹]" + name);
}

void NamePad::SetSpouseName(const std::string& name) {
    setRowText(spouseNameTxt, spouseNameStr, name, name + "의 연인");
}

void NamePad::SetServerName(const std::string& name) {
    setRowText(serverNameTxt, serverNameStr, name, name);
}

void NamePad::SetBattleTeamName(const std::string& name) {
    setRowText(battleTeamNameTxt, battleTeamNameStr, name, name);
}

void NamePad::CheckSpouseNamePosition() {
    for (auto* label : {&battleTeamNameTxt, &unionNameTxt, &serverNameTxt, &spouseNameTxt})
        if (hasText(*label)) infoNameTransList.push_back(*label);
    for (std::size_t i = 0; i < infoNameTransList.size(); ++i) {
        if (toolkit::Label* l = infoNameTransList[i].get())
            l->object().transform().setLocalPosition(
                glm::vec3(0, 54 + PosIncreaseVal * static_cast<int>(i), 0));
    }
    infoNameTransList.clear();
}

// --- titles ---

void NamePad::SetTitle(std::vector<TitleInfo> titles) {
    ClearTitle();
    std::stable_sort(titles.begin(), titles.end(), &NamePad::ComparerTitle);
    for (const TitleInfo& info : titles)
        if (engine::Object* title = GetTitle(info, this)) _titleTrans.push_back(title);
    CheckTitlePosition();
}

void NamePad::fillTitle(engine::Object& title, const TitleInfo& info) {
    switch (info.type) {
        case TitleInfo::TYPE_PIC:
            showPicture(title, info.picName);
            break;
        case TitleInfo::TYPE_LAB:
            if (toolkit::Label* label = first<toolkit::Label>(title)) {
                label->setText(info.name);
            } else {
                engine::Log::error("lab is null");
            }
            break;
        case TitleInfo::TYPE_FRAME:
            if (toolkit::SpriteAnimation* anim = first<toolkit::SpriteAnimation>(title)) {
                anim->setEnabled(false);
                anim->namePrefix = info.namePrefix;
            }
            showPicture(title, info.picName);
            break;
        default:
            break;
    }
}

engine::Object* NamePad::GetTitle(const TitleInfo& info, NamePad* pad) {
    const std::string name = info.type == TitleInfo::TYPE_PIC        ? std::string("titlePic")
                             : info.type == TitleInfo::TYPE_LAB      ? std::string("titleLab")
                             : info.type == TitleInfo::TYPE_TEMPLATE ? info.templateName
                             : info.type == TitleInfo::TYPE_FRAME    ? std::string("titleFrame")
                                                                     : std::string();
    if (engine::Object* parked = GetInPool(name)) {
        fillTitle(*parked, info);
        return parked;
    }
    engine::Object* holder = pad ? pad->titleRoot.get() : nullptr;
    engine::Object& placeholder = engine::Object::create(name, holder);
    engine::Ref<engine::Object> slot = &placeholder;
    const std::string folder =
        info.type == TitleInfo::TYPE_TEMPLATE ? kTemplateTitleFolder : kPadFolder;
    ResourceManager::LoadAsset<engine::ObjectTemplate>(
        folder + name,
        [slot, info, pad](std::shared_ptr<const engine::ObjectTemplate> tpl, std::any) {
            engine::Object* title = slot.get();
            if (!tpl || title == nullptr) return false;
            engine::Object& copy = engine::instantiateTemplate(tpl->root(), title);
            layerAll(copy, title->layer());
            fillTitle(*title, info);
            if (pad) pad->CheckTitlePosition();
            return false;
        },
        {});
    return &placeholder;
}

void NamePad::CheckTitlePosition() {
    int h = 0;
    for (const std::string* text :
         {&unionNameStr, &spouseNameStr, &serverNameStr, &battleTeamNameStr})
        if (!text->empty()) h += PosIncreaseVal;
    engine::Object* root = titleRoot.get();
    for (const auto& ref : _titleTrans) {
        engine::Object* title = ref.get();
        if (title == nullptr) continue;
        const toolkit::Widget* widget = first<toolkit::Widget>(*title);
        const int half = widget ? widget->height() / 2 : 20;
        h += half;
        if (root) {
            layerAll(*title, root->layer());
            title->setParent(root, false);
        }
        title->transform().setLocalPosition(glm::vec3(0, h, 0));
        title->transform().setLocalScale(glm::vec3(1.0f));
        h += half;
    }
}

void NamePad::ClearTitle() {
    for (const auto& ref : _titleTrans) {
        engine::Object* title = ref.get();
        if (title == nullptr) continue;
        if (!title->children().empty()) {
            AddToPool(title);
        } else {
            engine::Object::destroy(title);
        }
    }
    _titleTrans.clear();
}

engine::Object* NamePad::titlePoolRoot() {
    Pads& p = pads();
    if (engine::Object* live = p.titlePoolRoot.get()) return live;
    engine::Object& made = engine::Object::create("TitlePool");
    made.setSurvivesSceneChange(true);
    made.transform().setPosition({-1000, -1000, 0});
    p.titlePoolRoot = &made;
    return &made;
}

void NamePad::AddToPool(engine::Object* trans) {
    if (trans == nullptr) return;
    trans->setParent(titlePoolRoot(), false);
    trans->transform().setLocalPosition(glm::vec3(0.0f));
    pads().titlePool[trans->name()].push_back(trans);
}

engine::Object* NamePad::GetInPool(const std::string& name) {
    auto& pool = pads().titlePool;
    const auto it = pool.find(name);
    if (it == pool.end()) return nullptr;
    while (!it->second.empty()) {
        engine::Object* parked = it->second.front().get();
        it->second.pop_front();
        if (parked != nullptr) return parked;
    }
    return nullptr;
}

void NamePad::SetTitleVisible(bool visible) {
    if (engine::Object* root = titleRoot.get()) root->setActive(visible);
}

// --- the small widgets ---

void NamePad::SetBattleTitleLevel(int32_t level) {
    const std::string key = std::to_string(level);
    if (toolkit::Sprite* sprite = battleTitleSprite.get()) {
        if (const auto picture = scriptText("BattleTitleSprite", key, level)) {
            sprite->setSpriteName(*picture);
            sprite->object().setActive(true);
        } else {
            sprite->object().setActive(false);
        }
    }
    if (engine::Object* effect = battleTitleEffectGO.get()) {
        if (const auto id = scriptText("BattleTitleEffect", key, level)) {
            effect->setActive(true);
            ui::UIEffectMgr::GetEffectById(1, toInt(*id), effect);
        } else {
            effect->setActive(false);
        }
    }
}

void NamePad::setFlag(int32_t state) {
    toolkit::Sprite* flag = flagPic.get();
    if (flag == nullptr) return;
    const char* picture = nullptr;
    switch (state) {
        case 0:
            flag->object().setActive(false);
            break;
        case 1:
            picture = "tanhao_yellow";
            break;
        case 2:
            picture = "wenhao_black";
            break;
        case 3:
            picture = "wenhao_blue";
            break;
        case 10:
            picture = "flag_bossdl";
            break;
        default:
            break;
    }
    if (picture != nullptr) {
        flag->object().setActive(true);
        ReSetflagPicPos(state == 10);
        flag->setSpriteName(picture);
    }
    flag->makePixelPerfect();
}

void NamePad::ReSetflagPicPos(bool isOwner) {
    toolkit::TweenPosition* tween = flagTween.get();
    if (tween == nullptr) return;
    tween->from = isOwner ? glm::vec3(0, 130, 0) : glm::vec3(0, 90, 0);
    tween->to = isOwner ? glm::vec3(0, 145, 0) : glm::vec3(0, 105, 0);
}

void NamePad::SetBuffAnim(const std::string& namePrefix) {
    toolkit::SpriteAnimation* anim = spr_buffAnim.get();
    if (anim == nullptr) return;
    if (!namePrefix.empty()) {
        anim->namePrefix = namePrefix;
        anim->object().setActive(true);
    } else {
        anim->object().setActive(false);
    }
}

void NamePad::ShowTitleMsg(const std::string& msg, const glm::vec3& at) {
    toolkit::Label* label = lab_msg.get();
    if (label == nullptr) return;
    label->object().setActive(true);
    label->object().transform().setLocalPosition(at);
    label->setText(msg);
    for (const auto* sprite : {&lab_msgBg, &lab_msgArrow})
        if (toolkit::Sprite* s = sprite->get()) s->updateAnchors();
}

void NamePad::HideTitleMsg() {
    setActive(lab_msg, false);
}

void NamePad::OnLevelUpClick(engine::Object*) {
    const actor::AbstractActor* owner = actor.get();
    if (owner == nullptr) return;
    const int64_t objId = owner->actorVo ? owner->actorVo->obj_id : 0;
    script::CSHelper::BrocastEvent2Lua("CopyGuardRequestLevelUp", {script::ScriptValue{objId}});
}

void NamePad::setDramaRelevant(bool value) {
    if (value == _dramaRelevant) return;
    _dramaRelevant = value;
    setActive(nameTxt, !value);
}

void NamePad::SetBackground(bool state) {
    setActive(bg, state);
}

void NamePad::SetNameTextState(bool state) {
    setActive(nameTxt, state);
}

void NamePad::setLevelUpFlag(bool state) {
    setActive(right, state);
}

void NamePad::setColor(const glm::vec4& color) {
    if (toolkit::Label* l = nameTxt.get()) l->setColor(color);
}

}  // namespace combat
