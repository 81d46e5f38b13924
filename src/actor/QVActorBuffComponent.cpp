#include "actor/QVActorBuffComponent.h"

#include "actor/Actor.h"
#include "combat/BuffMgr.h"
#include "combat/BuffVo.h"
#include "combat/ICombatUIManager.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplBuff.h"

namespace actor {

using combat::BuffVo;

QVActorBuffComponent::QVActorBuffComponent() = default;
QVActorBuffComponent::~QVActorBuffComponent() = default;

void QVActorBuffComponent::init(Actor* actor) {
    buffMgr_ = std::make_unique<combat::BuffMgr>(actor);
}

void QVActorBuffComponent::addBuff(int32_t buffId, float leftTime, bool showText) {
    Actor* actor = ParentT();
    if (actor != nullptr && actor->isDead) return;
    auto row = data::CTplBuff::GetTpl(buffId);
    if (!row) return;
    auto buff = std::make_shared<BuffVo>(std::move(row));
    buff->leftTime = leftTime;
    addBuff(std::move(buff));
}

void QVActorBuffComponent::addBuff(std::shared_ptr<BuffVo> buff) {
    if (!buff || !buff->tpl || !buffMgr_) return;
    buff->ownerActor = ParentT();
    buffMgr_->addBuff(buff);
    buff->startBuff(buff->leftTime);
}

void QVActorBuffComponent::startBuffInVo() {
    if (!buffMgr_) return;
    for (std::size_t b = 0; b < buffMgr_->buffList.size(); ++b) {
        const auto list = buffMgr_->buffList[b].buffs;
        startBuffList(list);
    }
}

void QVActorBuffComponent::startBuffList(const std::vector<std::shared_ptr<BuffVo>>& list) {
    for (const auto& buff : list) {
        buff->ownerActor = ParentT();
        buff->startBuff(buff->leftTime);
    }
}

bool QVActorBuffComponent::hasBuff(int32_t buffId) const {
    const auto row = data::CTplBuff::GetTpl(buffId);
    if (!row || !buffMgr_) return false;
    const auto* list = buffMgr_->find(BuffVo::stateBitOf(row->buff_type));
    if (list == nullptr) return false;
    for (const auto& buff : *list)
        if (buff->id() == buffId) return true;
    return false;
}

BuffVo* QVActorBuffComponent::FindAShowingBuff() const {
    if (!buffMgr_) return nullptr;
    BuffVo* best = nullptr;
    float most = -1;
    for (const auto& bucket : buffMgr_->buffList) {
        for (std::size_t i = bucket.buffs.size(); i-- > 0;) {
            BuffVo* buff = bucket.buffs[i].get();
            if (!buff->tpl || buff->tpl->show_name.empty()) continue;
            if (buff->leftTime > most) {
                most = buff->leftTime;
                best = buff;
            }
        }
    }
    return best;
}

void QVActorBuffComponent::removeBuff(int32_t buffId) {
    if (buffMgr_) buffMgr_->removeBuff(buffId);
}

void QVActorBuffComponent::endBucket(std::size_t b) {
    // Ended one by one from the last; the one at index 0 goes last and ends as the empty one.
    while (b < buffMgr_->buffList.size() && !buffMgr_->buffList[b].buffs.empty()) {
        auto& list = buffMgr_->buffList[b].buffs;
        const std::shared_ptr<BuffVo> buff = list.back();
        list.pop_back();
        buff->endBuff(list.empty());
    }
    if (b < buffMgr_->buffList.size()) buffMgr_->forgetGone(buffMgr_->buffList[b].state);
}

std::size_t QVActorBuffComponent::bucketIndex(int32_t state) const {
    for (std::size_t b = 0; b < buffMgr_->buffList.size(); ++b)
        if (buffMgr_->buffList[b].state == state) return b;
    return buffMgr_->buffList.size();
}

void QVActorBuffComponent::removeBuffState(int32_t state) {
    if (!buffMgr_ || (state & buffMgr_->buffState) == 0) return;
    const std::size_t b = bucketIndex(state);
    if (b == buffMgr_->buffList.size()) return;
    endBucket(b);
    buffMgr_->buffState &= ~state;
}

void QVActorBuffComponent::removeAllBuff_dead() {
    if (buffMgr_)
        for (std::size_t b = 0; b < buffMgr_->buffList.size(); ++b) endBucket(b);
    Actor* actor = ParentT();
    if (actor && actor->CombatUIMgr && actor->actorVo)
        actor->CombatUIMgr->setName(actor->actorVo->name);
}

void QVActorBuffComponent::removeAllBuff_scene() {
    if (!buffMgr_) return;
    Actor* actor = ParentT();
    if (actor == nullptr || !actor->isMain) {
        for (std::size_t b = 0; b < buffMgr_->buffList.size(); ++b) endBucket(b);
        return;
    }
    // The hero keeps its records; the cache holds the same ones for the next hero.
    std::vector<std::shared_ptr<BuffVo>> cache;
    for (const auto& bucket : buffMgr_->buffList) {
        for (std::size_t i = bucket.buffs.size(); i-- > 0;) cache.push_back(bucket.buffs[i]);
        if (bucket.buffs.empty()) buffMgr_->buffState &= ~bucket.state;
    }
    data::GlobalData::cacheBuff(&cache);
}

void QVActorBuffComponent::updateBuff(float deltaTime) {
    if (!buffMgr_) return;
    for (std::size_t b = 0; b < buffMgr_->buffList.size(); ++b) {
        std::size_t count = buffMgr_->buffList[b].buffs.size();
        for (std::size_t i = buffMgr_->buffList[b].buffs.size(); i-- > 0;) {
            if (b >= buffMgr_->buffList.size()) return;
            auto& list = buffMgr_->buffList[b].buffs;
            if (i >= list.size()) continue;
            BuffVo* buff = list[i].get();
            buff->update(deltaTime);
            if (buff->leftTime > 0 || buff->forever) continue;
            --count;
            const std::shared_ptr<BuffVo> keep = list[i];
            keep->endBuff(count == 0);
            if (b < buffMgr_->buffList.size()) {
                auto& after = buffMgr_->buffList[b].buffs;
                if (i < after.size() && after[i] == keep)
                    after.erase(after.begin() + static_cast<std::ptrdiff_t>(i));
                // A buff run out lets go of its bucket's bit and its id like a removed one,
                // or a silence that ran out would go on refusing skills.
                buffMgr_->forgetGone(buffMgr_->buffList[b].state);
            }
        }
    }
}

void QVActorBuffComponent::destroy() {
    if (!buffMgr_) return;
    for (auto& bucket : buffMgr_->buffList)
        for (std::size_t i = bucket.buffs.size(); i-- > 0;) bucket.buffs[i]->clearFX();
}

void QVActorBuffComponent::Dispose() {
    if (buffMgr_) buffMgr_->Dispose();
}

void QVActorBuffComponent::PlayAllDisplay() {
    if (buffMgr_) buffMgr_->PlayAllDisplay();
}

}  // namespace actor
