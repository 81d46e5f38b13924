/*
 * Mirrors the hero's properties into a player record, the hero actor's own record and its display,
 * and holds state that must wait until a hero exists. A change in the hero's property dictionary
 * runs an observer, which reads the new value back, stores it and then refreshes whatever depends
 * on it. Direct update calls take the same route without touching the dictionary. Skill cooldowns
 * and buffs are cached until a hero can take them, and the last path request is kept so that it
 * can be replayed once. All of this sits in one instance per runtime, and the hero is looked up
 * afresh at each use because it may be absent.
 */
#include "data/GlobalData.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorVo.h"
#include "combat/ICombatUIManager.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "data/PlayerRecord.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/StringUtils.h"
#include "net/QVGameContext.h"

namespace data {

namespace {

using foundation::PropertyAccessor;
using foundation::QVPropertyDictionary;

// A text property read as a decimal integer; 0 when it is none or not one.
int32_t decimalOrZero(const foundation::PropertyText& text) {
    // Works on a view into the caller's text, with spaces and tabs trimmed from both ends. " +42 "
    // gives 42 and "-7" gives -7, while "12a" gives 0 because the whole text must be consumed, and
    // "3000000000" gives 0 because it overflows 32 bits.
    if (!text) return 0;
    std::string_view s = *text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus, so a plus has to be removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : 0;
}

std::string textOf(const foundation::PropertyText& text) {
    return text.value_or(std::string());
}

// An absent text goes to the splitter as an empty string, so callers need no separate check for
// it.
std::vector<int32_t> titlesOf(const foundation::PropertyText& text) {
    return foundation::StringUtils::splitToInt(textOf(text), foundation::StringUtils::SEP_line);
}

// What an observer works on: the hero (none when no hero exists), its record and display.
struct Hero {
    // Looked up when the Hero is constructed, so each one is a snapshot meant for a single call.
    // Keeping it longer could leave a stale pointer, since it owns nothing.
    actor::AbstractActor* actor = actor::ActorHelper::getMainHero();
    // The record and the display can each be null even when the actor exists, which is why the
    // observers test them separately from the hero.
    actor::ActorVo* vo() const { return actor ? actor->actorVo.get() : nullptr; }
    combat::ICombatUIManager* display() const { return actor ? actor->CombatUIMgr : nullptr; }
    explicit operator bool() const { return actor != nullptr; }
};

// The display follows the hero's camp, mode or team, and so do the other players' bars.
void barRefresh(const Hero& hero) {
    if (combat::ICombatUIManager* display = hero.display()) display->updateHpBarColor();
    actor::ActorUpdatePlayerHpBarColor event;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

// Accepts either numeric alternative of a script value; any other kind counts as 0. Integers
// beyond 2^53 may lose their lowest digits in the conversion to double.
double numberOf(const script::ScriptValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

// Reading past the end gives a default value, which numberOf turns into 0, so short argument lists
// need no length check by the caller.
script::ScriptValue valueAt(const script::ScriptArgs& values, std::size_t i) {
    return i < values.size() ? values[i] : script::ScriptValue{};
}

}  // namespace

GlobalData& GlobalData::Instance() {
    return engine::Runtime::current().singleton<GlobalData>();
}

// PlayerRecord borrows the address of a member, so the record stays valid only as long as this
// object; the destructor withdraws it.
GlobalData::GlobalData() {
    PlayerRecord::install(&playerVo);
}

GlobalData::~GlobalData() {
    // Withdraws only its own record. If another one has been installed since, that one stays in
    // place.
    if (PlayerRecord::installed(&playerVo)) PlayerRecord::install(nullptr);
}

QVPropertyDictionary& GlobalData::getHeroPD() {
    GlobalData& g = Instance();
    // Observers are attached on first access, so whoever obtains the dictionary here gets one that
    // already reports its changes. The flag keeps this to a single registration; a second one
    // would apply each change twice.
    if (!g.hasInitPDEvent) {
        registerObservers(g.heroPropertyDictionary);
        g.hasInitPDEvent = true;
    }
    return g.heroPropertyDictionary;
}

void GlobalData::registerObservers(QVPropertyDictionary& pd) {
    // Each observer reads the new value from the hero's dictionary. A cell whose type differs
    // from the catalogue's is a data error: it is logged and the change is not applied.
    auto on = [&pd](int16_t id, void (*apply)(const QVPropertyDictionary&, actor::PlayerVo&)) {
        // The callback outlives this function, so it captures only the plain function pointer, by
        // value, and finds the instance again when it runs. This is also why the lambdas passed to
        // it must not capture anything.
        pd.RegisterValueChangeEvent(id, [apply](int16_t changed) {
            GlobalData& g = Instance();
            try {
                // Each apply function reads its property before it stores anything, so a
                // PropertyError leaves the records as they were. Other exception types pass
                // through to whoever changed the property.
                apply(g.heroPropertyDictionary, g.playerVo);
            } catch (const foundation::PropertyError& e) {
                engine::Log::error("hero property {} not applied: {}", changed, e.what());
            }
        });
    };

    // The player's record is updated even without a hero, so the value is there for later use. The
    // actor's record must get the new maximum before the blood bar is redrawn.
    on(156, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int64_t v = PropertyAccessor::GetHp(p);
        player.currentRoleHpMax = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->hp_max = v;
        if (auto* display = hero.display()) display->refreshBloodBar();
    });
    on(157, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int64_t v = PropertyAccessor::GetHp_crt(p);
        player.currentRoleHp = v;
        if (Hero hero; hero) hero.actor->checkHp(0, v, true);
    });
    on(526, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int64_t v = PropertyAccessor::GetGodhp_max(p);
        player.currentRoleGodHpMax = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->god_hp_max = v;
        // A new maximum triggers a check of the current value only when that value is at least 1.
        // With a current value of 0, only the two maxima are stored.
        if (hero && player.currentRoleGodHp >= 1)
            hero.actor->checkGodHp(0, player.currentRoleGodHp, true);
    });
    on(527, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int64_t v = PropertyAccessor::GetGodhp_crt(p);
        player.currentRoleGodHp = v;
        if (Hero hero; hero) hero.actor->checkGodHp(0, v, true);
    });
    on(158, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int32_t v = PropertyAccessor::GetMp(p);
        player.currentRoleMpMax = v;
        if (auto* vo = Hero().vo()) vo->mp_max = v;
    });
    on(159, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int32_t v = PropertyAccessor::GetMp_crt(p);
        player.currentRoleMp = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->mp = v;
        if (hero) hero.actor->setMpVar(0, v);
    });
    // The speed has no copy in the player's record, so without a hero the change stays in the
    // dictionary alone.
    on(172, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const int32_t v = PropertyAccessor::GetMove_speed(p);
        if (auto* vo = hero.vo()) vo->speed = v;
        if (hero.actor->ActCtrl)
            hero.actor->ActCtrl->updateMoveSpeed(static_cast<float>(v / 1000), true);
    });
    on(1183, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const std::string v = textOf(PropertyAccessor::GetUnionname(p));
        if (auto* vo = hero.vo()) vo->factionName = v;
        if (auto* display = hero.display()) display->setUnionName(v);
    });
    on(1520, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const std::string v = textOf(PropertyAccessor::GetSpouse(p));
        player.spouseName = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->spouseName = v;
        if (auto* display = hero.display()) display->SetSpouseName(v);
    });
    on(10364, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const std::string v = textOf(PropertyAccessor::GetServername(p));
        player.serverName = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->serverName = v;
        if (auto* display = hero.display()) display->SetServerName(v);
    });
    on(10403, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const std::string v = textOf(PropertyAccessor::GetCrossserverteamname(p));
        player.crossServerTeamName = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->crossServerTeamName = v;
        if (auto* display = hero.display()) display->SetBattleTeamName(v);
    });
    on(10404, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int32_t v = PropertyAccessor::GetPkcamp(p);
        player.clan = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->clan = v;
        if (auto* display = hero.display()) display->updateNameColor();
    });
    // The id is stored in the actor's record first, and the update call that follows takes no id
    // of its own. The cloth, weapon and footprint observers keep the same order. A text that is
    // not a number is stored as 0.
    on(1502, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo())
            vo->wingResID = decimalOrZero(PropertyAccessor::GetWingmodleid(p));
        hero.actor->updateWingByWingItem();
    });
    on(1501, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo()) vo->cloth = decimalOrZero(PropertyAccessor::GetArmormodleid(p));
        hero.actor->updateModelByCloth();
    });
    on(1500, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo()) vo->updateWeapon(textOf(PropertyAccessor::GetWeaponmodleid(p)));
        hero.actor->updateWeaponByEquip();
    });
    on(1028, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (auto* display = hero.display())
            display->setTitle(titlesOf(PropertyAccessor::GetTitle(p)), false);
    });
    // Shares setTitle with property 1028; the second argument tells the two lists apart, true here
    // and false there. The raw text is also kept in the actor's record.
    on(10363, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const foundation::PropertyText v = PropertyAccessor::GetGodeviltitle(p);
        if (auto* vo = hero.vo()) vo->GodEvilTitleStr = textOf(v);
        if (auto* display = hero.display()) display->setTitle(titlesOf(v), true);
    });
    on(1223, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        Hero hero;
        if (!hero) return;
        const int32_t v = PropertyAccessor::GetChangemodelid(p);
        player.looks_ID = v;
        if (auto* vo = hero.vo()) vo->looks_ID = v;
        hero.actor->updateLooksByLooksID();
    });
    on(10062, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo()) vo->pvpMode = PropertyAccessor::GetPkmodel(p);
        barRefresh(hero);
    });
    on(10408, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        Hero hero;
        if (!hero) return;
        // The property says "hide" while the records say "show", so the value is inverted: 0 shows
        // the name information and any other number hides it.
        const bool show = PropertyAccessor::GetHidenameinfo(p) == 0;
        player.bShowNameInfo = show;
        if (auto* vo = hero.vo()) vo->bShowNameInfo = show;
        hero.actor->ShowAllUIInfo(show);
    });
    on(1000, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        // The threshold is inclusive: 9 leaves the flag off and 10 turns it on. The flag reaches
        // the player's record even without a hero; the bars and the name colour are refreshed only
        // with one.
        const bool red = PropertyAccessor::GetPkvalue(p) >= 10;
        player.red_name = red;
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo()) vo->red_name = red;
        barRefresh(hero);
        if (auto* display = hero.display()) display->updateNameColor();
    });
    on(1222, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const int64_t v = PropertyAccessor::GetTeamid(p);
        player.teamID = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->teamID = v;
        // Runs without a hero too, so the event about the other players' bars goes out in either
        // case.
        barRefresh(hero);
    });
    on(1224, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo()) vo->setShenqiEquip(textOf(PropertyAccessor::GetShenqimodelid(p)));
        hero.actor->updateEquip();
        hero.actor->UpdateFollowers(true);
    });
    on(1227, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        if (auto* vo = hero.vo())
            vo->SetFootEffect(decimalOrZero(PropertyAccessor::GetFootprintmodelid(p)));
        hero.actor->updateFootEffectShow();
    });
    on(10304, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const int32_t v = PropertyAccessor::GetHonour(p);
        if (auto* vo = hero.vo()) vo->titleLevel = v;
        if (auto* display = hero.display()) display->setTitleLevel(v);
    });
    on(10401, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const int32_t v = PropertyAccessor::GetFighttitle(p);
        if (auto* vo = hero.vo()) vo->battleTitleLevel = v;
        if (auto* display = hero.display()) display->setBattleTitleLevel(v);
    });
    on(3000, [](const QVPropertyDictionary& p, actor::PlayerVo& player) {
        const std::string v = textOf(PropertyAccessor::GetName(p));
        player.currentRoleName = v;
        Hero hero;
        if (auto* vo = hero.vo()) vo->name = v;
        if (auto* display = hero.display()) display->setName(v);
    });
    on(10156, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        if (!hero) return;
        const int32_t pet = decimalOrZero(PropertyAccessor::GetPetmodleid(p));
        // An absent, unreadable or "0" id all arrive here as 0 and remove the pet.
        if (pet != 0)
            hero.actor->AddPet(pet);
        else
            hero.actor->RemovePet();
    });
    on(10352, [](const QVPropertyDictionary& p, actor::PlayerVo&) {
        Hero hero;
        // Any non-zero property selects flag 10, and zero resets it to 0.
        if (auto* display = hero.display())
            display->setFlag(PropertyAccessor::GetIsbossownerflag(p) != 0 ? 10 : 0);
    });
}

// Writes the records directly and leaves the property dictionary alone, so no observer runs. The
// player's record is always updated; the actor follows only when sync is set and a hero exists.
void GlobalData::updatePlayerProperties(int64_t hp, int64_t hp_max, int32_t mp, int32_t mp_max,
                                        bool sync) {
    actor::PlayerVo& player = Instance().playerVo;
    player.currentRoleHp = hp;
    player.currentRoleHpMax = hp_max;
    player.currentRoleMp = mp;
    player.currentRoleMpMax = mp_max;
    Hero hero;
    if (!sync || !hero) return;
    // All four values are in the actor's record before the checks below run, so these never meet a
    // new current value next to an old maximum.
    if (auto* vo = hero.vo()) {
        vo->hp = hp;
        vo->hp_max = hp_max;
        vo->mp = mp;
        vo->mp_max = mp_max;
    }
    hero.actor->checkHp(0, hp, true);
    hero.actor->setMpVar(0, mp);
}

// Stores the id in both records without refreshing bars; the observer of property 1222 does that
// when the dictionary changes.
void GlobalData::updatePlayerTeam(int64_t id, bool isTeamLeader) {
    Instance().playerVo.teamID = id;
    if (auto* vo = Hero().vo()) vo->teamID = id;
}

void GlobalData::updatePlayerSkill(const std::vector<int32_t>& list) {
    Instance().playerVo.skillList = list;
    if (Hero hero; hero) hero.actor->updateSkill(list);
}

// A new list replaces one still waiting; the two are not merged. It is held until
// updatePlayerSkillCD finds a hero.
void GlobalData::storePlayerSkillCD(const std::vector<int32_t>& list) {
    Instance()._skillCDs = std::make_unique<std::vector<int32_t>>(list);
}

void GlobalData::updatePlayerSkillCD() {
    GlobalData& g = Instance();
    if (!g._skillCDs) return;
    Hero hero;
    if (!hero) return;  // kept for a later call
    // Taking the list out of the instance makes it single use: a second call finds nothing to
    // apply.
    const std::unique_ptr<std::vector<int32_t>> cds = std::move(g._skillCDs);
    // The list holds pairs of skill id and remaining time, and a last element without a partner is
    // ignored. For example, {101, 2500, 102, 0} sets 2.5 on skill 101 and leaves skill 102 alone.
    for (std::size_t i = 0; i + 1 < cds->size(); i += 2) {
        const int32_t skillId = (*cds)[i];
        const int32_t remaining = (*cds)[i + 1];
        combat::ISkillVo* skill =
            hero.actor->skillMgr ? hero.actor->skillMgr->getSkillBySkillId(skillId) : nullptr;
        // Dividing by 1000.0 rather than 1000 keeps the fraction. Pairs with no time left or with
        // an unknown skill are skipped, and they are not kept for another try.
        if (remaining != 0 && skill) skill->setCDTime(static_cast<float>(remaining / 1000.0));
    }
}

// Replaces the whole cache, and null drops it. The vector is copied but its elements are shared
// pointers, so the cached buffs are the same objects the caller holds.
void GlobalData::cacheBuff(const std::vector<std::shared_ptr<combat::BuffVo>>* list) {
    GlobalData& g = Instance();
    g._buffCache =
        list ? std::make_unique<std::vector<std::shared_ptr<combat::BuffVo>>>(*list) : nullptr;
}

void GlobalData::cacheBuff(int32_t buffID, float time) {
    GlobalData& g = Instance();
    if (!g._buffCache)
        g._buffCache = std::make_unique<std::vector<std::shared_ptr<combat::BuffVo>>>();
    std::shared_ptr<const TplBuff> row = CTplBuff::GetTpl(buffID);
    // An id without a template row adds nothing, though the cache may by now exist as an empty
    // list.
    if (!row) return;
    g._buffCache->push_back(std::make_shared<combat::BuffVo>(std::move(row), time));
}

void GlobalData::restoreBuff(actor::AbstractActor* hero) {
    GlobalData& g = Instance();
    // Without a hero the cache is left untouched for a later call.
    if (!hero) return;
    if (g._buffCache && hero->BuffComponent) {
        // The cache is dropped before the records start again, which may cache anew.
        const auto cache = std::move(g._buffCache);
        for (const auto& buff : *cache) hero->BuffComponent->addBuff(buff);
    }
    g._buffCache.reset();
}

void GlobalData::removeCacheBuff(int32_t id) {
    GlobalData& g = Instance();
    if (!g._buffCache) return;
    auto& cache = *g._buffCache;
    // Walks from the back so that erasing an entry shifts only those already visited. Duplicates
    // of the id are all removed, and scripts get one event for each.
    for (std::size_t i = cache.size(); i-- > 0;) {
        if (cache[i] && cache[i]->tpl && cache[i]->tpl->id == id) {
            cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
            script::CSHelper::BrocastEvent2Lua(
                "BUFF_STATE", {script::ScriptValue{int64_t{id}}, script::ScriptValue{int64_t{0}}});
        }
    }
}

// Returns a copy, so changes made by the caller do not reach the stored positions.
std::vector<TeamPositionInfo> GlobalData::getTeamPostion() {
    return Instance()._teamPosInfos;
}

// Only the latest request is kept. Kinds 1 and 2 can be replayed by recallLastSeek, and 0 stands
// for no request.
void GlobalData::recordLastSeek(int32_t kind, script::ScriptArgs values) {
    GlobalData& g = Instance();
    g._lastSeekType = kind;
    g._lastSeekdata = std::move(values);
}

void GlobalData::clearLastSeek() {
    recordLastSeek(0, {});
}

void GlobalData::recallLastSeek() {
    GlobalData& g = Instance();
    const int32_t kind = g._lastSeekType;
    // Copied so that the arguments stay intact even if the seek started below records a request of
    // its own.
    const script::ScriptArgs values = g._lastSeekdata;
    // Values missing from the record count as none.
    if (kind == 1) {
        // The first value is cut to a whole number, so 12.9 becomes 12; the other two are passed
        // on as they are.
        script::CSHelper::heroSeekPathNPC(static_cast<int32_t>(numberOf(valueAt(values, 0))),
                                          valueAt(values, 1), valueAt(values, 2));
    } else if (kind == 2) {
        // A record of {10, 5.5} is replayed as 10, 5.5 and 0, followed by two default values.
        script::CSHelper::heroSeekPathPosition(static_cast<float>(numberOf(valueAt(values, 0))),
                                               static_cast<float>(numberOf(valueAt(values, 1))),
                                               static_cast<float>(numberOf(valueAt(values, 2))),
                                               valueAt(values, 3), valueAt(values, 4));
    }
    // Clearing comes last and for every kind, so a request is replayed at most once and an unknown
    // kind is simply forgotten.
    clearLastSeek();
}

void GlobalData::clearAll() {
    clearLastSeek();
    // The null pointer picks the overload that takes a list, which drops the cache. The player's
    // record, the dictionary and its observers stay as they are.
    cacheBuff(nullptr);
}

}  // namespace data
