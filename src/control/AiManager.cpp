#include "control/AiManager.h"

namespace control {

void AiManager::addAI(int type) {
    for (const auto& ai : ais_) {
        if (ai->type() == type) {
            current_ = ai.get();
            return;
        }
    }
    ais_.push_back(std::make_unique<AiBase>(type));
    current_ = ais_.back().get();
}

}  // namespace control
