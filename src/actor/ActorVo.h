#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/TitleInfo.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/StringUtils.h"
#include "net/SpriteDetailInfo.h"

namespace actor {

// The value record of one actor of any kind: who it is, its kind, its numbers, its looks and
// its property dictionary. The area-of-interest code, the scene controllers, the factory and
// the scripts fill one record per actor, and the actor keeps it for its whole life.
//
// Everything here is inline and reads only the tables and the foundation, so that the game
// data and the scenes, below the actors, can make and fill records of their own. Main thread.
class ActorVo {
public:
    // Kind codes, one bit each, so that a set of kinds is a mask.
    static constexpr int32_t TYPE_HERO = 1;
    static constexpr int32_t TYPE_MONSTER = 2;
    static constexpr int32_t TYPE_PLAYER = 8;
    static constexpr int32_t TYPE_NPC = 16;
    static constexpr int32_t TYPE_PET = 32;
    static constexpr int32_t TYPE_GUARD = 64;
    static constexpr int32_t TYPE_128 = 128;
    static constexpr int32_t TYPE_FLAG = 256;
    static constexpr int32_t TYPE_COLLECT = 512;
    static constexpr int32_t TYPE_COMPANION = 2048;
    static constexpr int32_t TYPE_FAIRY = 4096;
    // The kinds a fresh record may attack: hero, monster, other player, pet, guard, kind 128
    // and the flag.
    static constexpr int32_t DEFAULT_TARGET_TYPE = 491;

    // An extra equipment part shown on the body: the part key and its character resource id
    // (0: the slot is empty).
    struct EquipPart {
        std::string key;
        int32_t resId = 0;
    };

    ActorVo() = default;
    ActorVo(const ActorVo&) = default;
    ActorVo& operator=(const ActorVo&) = default;
    virtual ~ActorVo() = default;

    // The actor's property dictionary, shared with the record it came from.
    std::shared_ptr<foundation::QVPropertyDictionary> pd;
    // The fight states it came with, ascending.
    net::SpriteDetailInfo::StateList stateList;
    bool newborn = false;
    int32_t type = 0;
    bool isBoss = false;
    int64_t masterId = 0;
    std::string instId;
    int32_t speed = 0;
    int32_t pvpMode = 3;
    int32_t targetType = DEFAULT_TARGET_TYPE;
    int32_t obj_id = 0;
    int64_t long_id = 0;
    int32_t role_id = 0;
    std::string name;
    int32_t prof = 0;
    int32_t level = 0;
    int32_t sex = 0;
    int32_t clan = 0;
    int32_t faction = 0;
    std::string factionName;
    std::string GodEvilTitleStr;
    int32_t factionPosition = 0;
    std::string spouseName;
    std::string serverName;
    std::string crossServerTeamName;
    int64_t hp = 0;
    int64_t hp_max = 0;
    int64_t god_hp = 0;
    int64_t god_hp_max = 0;
    int32_t mp = 0;
    int32_t mp_max = 0;
    std::shared_ptr<const data::TplChaRes> tplRes;
    std::string weaponStr;
    // In the order the keys were first set.
    std::vector<EquipPart> equipList;
    // Monster ids of the followers that walk beside the actor, in the order of adding.
    std::vector<int32_t> followerList;
    bool bShowGod_Colth = true;
    bool bShowGod_Equip = true;
    bool bShowEquipDetail = true;
    int32_t cloth = 0;
    int32_t equip = 0;
    int32_t god_cloth = 0;
    int32_t god_equip = 0;
    int32_t wingResID = 0;
    int32_t montResID = 0;
    bool red_name = false;
    int32_t animal_soulID = 0;
    int32_t looks_ID = 0;
    int32_t weapon_look_ID = 0;
    int64_t teamID = 0;
    int32_t FootEffectId = 0;
    int32_t default_clothRes = 0;
    int32_t default_equipRes = 0;
    int32_t default_equipRes2 = 0;
    std::shared_ptr<const data::TplMonster> tplMonster;
    std::vector<int32_t> titleList;
    std::vector<combat::TitleInfo> addTitleList;
    int32_t titleLevel = 0;
    int32_t battleTitleLevel = 0;
    int32_t aiType = 0;
    // The companions spawned for this actor; none until the first is added.
    std::optional<std::vector<int32_t>> aiPetList;
    std::string awakeTitleRefId;
    std::string FrameFacadeRefId;
    glm::vec3 cachePos{0, 0, 0};
    float cacheAngle = 0;
    bool isAgent = false;
    bool wasBorn = false;
    bool canCached = true;
    bool bShowNameInfo = true;

    // The buffs that came with the actor.
    const net::SpriteDetailInfo::BuffList& BuffList() const { return buffList_; }
    void BuffList(net::SpriteDetailInfo::BuffList list) { buffList_ = std::move(list); }

    // --- filling ---

    // Sets profession, level and sex, chooses the body, and the default AI and speed.
    virtual void fillNativeData(int32_t profession, int32_t lvl, int32_t sx, int32_t kind) {
        prof = profession;
        level = lvl;
        sex = sx;
        getAppearance(profession, sx, kind);
        aiType = 1001;
        speed = 5;
    }

    // Chooses the body resource of the kind: players by profession and sex, the other kinds
    // by their monster row's model; any other kind keeps what it has.
    void getAppearance(int32_t profession, int32_t sx, int32_t kind) {
        if (kind == TYPE_HERO || kind == TYPE_PLAYER) {
            default_clothRes = profession * 100 + sx;
            tplRes = data::CTplChaRes::GetTpl(default_clothRes);
            weaponStr = tplRes ? tplRes->weapon : std::string();
            const auto fields = split(weaponStr);
            if (fields.size() > 1) default_equipRes = toInt(fields[0]);
            return;
        }
        if (!isMonsterKind(kind) || !tplMonster) return;
        tplRes = data::CTplChaRes::GetTpl(tplMonster->res);
        if (!tplRes) {
            engine::ScriptLog::error("CTplChaRes 模型表里找不到 id-->{}", tplMonster->res);
            tplRes = data::CTplChaRes::GetTpl(102);
            return;
        }
        weaponStr = tplRes->weapon;
        if (kind == TYPE_PET && !weaponStr.empty()) {
            const auto fields = split(weaponStr);
            if (!fields.empty()) default_equipRes = toInt(fields[0]);
            if (fields.size() == 4) default_equipRes2 = toInt(fields[2]);
        }
    }

    void fillNativeDataMonster(int32_t tplId) {
        tplMonster = data::CTplMonster::GetTpl(tplId);
        if (!tplMonster) {
            engine::ScriptLog::error("fillNativeDataMonster failed:{}", tplId);
            return;
        }
        isBoss = tplMonster->kind == 2 || tplMonster->kind == 4;
        getAppearance(0, 0, TYPE_MONSTER);
        hp = hp_max = tplMonster->hp;
        mp = mp_max = tplMonster->mp;
        level = tplMonster->level;
        aiType = 1001;
        speed = tplMonster->move_speed;
        wingResID = tplRes ? toInt(tplRes->wing) : 0;
    }

    // False, with an error line, when the NPC has no monster row.
    bool fillNativeDataNPC(int32_t tplId) {
        tplMonster = data::CTplMonster::GetTpl(tplId);
        if (!tplMonster) {
            engine::Log::error("Can't find npc:{}", tplId);
            return false;
        }
        getAppearance(0, 0, TYPE_NPC);
        name = tplMonster->name;
        level = tplMonster->level;
        hp = hp_max = tplMonster->hp;
        mp = mp_max = tplMonster->mp;
        aiType = 1001;
        speed = tplMonster->move_speed;
        return true;
    }

    void fillNativeDataCollect(int32_t tplId) {
        tplMonster = data::CTplMonster::GetTpl(tplId);
        getAppearance(0, 0, TYPE_COLLECT);
        if (tplMonster) {
            name = tplMonster->name;
            level = tplMonster->level;
        }
        aiType = 3003;
    }

    void fillNativeDataPet(int32_t charResId) {
        tplMonster = data::CTplMonster::GetTpl(charResId);
        getAppearance(0, 0, TYPE_PET);
        if (tplMonster) name = tplMonster->name;
        aiType = 1001;
    }

    // A companion or another non-fighting follower: monster `monsterId` (row 708000 when
    // there is none), registered under `insId`.
    void fillNativeDataNonCombatPet(int32_t monsterId, const std::string& insId, int32_t iType) {
        tplMonster = data::CTplMonster::GetTpl(monsterId);
        if (!tplMonster) tplMonster = data::CTplMonster::GetTpl(708000);
        const std::shared_ptr<const data::TplChaRes> res =
            tplMonster ? data::CTplChaRes::GetTpl(tplMonster->res) : nullptr;
        getAppearance(0, 0, iType);
        instId = insId;
        name = tplMonster ? tplMonster->name : std::string();
        weaponStr = res ? res->weapon : std::string();
        type = iType;
        aiType = 3005;
        wingResID = tplRes ? toInt(tplRes->wing) : 0;
    }

    // --- weapons and equipment ---

    // From a weapon text: the first id, and the second one when the text has four fields;
    // an empty text falls back to the default weapons.
    virtual void updateWeapon(const std::string& text) {
        if (text.empty()) {
            updateWeapon(default_equipRes, default_equipRes2);
            return;
        }
        const auto fields = split(text);
        const int32_t first = fields.empty() ? 0 : toInt(fields[0]);
        const int32_t second = fields.size() == 4 ? toInt(fields[2]) : 0;
        updateWeapon(first, second);
    }

    // The body row's weapon text with its resource ids replaced by these.
    void updateWeapon(int32_t weaponResId, int32_t weaponResId2) {
        updateWeaponIds(weaponResId, weaponResId2);
    }

    // Rebuilds the extra equipment parts and the followers from the artifact text, one field
    // per slot.
    virtual void setShenqiEquip(const std::string& strShenqiModelId) {
        weapon_look_ID = 0;
        followerList.clear();
        std::size_t n = 0;
        forEachField(strShenqiModelId, [&](std::string_view field) {
            const std::string key = "shenqi_" + std::to_string(++n);
            const int32_t id = toInt(field);
            tplMonster = data::CTplMonster::GetTpl(id);
            if (tplMonster) {
                const auto res = data::CTplChaRes::GetTpl(tplMonster->res);
                if (!res) return;
                if (res->isFollow < 1) {
                    setEquip(key, tplMonster->res);
                } else {
                    addFollower(id);
                }
                return;
            }
            if (field != "0" && field.find(';') != std::string_view::npos) {
                const auto values = foundation::StringUtils::splitToInt(
                    field, foundation::StringUtils::SEP_semicolon);
                const int32_t profession =
                    pd ? foundation::PropertyAccessor::GetProfessionid(*pd) : 0;
                if (profession >= 1 && static_cast<std::size_t>(profession) <= values.size()) {
                    if (const auto look = data::CTplChaRes::GetTpl(values[profession - 1])) {
                        weapon_look_ID = look->id;
                        updateWeapon(std::to_string(weapon_look_ID));
                    }
                }
            } else {
                setEquip(key, 0);
            }
        });
        if (weapon_look_ID == 0) {
            const foundation::PropertyText weapon =
                pd ? foundation::PropertyAccessor::GetWeaponmodleid(*pd)
                   : foundation::PropertyText();
            updateWeapon(weapon.value_or(std::string()));
        }
    }

    void SetFootEffect(int32_t footEffectId) { FootEffectId = footEffectId; }

    // A special show piece: a follower when its model follows, else an equipment part under
    // `partKey` ("specilShowEquip" for the empty key).
    void SetSpecilShowEquipId(int32_t EquipId, const std::string& partKey) {
        tplMonster = data::CTplMonster::GetTpl(EquipId);
        if (!tplMonster) return;
        const auto res = data::CTplChaRes::GetTpl(tplMonster->res);
        if (!res) return;
        if (res->isFollow > 0) {
            addFollower(EquipId);
            return;
        }
        setEquip(partKey.empty() ? std::string("specilShowEquip") : partKey, tplMonster->res);
    }

    // The resource id of an equipment slot; 0 when empty or absent.
    int32_t getEquip(std::string_view key) const {
        for (const EquipPart& part : equipList)
            if (part.key == key) return part.resId;
        return 0;
    }
    // Adds the slot or overwrites its resource id.
    void setEquip(const std::string& key, int32_t resId) {
        for (EquipPart& part : equipList) {
            if (part.key == key) {
                part.resId = resId;
                return;
            }
        }
        equipList.push_back({key, resId});
    }
    bool hasFollower(int32_t id) const {
        return std::find(followerList.begin(), followerList.end(), id) != followerList.end();
    }

    // --- copies, titles, companions ---

    void copyData(const ActorVo& target, bool copyId, bool copyHp) {
        if (copyId) {
            instId = target.instId;
            obj_id = target.obj_id;
        }
        level = target.level;
        speed = target.speed;
        if (copyHp) {
            hp = target.hp;
            hp_max = target.hp_max;
        }
        type = target.type;
    }
    std::shared_ptr<ActorVo> getClone() const {
        auto clone = std::make_shared<ActorVo>();
        clone->copyData(*this, true, true);
        return clone;
    }

    // Appends the titles.
    void setTitle(const std::vector<int32_t>& titleArr) {
        titleList.insert(titleList.end(), titleArr.begin(), titleArr.end());
    }

    void addAIPet(int32_t tplResId) {
        if (!aiPetList) aiPetList.emplace();
        aiPetList->push_back(tplResId);
    }
    bool HasAIPet(int32_t petId) const {
        return aiPetList &&
               std::find(aiPetList->begin(), aiPetList->end(), petId) != aiPetList->end();
    }
    void removeAIPet(int32_t tplResId) {
        if (!aiPetList) return;
        const auto it = std::find(aiPetList->begin(), aiPetList->end(), tplResId);
        if (it != aiPetList->end()) aiPetList->erase(it);
    }

    // Whether this record may attack an actor of that kind.
    bool canAttackKind(int32_t kind) const { return (kind & targetType) != 0; }

    // The text of a table or server field as an int; 0 when it is not one.
    static int32_t toInt(std::string_view text) {
        int32_t value = 0;
        return foundation::StringUtils::parseInt32(text, value) ? value : 0;
    }

protected:
    // The work of updateWeapon by resource ids.
    virtual void updateWeaponIds(int32_t weaponResId, int32_t weaponResId2) {
        if (!tplRes) return;
        // The row's own text stays as it is while the copy is rewritten.
        weaponStr = tplRes->weapon;
        const Fields fields = split(tplRes->weapon);
        if (fields.size() == 4) {
            replaceAll(weaponStr, fields[0], std::to_string(weaponResId));
            replaceAll(weaponStr, fields[2], std::to_string(weaponResId2));
        } else if (fields.size() == 2) {
            replaceAll(weaponStr, fields[0], std::to_string(weaponResId));
        }
    }

private:
    static bool isMonsterKind(int32_t kind) {
        switch (kind) {
            case TYPE_MONSTER:
            case TYPE_NPC:
            case TYPE_PET:
            case TYPE_GUARD:
            case TYPE_128:
            case TYPE_FLAG:
            case TYPE_COLLECT:
            case TYPE_COMPANION:
            case TYPE_FAIRY:
                return true;
            default:
                return false;
        }
    }
    // The pieces of a "|" list (empty pieces dropped) as views into the text: all of them
    // counted, the first few kept, which is as far as the weapon texts are read.
    struct Fields {
        static constexpr std::size_t kKept = 4;
        std::array<std::string_view, kKept> kept{};
        std::size_t count = 0;
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        std::string_view operator[](std::size_t i) const { return kept[i]; }
    };
    template <class Piece>
    static void forEachField(std::string_view text, Piece&& piece) {
        foundation::StringUtils::forEachPiece(text, foundation::StringUtils::SEP_line,
                                              std::forward<Piece>(piece));
    }
    static Fields split(std::string_view text) {
        Fields fields;
        forEachField(text, [&](std::string_view piece) {
            if (fields.count < Fields::kKept) fields.kept[fields.count] = piece;
            ++fields.count;
        });
        return fields;
    }
    // Every occurrence of `from` in `text` replaced by `to`.
    static void replaceAll(std::string& text, std::string_view from, const std::string& to) {
        if (from.empty() || from == to) return;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    void addFollower(int32_t id) {
        if (!hasFollower(id)) followerList.push_back(id);
    }

    net::SpriteDetailInfo::BuffList buffList_;
};

}  // namespace actor
