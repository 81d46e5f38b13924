/*
 * Reads weighted bubble texts and draws one bubble id at random, a running sum of the weights
 * deciding which. InitBubbling has to fill an item before GetNextBubbling can return a bubble.
 * ActorMsg holds the play list and counts down its timers.
 */
#include "actor/ActorMsg.h"

#include "actor/Actor.h"
#include "engine/Random.h"
#include "foundation/StringUtils.h"

namespace actor {

// Adds to the entries already present, so a second call extends the list and maxVal.
void MsgItem::InitBubbling(const std::string& str) {
    using foundation::StringUtils;
    for (const std::string& piece : StringUtils::splitToStr(str, StringUtils::SEP_comma)) {
        const auto parts = StringUtils::splitToStr(piece, {":"});
        int32_t id = 0;
        int32_t weight = 0;
        if (parts.size() < 2 || !StringUtils::parseInt32(parts[0], id) ||
            !StringUtils::parseInt32(parts[1], weight))
            continue;
        bool known = false;
        for (const auto& entry : bubbling) known = known || entry.first == id;
        // Leaving before the weight is added keeps maxVal equal to the sum of the stored weights.
        if (known) continue;
        bubbling.emplace_back(id, weight);
        maxVal += weight;
    }
}

int32_t MsgItem::bubbleFor(int32_t r) const {
    int32_t total = 0;
    // With "7:30,9:70", draws 1 to 30 give 7 and 31 to 100 give 9: r = 31 fails the first step (0,
    // 30) and matches the second (30, 100). A weight of 0 never matches.
    for (const auto& [id, weight] : bubbling) {
        const int32_t before = total;
        total += weight;
        if (before < r && total >= r) return id;
    }
    return 0;
}

int32_t MsgItem::GetNextBubbling() const {
    // Weights that add up to less than 1 leave no number to draw.
    if (bubbling.empty() || maxVal < 1) return 0;
    return bubbleFor(engine::Random::shared().range(1, maxVal + 1));
}

ActorMsg::ActorMsg(Actor* actor) : _actor(actor) {}

void ActorMsg::CheckTrigger(int triggerType) {
    Actor* actor = _actor.get();
    if (actor == nullptr || !actor->actorVo || !actor->actorVo->tplMonster) return;
    const std::string& text = actor->actorVo->tplMonster->bubbling_id;
    if (text.empty()) return;
    // The pieces are read, and no bubble is started: the play list stays empty.
    (void)foundation::StringUtils::splitToStr(text, foundation::StringUtils::SEP_comma);
}

void ActorMsg::update(float deltaTime) {
    for (std::size_t i = playList.size(); i-- > 0;) playList[i].nextCheckTime -= deltaTime;
}

}  // namespace actor
