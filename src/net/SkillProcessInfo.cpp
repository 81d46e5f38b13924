#include "net/SkillProcessInfo.h"

#include <fmt/format.h>

#include "net/QVSkillInfo.h"

namespace net {

std::string SkillProcessInfo::ToString() const {
    return fmt::format("SkillProcessInfo {0} {1} {2} {3} {4}", skillId, skillId2, dmgPhase,
                       targetId, casterId);
}

namespace {
const std::string kNoText;
}  // namespace

const std::string& ChainLightingSkillInfo::skillid() const {
    return skillIds ? skillIds->skillid : kNoText;
}

const std::string& ChainLightingSkillInfo::skillid2() const {
    return skillIds ? skillIds->skillid2 : kNoText;
}

int32_t ChainLightingSkillInfo::SkillId() const {
    return parseSkillId(skillid());
}

int32_t ChainLightingSkillInfo::SkillId2() const {
    return parseSkillId(skillid2());
}

}  // namespace net
