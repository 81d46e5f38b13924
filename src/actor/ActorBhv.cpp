#include "actor/ActorBhv.h"

#include <fmt/format.h>

#include <bit>
#include <optional>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "control/PathFindingHelper.h"
#include "foundation/TransformHelper.h"
#include "fx/ICameraCtrl.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

constexpr glm::vec3 kDown{0, -1, 0};
// The fewest bytes of the fields every record has: type, time, an empty key, three vectors.
constexpr std::size_t kFixedBytes = 4 + 4 + 1 + 3 * 12;
constexpr std::size_t kPointBytes = 12;
// A skill input: its position and at least the one byte of an empty key's length.
constexpr std::size_t kInputBytes = 12 + 1;

class Writer {
public:
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v) {
        const auto u = static_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void vec(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void str(const std::string& text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> bytes;
};

// Every read is checked against the end; the first one that does not fit fails the reader
// for good, and the values it gives from then on are zero.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - at_; }

    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at_ - 4 + i]) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64() {
        if (!take(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes_[at_ - 8 + i]) << (8 * i);
        return static_cast<int64_t>(v);
    }
    float f32() { return std::bit_cast<float>(u32()); }
    glm::vec3 vec() {
        const float x = f32();
        const float y = f32();
        const float z = f32();
        return {x, y, z};
    }
    std::string str() {
        // At most five groups make a 32-bit length.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28 || !take(1)) return fail();
            const uint8_t b = bytes_[at_ - 1];
            if (shift == 28 && (b & 0x70) != 0) return fail();
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (!take(length)) return {};
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + at_ - length, length);
    }
    // A count of entries of at least `entryBytes` each: not below 0, and not more than the
    // bytes left can hold.
    std::optional<std::size_t> count(std::size_t entryBytes) {
        const int32_t n = i32();
        if (!ok_ || n < 0 || static_cast<std::size_t>(n) > left() / entryBytes) {
            fail();
            return std::nullopt;
        }
        return static_cast<std::size_t>(n);
    }

private:
    bool take(std::size_t n) {
        if (!ok_ || n > left()) {
            fail();
            return false;
        }
        at_ += n;
        return true;
    }
    std::string fail() {
        ok_ = false;
        return {};
    }

    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::string vecText(const glm::vec3& v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

glm::vec3 ground(const glm::vec3& pos) {
    return control::PathFindingHelper::getRealPos(pos, kDown);
}

scene::SceneBase* currentScene() {
    return dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
}

void cameraParamsImm() {
    if (ui::AbstractControlFactory* ui = ui::AbstractControlFactory::Instance())
        if (fx::ICameraCtrl* camera = ui->GetCameraCtrl()) camera->setParamsImm();
}

}  // namespace

void ActorBhv::setFacing(float angle) {
    if (angle > 180) {
        dir = glm::vec3(0.0f);
        code = angle;
    } else {
        dir = foundation::TransformHelper::rotateByAngle(angle, glm::vec3(0, 0, 1),
                                                         glm::vec3(0, 1, 0));
    }
}

std::vector<uint8_t> ActorBhv::pack() const {
    Writer w;
    w.i32(actionType);
    w.f32(time);
    w.str(instId);
    w.vec(position);
    w.vec(dir);
    w.vec(ctrlDir);
    switch (actionType) {
        case TYPE_MOVE:
            w.i32(static_cast<int32_t>(pathData.size()));
            for (const glm::vec3& point : pathData) w.vec(point);
            break;
        case TYPE_ACTION:
            w.i32(actionState);
            break;
        case TYPE_SKILL:
            w.i32(skillID);
            w.i32(static_cast<int32_t>(skillInputData.size()));
            for (const combat::SkillInputData& input : skillInputData) {
                w.vec(input.skillPos);
                w.str(input.targetId);
            }
            break;
        case TYPE_REVIVE:
            w.i64(intData);
            break;
        default:
            break;
    }
    return std::move(w.bytes);
}

bool ActorBhv::unPack(std::span<const uint8_t> bytes) {
    if (bytes.size() < kFixedBytes) return false;
    Reader r(bytes);
    ActorBhv read;
    read.actionType = r.i32();
    read.time = r.f32();
    read.instId = r.str();
    read.position = r.vec();
    read.dir = r.vec();
    read.ctrlDir = r.vec();
    switch (read.actionType) {
        case TYPE_MOVE:
            if (auto n = r.count(kPointBytes)) {
                read.pathData.reserve(*n);
                for (std::size_t i = 0; i < *n; ++i) read.pathData.push_back(r.vec());
            }
            break;
        case TYPE_ACTION:
            read.actionState = r.i32();
            break;
        case TYPE_SKILL:
            read.skillID = r.i32();
            if (auto n = r.count(kInputBytes)) {
                read.skillInputData.reserve(*n);
                for (std::size_t i = 0; i < *n && r.ok(); ++i) {
                    combat::SkillInputData& input = read.skillInputData.emplace_back();
                    input.skillPos = r.vec();
                    input.targetId = r.str();
                }
            }
            break;
        case TYPE_REVIVE:
            read.intData = r.i64();
            break;
        default:
            break;
    }
    if (!r.ok()) return false;
    *this = std::move(read);
    return true;
}

std::string ActorBhv::getInfo() const {
    switch (actionType) {
        case TYPE_DIE:
            return fmt::format(" type:Die  time:{}", time);
        case TYPE_SKILL:
            return fmt::format(" type:Skill  time:{} skillId:{} actorPos:{}", time, skillID,
                               vecText(position));
        case TYPE_MOVE:
            if (!pathData.empty()) {
                std::string text = fmt::format(" type:Move  time:{} Path: ", time);
                for (const glm::vec3& point : pathData) text += vecText(point);
                return text;
            }
            return "NONE";
        default:
            return "NONE";
    }
}

// --- the commands ---

ActorBhvCommand ActorBhvCommandFactory::GetActorBhvCommand(int32_t actorBhvType) {
    switch (actorBhvType) {
        case ActorBhv::TYPE_MOVE:
            return &Move;
        case ActorBhv::TYPE_ACTION:
            return &DoAction;
        case ActorBhv::TYPE_SKILL:
            return &Skill;
        case ActorBhv::TYPE_DIE:
            return &Die;
        case ActorBhv::TYPE_REVIVE:
            return &Revive;
        case ActorBhv::TYPE_STOP:
            return &Stop;
        default:
            return nullptr;
    }
}

void ActorBhvCommandFactory::Move(Actor& actor, ActorBhv& bhv) {
    if (actor.isMain) {
        ActorInterpreter::CalculateDelay();
        return;
    }
    if (actor.ActCtrl) actor.ActCtrl->setRemotePath(bhv.pathData, true);
}

void ActorBhvCommandFactory::Stop(Actor& actor, ActorBhv& bhv) {
    if (actor.isMain) {
        ActorInterpreter::CalculateDelay();
        return;
    }
    if (actor.ActCtrl == nullptr) return;
    if (actor.actorVo && actor.actorVo->type == ActorVo::TYPE_PLAYER) {
        actor.ActCtrl->setRemoteMoveVector(bhv.pathData, bhv.dir, bhv.code);
    } else {
        actor.ActCtrl->setRemotePath(bhv.pathData, true);
    }
}

void ActorBhvCommandFactory::DoAction(Actor& actor, ActorBhv& bhv) {
    if (actor.isMain) return;
    if (actor.ActCtrl) actor.ActCtrl->stopMove(3, false, false);
    const glm::vec3 at = ground(bhv.position);
    actor.SetPos(at.x, at.y, at.z);
}

void ActorBhvCommandFactory::Skill(Actor& actor, ActorBhv& bhv) {
    combat::ISkillVo* skill =
        actor.skillMgr ? actor.skillMgr->getAppendSkillBySkillId(bhv.skillID) : nullptr;
    if (skill != nullptr) {
        if (skill->getCastType() == 0 && actor.ActCtrl) actor.ActCtrl->stopMove(3, false, false);
        if (actor.ActCtrl) actor.ActCtrl->smoothMove(bhv.position, 1);
        for (combat::SkillInputData& input : bhv.skillInputData)
            input.target = AOIComponent::getActor(input.targetId);
        actor.skillMgr->useSkill(skill, bhv.skillInputData, false);
    }
    if (actor.isMain) ActorInterpreter::CalculateDelay();
}

void ActorBhvCommandFactory::Die(Actor& actor, ActorBhv& bhv) {
    const std::shared_ptr<ActorVo> vo = actor.actorVo;
    const int32_t type = vo ? vo->type : 0;
    const std::string key = vo ? vo->instId : std::string();
    const int64_t monsterId = vo && vo->tplMonster ? vo->tplMonster->id : 0;
    if (type == ActorVo::TYPE_HERO || type == ActorVo::TYPE_PLAYER) {
        actor.setDead(vo->isAgent, 0, true);
        script::CSHelper::BrocastEvent2Lua("EntityDeathEvent",
                                           script::ScriptArgs{key, static_cast<int64_t>(type)});
    } else if (type == ActorVo::TYPE_MONSTER) {
        script::CSHelper::BrocastEvent2Lua(
            "EntityDeathEvent", script::ScriptArgs{key, static_cast<int64_t>(type), monsterId});
        actor.setDead(true, 2, true);
    } else {
        actor.setDead(true, 1, true);
    }
    scene::SceneBase* scene = currentScene();
    if (scene == nullptr) return;
    if (type == ActorVo::TYPE_MONSTER && scene->IsInCopy())
        script::CSHelper::BrocastEvent2Lua("Monster_Die", script::ScriptArgs{monsterId});
    if (scene->IsInPVP()) {
        Actor* killer = actor.lastHurtActor();
        const ActorVo* killerVo = killer ? killer->actorVo.get() : nullptr;
        script::CSHelper::BrocastEvent2Lua(
            "PVP_Actor_Die", script::ScriptArgs{killerVo ? killerVo->name : std::string(),
                                                static_cast<int64_t>(killerVo ? killerVo->clan : 0),
                                                static_cast<int64_t>(killerVo ? killerVo->type : 0),
                                                vo ? vo->name : std::string(),
                                                static_cast<int64_t>(vo ? vo->clan : 0),
                                                static_cast<int64_t>(type), monsterId});
    }
}

void ActorBhvCommandFactory::Revive(Actor& actor, ActorBhv& bhv) {
    actor.revive(bhv.intData);
    actor.transform().setPosition(ground(bhv.position));
    if (actor.isMain) cameraParamsImm();
}

}  // namespace actor
