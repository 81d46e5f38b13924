#pragma once

// The body row 301 (a warrior with its sword, row 501) that the actor benchmarks dress their
// actors in.

#include <memory>
#include <utility>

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

// With the sample tables loaded: the rows 301 and 501 dressed in the sample swordsman's body
// and sword (rows 1001 and 5001), whose models the built sample packages hold.
inline void addSampleWarriorRows() {
    addWarriorRows();
    for (auto [row, sample] : {std::pair{301, 1001}, std::pair{501, 5001}}) {
        auto dressed = std::make_shared<data::TplChaRes>(*data::CTplChaRes::GetTpl(sample));
        dressed->id = row;
        if (row == 301) dressed->weapon = "501|weapon_r";
        data::CTplChaRes::mDictData[row] = dressed;
    }
}

}  // namespace bench
