#pragma once

// The body row 301 (a warrior with its sword, row 501) that the actor benchmarks dress their
// actors in.

#include <memory>

#include "data/tpl/CTplChaRes.h"

namespace bench {

inline void addWarriorRows() {
    auto body = std::make_shared<data::TplChaRes>();
    body->id = 301;
    body->name = "warrior";
    body->cha_mod = "m301";
    body->weapon = "501|hand_r";
    body->center = "1000|2000|1500|500";
    data::CTplChaRes::mDictData[301] = body;
    auto weapon = std::make_shared<data::TplChaRes>();
    weapon->id = 501;
    weapon->cha_mod = "w501";
    data::CTplChaRes::mDictData[501] = weapon;
}

}  // namespace bench
