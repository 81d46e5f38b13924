#pragma once

#include <memory>

#include "data/tpl/CTplBuff.h"

namespace combat {

// A buff on an actor: its table row and its remaining time in seconds.
struct BuffVo {
    std::shared_ptr<const data::TplBuff> tpl;
    float leftTime = 0;
};

}  // namespace combat
