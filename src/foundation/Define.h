/*
 * Names the game's numeric codes as compile-time constants, grouped by the kind of value they
 * describe. Some groups are plain codes to compare for equality, others are single bits to combine
 * with | and test with &. All are ordinary int32_t values and the same numbers recur across
 * groups, so the compiler does not notice a constant used with the wrong group.
 */
#pragma once

#include <cstdint>

namespace foundation {

// Game-wide integer constants shared by every subsystem.
struct Define {
    // Actor professions.
    static constexpr int32_t ACTOR_PRO_WARRIOR = 1;
    // Plain codes, not bits: 1 | 2 would give 3, the archer.
    static constexpr int32_t ACTOR_PRO_MAGIC = 2;
    static constexpr int32_t ACTOR_PRO_ARCHER = 3;

    // Actor types (bit flags).
    static constexpr int32_t ACTOR_TYPE_HERO = 1;
    static constexpr int32_t ACTOR_TYPE_MONSTER = 2;
    static constexpr int32_t ACTOR_TYPE_MECHAN_ROBOT = 4;
    // Types combine into a mask: hero with player is 1 | 8 = 9, and 9 & 8 is non-zero.
    static constexpr int32_t ACTOR_TYPE_PLAYER = 8;
    static constexpr int32_t ACTOR_TYPE_NPC = 16;
    static constexpr int32_t ACTOR_TYPE_PET = 32;
    static constexpr int32_t ACTOR_TYPE_GUARD = 64;
    static constexpr int32_t ACTOR_TYPE_3V3GUARD = 128;
    static constexpr int32_t ACTOR_TYPE_3V3FLAG = 256;
    static constexpr int32_t ACTOR_TYPE_COLLECT = 512;
    static constexpr int32_t ACTOR_TYPE_PARTNER = 1024;
    static constexpr int32_t ACTOR_TYPE_NONCOMBAT_PET = 2048;
    // The highest bit taken in this group; the next free one is 8192.
    static constexpr int32_t ACTOR_TYPE_FAIRY = 4096;

    // Relation and kind. The friend value equals the monster type on purpose.
    static constexpr int32_t ACTOR_TYPE_FRIEND = 2;
    // Also 2, like the monster type and the friend relation, so the number alone cannot tell the
    // three apart.
    static constexpr int32_t ACTOR_KIND_BOSS = 2;

    // Lighting models.
    static constexpr int32_t LIGHTING_MODEL_COMMON = 0;
    static constexpr int32_t LIGHTING_MODEL_SHOW = 1;
    static constexpr int32_t LIGHTING_MODEL_DIALOG = 2;
    // A code of its own, not SHOW and DIALOG combined.
    static constexpr int32_t LIGHTING_MODEL_LITE = 3;
    static constexpr int32_t LIGHTING_MODEL_FANCY = 4;

    // Control types.
    static constexpr int32_t CTRL_TYPE_NONE = 0;
    static constexpr int32_t CTRL_TYPE_NORMAL = 1;
    static constexpr int32_t CTRL_TYPE_REMOTE = 2;
    static constexpr int32_t CTRL_TYPE_SHOW = 3;
    // Differs from ACTOR_TYPE_NPC, which is 16; as an actor type, 4 would mean
    // ACTOR_TYPE_MECHAN_ROBOT.
    static constexpr int32_t CTRL_TYPE_NPC = 4;

    // Movement animation.
    static constexpr int32_t MOVE_ANIM_STATE_STAND = 0;
    static constexpr int32_t MOVE_ANIM_STATE_RUN = 1;

    // Play modes.
    static constexpr int32_t OFFLINE_MODE = 0;
    // Offline is 0, so a mode variable that is zero-initialised reads as offline play.
    static constexpr int32_t SERVER_MODE = 1;
    static constexpr int32_t LAN_MODE = 2;

    // Buff states (bit flags).
    static constexpr int32_t BUFF_STATE_STUN = 1;
    static constexpr int32_t BUFF_STATE_POISION = 2;
    static constexpr int32_t BUFF_STATE_MUTE = 4;
    // The named bits jump from 4 to 256 and then to 1024. Stun with slow is 1 | 256 = 257.
    static constexpr int32_t BUFF_STATE_SLOW = 256;
    static constexpr int32_t BUFF_STATE_INVISIBLE = 1024;

    // Player-versus-player modes.
    static constexpr int32_t PVP_MODE_PEACE = 3;
    static constexpr int32_t PVP_MODE_ALL = 8;
    // Compare these modes for equality: 9 contains the bit of PVP_MODE_ALL (8), so a bit test
    // would take clan mode for it.
    static constexpr int32_t PVP_MODE_CLAN = 9;
    static constexpr int32_t PVP_MODE_GUILD = 5;
    static constexpr int32_t PVP_MODE_TEAM = 4;
    static constexpr int32_t PVP_MODE_SERVER = 10;

    // Name colours.
    static constexpr int32_t NAMECOLOR_PLAYER_NORNAL = 0;
    // Consecutive codes from 0 to 6, one per name; a zero-initialised colour is the ordinary
    // player's.
    static constexpr int32_t NAMECOLOR_PLAYER_TEAM = 1;
    static constexpr int32_t NAMECOLOR_PLAYER_KILLER = 2;
    static constexpr int32_t NAMECOLOR_MONSTER = 3;
    static constexpr int32_t NAMECOLOR_NPC = 4;
    static constexpr int32_t NAMECOLOR_CAMP_RED = 5;
    static constexpr int32_t NAMECOLOR_CAMP_BLUE = 6;

    // Scene areas (flags; the two union-battle values are combinations, not single bits).
    static constexpr int32_t SCENE_AREA_SAFE = 2;
    static constexpr int32_t SCENE_AREA_PK = 4;
    static constexpr int32_t SCENE_AREA_DANGER = 8;
    // Equals SCENE_AREA_DANGER | SCENE_AREA_SAFE (8 | 2). Testing for a non-zero & is not enough,
    // since a plain safe area gives 2 & 10 = 2; the masked value has to equal 10.
    static constexpr int32_t SCENE_AREA_UNIONBATTLE = 10;
    // Equals SCENE_AREA_DANGER | SCENE_AREA_PK (8 | 4), so it needs the same full comparison. A
    // mask of 14 satisfies both combinations.
    static constexpr int32_t SCENE_AREA_UNIONBATTLEEDGE = 12;
    static constexpr int32_t SCENE_AREA_STALL = 16;
    static constexpr int32_t SCENE_AREA_TRADE = 32;
    static constexpr int32_t SCENE_AREA_BOSS = 64;
    static constexpr int32_t SCENE_AREA_BANQUET = 128;
    static constexpr int32_t SCENE_AREA_TRIGGER = 256;
    static constexpr int32_t SCENE_AREA_MUSIC = 512;
    static constexpr int32_t SCENE_AREA_DRAMA = 1024;
    static constexpr int32_t SCENE_AREA_QUESTION_A = 2048;
    static constexpr int32_t SCENE_AREA_QUESTION_B = 4096;
    // The highest area bit in use; a new area would take 16384.
    static constexpr int32_t SCENE_AREA_BOSS_PEACE = 8192;

    // Death effects.
    static constexpr int32_t DEATH_FX_TYPE_NONE = 0;
    static constexpr int32_t DEATH_FX_TYPE_BURN = 1;
    static constexpr int32_t DEATH_FX_TYPE_FLY = 2;
    static constexpr int32_t DEATH_FX_TYPE_EXPLODE = 3;
    // Codes 4 and 5 have no name in this group, so the values cannot be treated as a gapless
    // range.
    static constexpr int32_t DEATH_FX_TYPE_OPEN_BOX = 6;

    // Drama actor states.
    static constexpr int32_t DRAMA_ACTOR_STATE_BORN = 1;
    static constexpr int32_t DRAMA_ACTOR_STATE_DIE = 2;

    // Skill effect kinds.
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE = 1;
    static constexpr int32_t SKILL_EFFECT_HEALING_TYPE = 2;
    static constexpr int32_t SKILL_EFFECT_ATTACT_TYPE = 3;
    static constexpr int32_t SKILL_EFFECT_ATTACT_HX_TYPE = 4;
    static constexpr int32_t SKILL_EFFECT_MOVE_TYPE = 5;
    // Set apart from the run of 1 to 5, yet still below the damage kinds, which begin at 100.
    static constexpr int32_t SKILL_EFFECT_PET_TYPE = 99;

    // Damage kinds.
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_PREFIX = 100;
    // Each damage kind is the prefix plus a running number, here 100 + 1. The values are written
    // out, so changing the prefix would not move them.
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_THORNS = 101;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_BLEED = 102;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_POISON = 103;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_FROZEN = 104;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_BURN = 105;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_JS = 106;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_SS = 107;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_OT_1 = 108;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_OT_2 = 109;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_OT_3 = 110;
    static constexpr int32_t SKILL_EFFECT_DAMAGE_TYPE_OT_4 = 111;

    // Healing kinds.
    static constexpr int32_t SKILL_EFFECT_HEALING_TYPE_BUFF = 1;
    // Shares the value 2 with SKILL_EFFECT_HEALING_TYPE, which is an effect kind; the similar
    // names belong to different groups.
    static constexpr int32_t SKILL_EFFECT_HEALING_TYPE_SKILL = 2;

    // Name pad flags.
    static constexpr int32_t NAMEPAD_FLAG_NONE = 0;
    static constexpr int32_t NAMEPAD_FLAG_QUEST_UNACCEPT = 1;
    static constexpr int32_t NAMEPAD_FLAG_QUEST_UNFINISH = 2;
    // Despite the group's name these are codes to compare for equality: 1 | 2 gives 3, which means
    // finished.
    static constexpr int32_t NAMEPAD_FLAG_QUEST_FINISH = 3;
    // In binary, 10 includes the 2 of the unfinished state, another reason not to test bits here.
    static constexpr int32_t NAMEPAD_FLAG_OWNER = 10;

    // Skill attack models.
    static constexpr int32_t SKILL_ATTACK_MODEL_FRIEND = 1;
    static constexpr int32_t SKILL_ATTACK_MODEL_NEU = 2;
    static constexpr int32_t SKILL_ATTACK_MODEL_ENEMY = 3;

    // Scene logic types.
    static constexpr int32_t SCENE_LOGIC_TYPE_CROSSBATTLE = 23;
};

}  // namespace foundation
