/*
 * Runs everything shown over one actor's head: name pad, health bars, floating numbers and timed
 * title messages. Control starts with init(), which binds the actor, and start(), which builds the
 * bars from the actor's data; update() then drives it all once a frame. Setters mostly forward to
 * the name pad and do nothing while there is none. Numbers pass through two timed queues before
 * they become flying objects, and title messages wait in a queue of their own. Visibility is the
 * product of several flags, kept apart so that one switch does not forget another. The flying
 * objects are pooled, so each has to be given back with dispose().
 */
#include "combat/CombatUIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/FlyProcess.h"
#include "combat/HpBar.h"
#include "combat/INamePad.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplTitleData.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace combat {
namespace {

constexpr float kFlyLife = 0.8f;

// One switch per run, shared by the managers of all actors.
struct FlySwitch {
    bool on = true;
};

// Gives null both without a scene and for a scene that is not a SceneBase, so callers need only
// one check.
const scene::SceneBase* currentScene() {
    return dynamic_cast<const scene::SceneBase*>(scene::LevelManager::existingScene());
}

// Falls back to 0 without a scene or its data, a value that none of the checks here treat as
// special.
int specialLogic() {
    const scene::AbstractScene* current = scene::LevelManager::existingScene();
    return current && current->sceneData ? current->sceneData->speciallogic_type : 0;
}

// Title messages are timed against this clock, not by adding up the deltaTime given to update().
double now() {
    return engine::Runtime::current().time().realtimeSinceStartup();
}

// The template of a number kind with the value written in.
std::string withNumber(std::string_view pattern, const std::string& number) {
    // Replaces only the first slot and returns a pattern without one unchanged. The pattern
    // "NUM,{0:D1},_du,1,0,0" with 57 becomes "NUM,57,_du,1,0,0".
    std::string text(pattern);
    constexpr std::string_view slot = "{0:D1}";
    if (const std::size_t at = text.find(slot); at != std::string::npos)
        text.replace(at, slot.size(), number);
    return text;
}

std::string withValue(std::string_view pattern, int64_t value) {
    return withNumber(pattern, std::to_string(value));
}

// The images and digit styles of the number kinds shown as templates.
std::string_view templateOf(int type) {
    switch (type) {
        case 4:
            return "IMG,0,msz_hx,1,0,0|NUM,{0:D1},_baoji,1,0,0";
        case 29:
            return "IMG,0,font_jingyan_main,1,0,0|NUM,{0:D1},_jingyan,1,0,0";
        case 31:
            return "IMG,0,font_jinbi_main,1,0,0|NUM,{0:D1},_jingyan,1,0,0";
        case 42:
            return "IMG,0,font_neigong_main,1,0,0|NUM,{0:D1},_jingyan,1,0,0";
        case 102:
            return "IMG,0,icon_liuxue,1,0,0|NUM,{0:D1},_fire,1,0,0";
        case 103:
            return "IMG,0,icon_du,1,0,0|NUM,{0:D1},_du,1,0,0";
        case 104:
            return "IMG,0,icon_bingding,1,0,0|NUM,{0:D1},_bingbing,1,0,0";
        case 105:
            return "IMG,0,icon_fire,1,0,0|NUM,{0:D1},_fire,1,0,0";
        case 107:
            return "IMG,0,icon_ss,1,0,0|NUM,{0:D1},_ss,1,0,0";
        case 108:
            return "IMG,0,icon_ot_1,1,0,0|NUM,{0:D1},_ot_1,1,0,0";
        case 109:
            return "IMG,0,icon_ot_2,1,0,0|NUM,{0:D1},_ot_2,1,0,0";
        case 110:
            return "IMG,0,icon_ot_3,1,0,0|NUM,{0:D1},_ot_3,1,0,0";
        case 111:
            return "IMG,0,icon_ot_4,1,0,0|NUM,{0:D1},_ot_4,1,0,0";
        default:
            // The empty view means that the kind has no template, and flyValue() then uses the
            // plain role or monster digits.
            return {};
    }
}

// The names other players carry in the scenes that hide who they are.
std::string placeholderName(int logicType) {
    switch (logicType) {
        case 14:
            return "[ff2828]적군";
        case 16:
            return "[ff2828]도전자";
        default:
            // initNamepad() asks only for 14, 16 and 18, so this case is the one for 18.
            return "[ff2828]상대";
    }
}

}  // namespace

const glm::vec4 CombatUIManager::normalColor{0.9294f, 0.8823f, 0.6745f, 1};
const glm::vec4 CombatUIManager::killerColor{1, 0, 0, 1};
const glm::vec4 CombatUIManager::teamColor{0, 1, 0, 1};
const glm::vec4 CombatUIManager::campRedColor{1, 0.157f, 0.157f, 1};
const glm::vec4 CombatUIManager::campBlueColor{0.41f, 0.717f, 1, 1};
const glm::vec4 CombatUIManager::monsterColor{0.9765f, 0.9294f, 0.8784f, 1};
const glm::vec4 CombatUIManager::npcColor{100.0f / 255, 196.0f / 255, 244.0f / 255, 1};
const glm::vec2 CombatUIManager::bloodBarRatio{0.22f, 0.03f};

// Returns a reference, so callers flip the switch through it. It is checked when a number is
// queued, so numbers already waiting still fly after it is turned off.
bool& CombatUIManager::showBloodFly() {
    return engine::perRun<FlySwitch>().on;
}

CombatUIManager::CombatUIManager() : bloodBarScale(bloodBarRatio) {}

CombatUIManager::~CombatUIManager() = default;

// Gives null when the actor is gone or is not a full Actor, so head() has no mount point in those
// cases.
actor::Actor* CombatUIManager::realActor() const {
    actor::AbstractActor* a = actor_.get();
    return a ? a->asActor() : nullptr;
}

engine::Object* CombatUIManager::head() const {
    actor::Actor* a = realActor();
    return a ? a->HeadMountPoint() : nullptr;
}

bool CombatUIManager::sceneShowsInfo() const {
    const scene::SceneBase* current = currentScene();
    return current != nullptr && current->IsNeedShowInfo();
}

// --- creation ---

void CombatUIManager::init(actor::AbstractActor* actorIn, bool initUI) {
    // Must come before start(), which reads the mount point and health from this actor. Without
    // initUI the pad is left to the first showNamePad(true).
    actor_ = actorIn;
    if (initUI && namePad == nullptr) createPad();
}

void CombatUIManager::createPad() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    namePad = factory ? factory->CreateNamePad(actor_.get(), false) : nullptr;
    if (namePad) namePad->setOffset({0, 0.02f, 0});
    // Set even when no pad came out, so showNamePad() makes no second attempt until dispose()
    // clears it.
    finishCreateNamepad = true;
}

void CombatUIManager::start() {
    // Type, scale and visibility may have been set before the bars existed; they were only stored
    // then and take effect here.
    bloodBar = std::make_unique<HpBar>();
    bloodBar->init(bloodBarType, bloodBarScale, head(), {0, 0.04f, 0});
    bloodBar->setVisible(showBloodBar_);
    otherBloodBar = std::make_unique<HpBar>();
    // The second bar shows god_hp and hangs a little lower, at 0.017 against 0.04. It stays hidden
    // until refreshGodBloodBar() finds something to show.
    otherBloodBar->init(7, bloodBarScale, head(), {0, 0.017f, 0});
    otherBloodBar->setVisible(false);
    refreshBloodBar();
    refreshGodBloodBar();
    // Comes after init() so that a custom sprite replaces the one belonging to the bar type.
    if (!hpBarSprite.empty()) bloodBar->changeTex(hpBarSprite);
    initNamepad();
}

void CombatUIManager::initNamepad() {
    if (namePad == nullptr) return;
    applyPadVisibility();
    actor::AbstractActor* a = actor_.get();
    if (a == nullptr || !a->actorVo) return;
    const actor::ActorVo& vo = *a->actorVo;
    const int logic = specialLogic();
    const bool hiddenScene = logic == 14 || logic == 16 || logic == 18;
    std::string name = vo.name;
    if (vo.type == actor::ActorVo::TYPE_GUARD) {
        // The name is put together from the level and the actor's name, each in its own colour
        // tag. A guard of level 12 reads "Lv.12" in white, followed by the name in green.
        name = fmt::format("[ffffff]Lv.{}[-] [3acb2f]{}[-]",
                           script::CSHelper::GetGuardLevel(vo.obj_id), vo.name);
    } else if (vo.type == actor::ActorVo::TYPE_PLAYER && hiddenScene) {
        name = placeholderName(logic);
    } else if ((vo.type == actor::ActorVo::TYPE_PET && hiddenScene) ||
               vo.type == actor::ActorVo::TYPE_COMPANION || vo.type == actor::ActorVo::TYPE_FAIRY) {
        name.clear();
    }
    // Goes through setName() and not straight to the pad, so that the camp rule for special scenes
    // applies here as well.
    setName(name);
    setTitleLevel(vo.titleLevel);
    setUnionName(vo.factionName);
    setBattleTitleLevel(vo.battleTitleLevel);
}

// --- forwarders ---

void CombatUIManager::setName(const std::string& name) {
    if (namePad == nullptr) return;
    actor::AbstractActor* a = actor_.get();
    const bool player =
        a && a->actorVo && (a->isMain || a->actorVo->type == actor::ActorVo::TYPE_PLAYER);
    if (player && specialLogic() == 22) {
        // The camp stands in for the name.
        std::string camp;
        // Without property data the camp stays empty and the pad shows no name at all. Side 0 has
        // the same result, side 2 gives the first camp and any other side the second.
        if (const auto& pd = a->actorVo->pd) {
            const uint8_t side = foundation::PropertyAccessor::GetGodevilcamp(*pd);
            camp = side == 2 ? "[ff5252]영야 군단" : side != 0 ? "[7fb8f1]신들의 동맹" : "";
        }
        namePad->setName(camp);
        return;
    }
    namePad->setName(name);
}

void CombatUIManager::setFlag(int32_t state) {
    if (namePad) namePad->setFlag(state);
}

void CombatUIManager::setLevelUpState(bool state) {
    if (namePad) namePad->setLevelUpFlag(state);
}

void CombatUIManager::SetColor(const glm::vec4& color) {
    if (namePad) namePad->setColor(color);
}

void CombatUIManager::ShowBuffAnim(const std::string& namePrefix) {
    if (namePad) namePad->setBuffAnim(namePrefix);
}

void CombatUIManager::switchLayerType(int32_t _UI) {
    if (namePad) namePad->switchRoot(_UI != 0);
}

void CombatUIManager::setDramaRelevant(bool drama) {
    if (namePad == nullptr) return;
    applyPadVisibility();
    namePad->setDramaRelevant(drama);
}

void CombatUIManager::setTitleLevel(int32_t level) {
    // Where the scene shows no such information the value is dropped, not stored, so it has to be
    // set again after a change to a scene that does. The neighbouring setters follow the same
    // rule.
    if (namePad && sceneShowsInfo()) namePad->setTitleLevel(level);
}

void CombatUIManager::setUnionName(const std::string& name) {
    if (namePad && sceneShowsInfo()) namePad->setUnionName(name);
}

void CombatUIManager::SetSpouseName(const std::string& name) {
    if (namePad && sceneShowsInfo()) namePad->SetSpouseName(name);
}

void CombatUIManager::SetServerName(const std::string& name) {
    if (namePad && sceneShowsInfo()) namePad->SetServerName(name);
}

void CombatUIManager::SetBattleTeamName(const std::string& name) {
    const scene::SceneBase* current = currentScene();
    // The team name has the narrower condition: the scene must show information and be a
    // cross-battle scene too.
    if (namePad && sceneShowsInfo() && current && current->IsInCrossBattleScene())
        namePad->SetBattleTeamName(name);
}

void CombatUIManager::setBattleTitleLevel(int32_t level) {
    if (namePad && sceneShowsInfo()) namePad->SetBattleTitleLevel(level);
}

void CombatUIManager::setTitleList(const std::vector<TitleInfo>& titles, bool PowerSet) {
    // PowerSet skips the scene check but still needs a pad.
    if (namePad && (PowerSet || sceneShowsInfo())) namePad->SetTitle(titles);
}

void CombatUIManager::setTitle(const std::vector<int32_t>& titleArr, bool PowerSet) {
    std::vector<TitleInfo> titles;
    for (int32_t id : titleArr) {
        const auto row = data::CTplTitleData::GetTpl(id);
        // An id without a table row is skipped, so the list may come out shorter than titleArr.
        if (!row) continue;
        TitleInfo info;
        // The index falls as the type rises: type 3 gives 97, type 10 gives 90.
        info.index = 100 - row->type;
        info.type = row->type;
        info.name = row->name;
        info.picName = row->image_id;
        info.namePrefix = row->namePrefix;
        titles.push_back(std::move(info));
    }
    setTitleList(titles, PowerSet);
}

void CombatUIManager::ShowTitle(bool show) {
    actor::AbstractActor* a = actor_.get();
    if (!show || a == nullptr || !a->actorVo) return;
    const actor::ActorVo& vo = *a->actorVo;
    std::vector<TitleInfo> titles;
    for (int32_t id : vo.titleList) {
        const auto row = data::CTplTitleData::GetTpl(id);
        if (!row) continue;
        TitleInfo info;
        info.index = 100 - row->type;
        // All of these are shown as pictures, whatever type the row has; the row's type only goes
        // into the index.
        info.type = TitleInfo::TYPE_PIC;
        info.picName = row->image_id;
        titles.push_back(std::move(info));
    }
    // The faction line needs both an id and a name. Its index of 1000 keeps it well apart from the
    // titles, which get 100 minus their type.
    if (vo.faction != 0 && !vo.factionName.empty()) {
        TitleInfo info;
        info.index = 1000;
        info.type = TitleInfo::TYPE_LAB;
        info.name = "[06ff00]【" + script::CSHelper::GetFactionPositionName(vo.factionPosition) +
                    "】" + vo.factionName;
        titles.push_back(std::move(info));
    }
    titles.insert(titles.end(), vo.addTitleList.begin(), vo.addTitleList.end());
    setTitleList(titles, false);
}

// --- visibility ---

void CombatUIManager::applyPadVisibility() {
    // Both flags must be on. showNamePad_ follows the single calls, controlShowNamePad the overall
    // switch in ShowAllUIInfo(), so a single call cannot bring the pad back while everything is
    // hidden.
    if (namePad) namePad->setVisible(showNamePad_ && controlShowNamePad);
}

void CombatUIManager::showNamePad(bool show) {
    showNamePad_ = show;
    // Late creation for an actor whose init() made no pad. The new pad knows nothing yet, so
    // initNamepad() has to fill in name and titles at once.
    if (show && !finishCreateNamepad) {
        createPad();
        initNamepad();
    }
    if (namePad == nullptr) return;
    applyPadVisibility();
    actor::AbstractActor* a = actor_.get();
    const bool boss = a && a->actorVo && a->actorVo->isBoss;
    // A boss keeps its pad, but the name text on it is switched off.
    namePad->SetNameTextState(!boss);
}

void CombatUIManager::showBloodBar(bool show) {
    actor::AbstractActor* a = actor_.get();
    const bool boss = a && a->actorVo && a->actorVo->isBoss;
    // A refused request returns before showBloodBar_ changes, so the flag never claims a bar that
    // may not be shown. Hiding is never refused.
    if (show && (boss || alwaysNotShowBloodBar)) return;
    showBloodBar_ = show;
    if (bloodBar) bloodBar->setVisible(show && !alwaysNotShowBloodBar);
    // The second bar also needs showOtherBar, which refreshGodBloodBar() keeps up to date.
    if (otherBloodBar) otherBloodBar->setVisible(show && !alwaysNotShowBloodBar && showOtherBar);
}

void CombatUIManager::ShowAllUIInfo(bool bShow) {
    // Both control flags are written before the call that reads them. Were alwaysNotShowBloodBar
    // cleared only after showBloodBar(true), the request would be refused and the bars would stay
    // hidden.
    controlShowNamePad = bShow;
    showNamePad(bShow);
    alwaysNotShowBloodBar = !bShow;
    showBloodBar(bShow);
}

void CombatUIManager::checkBloodBarVisible() {
    if (bloodBar) bloodBar->resetVisible(showBloodBar_);
    if (otherBloodBar) otherBloodBar->resetVisible(showBloodBar_ && showOtherBar);
}

// --- bars ---

void CombatUIManager::refreshBloodBar() {
    actor::AbstractActor* a = actor_.get();
    // A hidden bar keeps its old fill until a refresh that comes after it is shown.
    if (!showBloodBar_ || !bloodBar || a == nullptr || !a->actorVo) return;
    const actor::ActorVo& vo = *a->actorVo;
    // Health below 1 counts as empty and skips the division, and health above the maximum is
    // capped. So 250 of 1000 gives 0.25, and 1200 of 1000 gives 1.
    const float value =
        vo.hp < 1 ? 0.0f
                  : std::min(1.0f, static_cast<float>(vo.hp) / static_cast<float>(vo.hp_max));
    bloodBar->setValue(value);
}

void CombatUIManager::refreshGodBloodBar() {
    actor::AbstractActor* a = actor_.get();
    if (!otherBloodBar || a == nullptr || !a->actorVo) return;
    const actor::ActorVo& vo = *a->actorVo;
    // Without a maximum or with nothing left the second bar is hidden, not shown empty.
    if (vo.god_hp_max < 1 || vo.god_hp < 1) {
        showOtherBar = false;
        otherBloodBar->setVisible(false);
        return;
    }
    // Noted even while the bars are hidden, so that a later showBloodBar(true) knows to bring this
    // bar back too.
    showOtherBar = true;
    if (showBloodBar_) {
        otherBloodBar->setVisible(true);
        otherBloodBar->setValue(
            std::min(1.0f, static_cast<float>(vo.god_hp) / static_cast<float>(vo.god_hp_max)));
    }
}

void CombatUIManager::changeBloodBarType(int32_t type, float scale) {
    // The scale applies to the base ratio, not to the current size, so repeated calls do not add
    // up. A scale of 2 gives 0.44 x 0.06.
    bloodBarScale = bloodBarRatio * scale;
    bloodBarType = type;
    // Before start() the stored type and scale are enough. On a live bar only type 2 changes the
    // texture; the other types change just the size.
    if (!bloodBar) return;
    if (type == 2) bloodBar->changeTex("bb_hp");
    bloodBar->changeScale(bloodBarScale);
    if (otherBloodBar) otherBloodBar->changeScale(bloodBarScale);
}

void CombatUIManager::updateHpBarColor() {
    if (bloodBar && !hpBarSprite.empty()) bloodBar->changeTex(hpBarSprite);
}

// --- name colours ---

void CombatUIManager::setNameColor(int type) {
    // The killer colour does not replace the team colour. The request is only noted in
    // lastNameColorType and the name stays as it is.
    if (type == 2 && nameColorType == 1) {
        lastNameColorType = 2;
        return;
    }
    nameColorType = type;
    // The order is the meaning of the type numbers: 0 normal, 1 team, 2 killer, 3 monster, 4 NPC,
    // 5 red camp, 6 blue camp. Any other number falls back to normal.
    static const glm::vec4* const colours[] = {&normalColor,  &teamColor, &killerColor,
                                               &monsterColor, &npcColor,  &campRedColor,
                                               &campBlueColor};
    SetColor(type >= 0 && type <= 6 ? *colours[type] : normalColor);
}

void CombatUIManager::updateNameColor() {
    actor::AbstractActor* a = actor_.get();
    if (a == nullptr || !a->actorVo) return;
    const actor::ActorVo& vo = *a->actorVo;
    // The kind of actor gives the base colour. A clan of 1 or 2 overrides it, and red_name counts
    // only without such a clan.
    int type = vo.type == actor::ActorVo::TYPE_NPC       ? 4
               : vo.type == actor::ActorVo::TYPE_MONSTER ? 3
                                                         : 0;
    if (vo.clan == 2) {
        type = 5;
    } else if (vo.clan == 1) {
        type = 6;
    } else if (vo.red_name) {
        type = 2;
    }
    lastNameColorType = type;
    setNameColor(type);
    // Comes last because in a PVP scene the union decides, and its colour must win over the one
    // just set.
    updatePVPInfo();
}

void CombatUIManager::updateCampInfo() {
    actor::AbstractActor* a = actor_.get();
    if (a == nullptr || !a->actorVo) return;
    if (a->actorVo->clan == 1) setNameColor(5);
    if (a->actorVo->clan == 2) setNameColor(6);
}

void CombatUIManager::updatePVPInfo() {
    actor::AbstractActor* a = actor_.get();
    const scene::SceneBase* current = currentScene();
    if (a == nullptr || !a->actorVo || current == nullptr || !current->IsInPVP()) return;
    const actor::ActorVo& vo = *a->actorVo;
    // The player's own actor and pets keep the colour they have.
    if (a->isMain || vo.type == actor::ActorVo::TYPE_PET) return;
    const actor::AbstractActor* hero = net::QVGameContext::Instance()->getHero();
    const std::string heroUnion = hero && hero->actorVo ? hero->actorVo->factionName : "";
    // An actor without a union counts as an opponent even when the hero has none either, so two
    // empty names do not make allies.
    if (heroUnion != vo.factionName || vo.factionName.empty()) {
        if (nameColorType != 6) lastNameColorType = nameColorType;
        setNameColor(5);
        changeBloodBarType(2, 1);
        // Only players have the bar forced on; other opponents get the colour and bar type but
        // keep their visibility.
        if (vo.type == actor::ActorVo::TYPE_PLAYER) showBloodBar(true);
    } else {
        setNameColor(6);
        changeBloodBarType(1, 1);
    }
}

// --- floating numbers ---

void CombatUIManager::addFly(int64_t value, float waitTime, const std::string& data, int32_t type,
                             int32_t fontSize, bool isCritical, bool isMiss, bool self,
                             float offsetY) {
    if (!showBloodFly()) return;
    FlyQueueItem item;
    item.value = value;
    item.type = type;
    item.fontSize = fontSize;
    item.isCrit = isCritical;
    item.isMiss = isMiss;
    // The side is recorded at queueing time, so a later change of isAllyBlood does not alter
    // numbers already waiting.
    item.isAlly = isAllyBlood;
    item.selfFire = self;
    item.data = data;
    item.offsetY = offsetY;
    item.time = waitTime;
    if (type == 0) {
        // Checked before the push, so at most 11 wait: the twelfth drops the oldest. This keeps a
        // burst of hits from trailing far behind the fight. The other queue has no such limit.
        if (flyBloodQueue.size() > 10) flyBloodQueue.pop_front();
        flyBloodQueue.push_back(std::move(item));
    } else {
        flyOtherQueue.push_back(std::move(item));
    }
}

void CombatUIManager::updateFlyQueue(float deltaTime) {
    // The timers run on below zero while a queue is idle, so the next number entering it flies at
    // the first update.
    flyBloodTimer -= deltaTime;
    flyOtherTimer -= deltaTime;
    for (auto [queue, timer] :
         {std::pair{&flyBloodQueue, &flyBloodTimer}, std::pair{&flyOtherQueue, &flyOtherTimer}}) {
        // Each queue releases at most one number per update and has its own timer, so waiting
        // damage numbers do not hold up the other kinds.
        if (queue->empty() || *timer > 0) continue;
        // Moved out before pop_front(), which destroys the queue's element.
        const FlyQueueItem item = std::move(queue->front());
        queue->pop_front();
        // The item's waiting time starts counting after it has flown: it delays the next number in
        // the same queue, not itself.
        flyValue(item.value, item.data, item.type, item.fontSize, item.isCrit, item.isMiss,
                 item.isAlly, item.selfFire, item.offsetY);
        *timer = item.time;
    }
}

void CombatUIManager::flyValue(int64_t value, const std::string& strData, int type, int fontSize,
                               bool isCritical, bool isMiss, bool isAlly, bool self,
                               float offsetY) {
    engine::Object* mount = head();
    // Without an actor or a mount point the number is dropped, as it has already left its queue.
    if (actor_.get() == nullptr || mount == nullptr) return;
    const glm::vec3 origin = mount->transform().position();
    const glm::vec3 offset{0, offsetY, 0};
    // Type -2 takes its text as it is and uses the other kind of flying object, which has a list
    // of its own.
    if (type == -2) {
        FlyProcessToolkit* fp = FlyProcessToolkit::getInstance();
        if (fp->initCommon(strData, kFlyLife, fontSize, origin, offset, mount)) {
            fp_NGUIList.push_back(fp);
        } else {
            fp->dispose();
        }
        return;
    }
    FlyProcess* fp = FlyProcess::getInstance();
    bool started = false;
    const glm::vec4 white = FlyProcess::colorList[0];
    auto templated = [&](const std::string& data) {
        return fp->initCommon(data, FlyProcess::TYPE_ANCHOR_CENTER, kFlyLife, origin, offset, mount,
                              true);
    };
    if (type == -1) {
        // Type -1 brings a complete template, so value is not written into it.
        started = templated(strData);
    } else if (type == 0 || (type == 99 && value >= 0)) {
        started = fp->initBlood(value, isCritical, isMiss, self, isAlly, kFlyLife, white, origin,
                                offset, mount);
    } else if (type == 99) {
        // The loss as a positive number, in unsigned arithmetic so that the lowest value
        // has one too.
        started = templated(withNumber("IMG,0,partner_hb,1,0,0|NUM,{0:D1},_pet,1,0,0",
                                       std::to_string(0 - static_cast<uint64_t>(value))));
    } else if (const std::string_view pattern = templateOf(type); !pattern.empty()) {
        started = templated(withValue(pattern, value));
    } else {
        // Any type without a template ends here, where only the side picks the digit style.
        started = templated(
            withValue(isAlly ? "NUM,{0:D1},_role,1,0,0" : "NUM,{0:D1},_monster,1,0,0", value));
    }
    if (started) {
        // Only a number that started joins the list. One that did not is given back at once, since
        // update() would never reach it.
        fpList.push_back(fp);
    } else {
        fp->dispose();
    }
}

void CombatUIManager::destroyAllFly() {
    // Ends the flying numbers in fpList and empties both queues, so nothing waiting can start
    // later. The numbers of type -2 are left to dispose().
    for (FlyProcess* fp : fpList) fp->dispose();
    fpList.clear();
    flyBloodQueue.clear();
    flyOtherQueue.clear();
}

// --- title messages ---

void CombatUIManager::addTitleMsg(const std::string& msg, float time, float delayTime,
                                  const glm::vec3& offset, bool instant) {
    ActorTitleMsg title;
    title.msg = msg;
    title.time = time;
    title.delayTime = delayTime;
    title.offset = offset;
    // An instant message replaces the current one, while the messages already queued stay and
    // follow it.
    if (instant || !isShowTitleMsg) {
        showTitleMsg(std::move(title));
    } else {
        titleMsgQueue.push_back(std::move(title));
    }
}

void CombatUIManager::showTitleMsg(ActorTitleMsg msg) {
    // The old message is taken down at once, because the new one may still have a delay to wait
    // out.
    if (isShowTitleMsg && namePad) namePad->HideTitleMsg();
    const double at = now();
    // The delay comes on top of the showing time. With time 3 and delay 1, a message accepted at
    // 10 appears at 11 and ends at 14.
    msg.endTime = at + msg.time + msg.delayTime;
    msg.startTime = at + msg.delayTime;
    msg.isPlay = false;
    curTitleMsg = std::move(msg);
    // Set during the delay as well, so messages arriving meanwhile queue up instead of replacing
    // this one.
    isShowTitleMsg = true;
}

void CombatUIManager::updateTitleMsg() {
    if (!isShowTitleMsg) return;
    const double at = now();
    if (at < curTitleMsg.startTime) return;
    // The pad is told once per message, on the first update at or after the start time.
    if (!curTitleMsg.isPlay) {
        if (namePad) namePad->ShowTitleMsg(curTitleMsg.msg, curTitleMsg.offset);
        curTitleMsg.isPlay = true;
    }
    if (at < curTitleMsg.endTime) return;
    if (!titleMsgQueue.empty()) {
        ActorTitleMsg next = std::move(titleMsgQueue.front());
        titleMsgQueue.pop_front();
        // The delay of a queued message counts from here, when its turn comes, and not from when
        // it was added.
        showTitleMsg(std::move(next));
    } else {
        if (namePad) namePad->HideTitleMsg();
        isShowTitleMsg = false;
    }
}

void CombatUIManager::clearTitleMsg() {
    titleMsgQueue.clear();
    if (namePad) namePad->HideTitleMsg();
    isShowTitleMsg = false;
}

// --- the frame ---

void CombatUIManager::update(float deltaTime) {
    // Runs backwards because erase() moves only the entries behind i, which have been visited
    // already; no number is skipped or updated twice.
    for (std::size_t i = fpList.size(); i-- > 0;) {
        FlyProcess* fp = fpList[i];
        fp->update(deltaTime);
        if (fp->finished) {
            // Taken off the list before dispose(), so the list never holds an object that has been
            // given back.
            fpList.erase(fpList.begin() + static_cast<std::ptrdiff_t>(i));
            fp->dispose();
        }
    }
    for (std::size_t i = fp_NGUIList.size(); i-- > 0;) {
        FlyProcessToolkit* fp = fp_NGUIList[i];
        fp->update(deltaTime);
        if (fp->finished) {
            fp_NGUIList.erase(fp_NGUIList.begin() + static_cast<std::ptrdiff_t>(i));
            fp->dispose();
        }
    }
    if (bloodBar) bloodBar->update(deltaTime);
    if (otherBloodBar) otherBloodBar->update(deltaTime);
    if (namePad && !namePad->IsDispose()) {
        namePad->update(deltaTime);
        // The pad is moved to the mount point on every update. Without a mount point it stays
        // where it was.
        if (engine::Object* mount = head()) namePad->updatePos(mount->transform().position());
    }
    // Comes after the flying numbers were advanced, so one released now gets its first step in the
    // next update.
    updateFlyQueue(deltaTime);
    updateTitleMsg();
}

void CombatUIManager::dispose() {
    destroyAllFly();
    // destroyAllFly() does not cover this list, so its objects are given back here.
    for (FlyProcessToolkit* fp : fp_NGUIList) fp->dispose();
    fp_NGUIList.clear();
    if (bloodBar) bloodBar->dispose();
    if (otherBloodBar) otherBloodBar->dispose();
    if (namePad) namePad->dispose();
    namePad.reset();
    // Lets a later showNamePad(true) create a pad again.
    finishCreateNamepad = false;
    titleMsgQueue.clear();
}

}  // namespace combat
