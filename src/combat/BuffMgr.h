#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/BuffVo.h"
#include "combat/ICombatUIManager.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Ref.h"

namespace combat {

// An actor's buffs in buckets by state bit, with the replace rule by buff type and the buff
// titles shown after the actor's name (at most three at once, the others waiting).
//
// Inline, like BuffVo, for the actors' buff component below. Buckets keep the order in which
// their state bits first appeared, and so do the titles. Main thread only.
class BuffMgr {
public:
    static constexpr std::size_t MAX_SHOWING_TITLE = 3;

    using BuffList = std::vector<std::shared_ptr<BuffVo>>;
    struct Bucket {
        int32_t state = 0;
        BuffList buffs;
    };
    struct Title {
        int32_t id = 0;
        std::string text;
    };

    explicit BuffMgr(actor::AbstractActor* actor) : actor_(actor) {}

    // The buckets, by state bit.
    std::vector<Bucket> buffList;
    // The bits of the buckets that hold records.
    int32_t buffState = 0;
    // The template ids present.
    std::vector<int32_t> buffListWithId;
    // What the scale looks of the buffs do to the actor's body.
    BuffScaleLooks scaleLooks;

    // The bucket of that state bit, or none.
    BuffList* find(int32_t state) {
        for (Bucket& bucket : buffList)
            if (bucket.state == state) return &bucket.buffs;
        return nullptr;
    }
    const std::vector<Title>& activeShowingBuffSet() const { return activeShowingBuffSet_; }
    const std::vector<int32_t>& penddingBuffSet() const { return penddingBuffSet_; }

    // Files the record under its state bit. A record that does not stack (buff_add < 1)
    // first removes every record of its bucket with the same buff type.
    void addBuff(std::shared_ptr<BuffVo> buff) {
        if (!buff || !buff->tpl) return;
        const data::TplBuff& row = *buff->tpl;
        BuffList* bucket = find(buff->buffState);
        if (bucket == nullptr) {
            buffList.push_back({buff->buffState, {}});
            bucket = &buffList.back().buffs;
        }
        if (row.buff_add < 1) {
            std::vector<int32_t> sameType;
            for (const auto& old : *bucket) {
                if (old->tpl && old->tpl->buff_type == row.buff_type &&
                    std::find(sameType.begin(), sameType.end(), old->tpl->id) == sameType.end())
                    sameType.push_back(old->tpl->id);
            }
            for (int32_t id : sameType) removeBuff(id);
            bucket = find(buff->buffState);
        }
        // The title comes after the replacement, whose removal would otherwise take away
        // the title of a buff refreshed under the same template.
        if (!row.show_name.empty()) {
            if (activeShowingBuffSet_.size() < MAX_SHOWING_TITLE) {
                if (!isShowing(row.id)) {
                    activeShowingBuffSet_.push_back({row.id, row.show_name});
                    refreshName();
                }
            } else {
                addPending(row.id);
            }
        }
        bucket->push_back(buff);
        if (std::find(buffListWithId.begin(), buffListWithId.end(), row.id) == buffListWithId.end())
            buffListWithId.push_back(row.id);
        buffState |= buff->buffState;
    }

    // Ends and removes every record of the template; its title makes room for a waiting one.
    void removeBuff(int32_t buffId) {
        if (const auto row = data::CTplBuff::GetTpl(buffId)) {
            const int32_t state = BuffVo::stateBitOf(row->buff_type);
            if (BuffList* bucket = find(state)) {
                for (std::size_t i = bucket->size(); i-- > 0;) {
                    if (i >= bucket->size() || (*bucket)[i]->id() != buffId) continue;
                    const std::shared_ptr<BuffVo> buff = (*bucket)[i];
                    bucket->erase(bucket->begin() + static_cast<std::ptrdiff_t>(i));
                    const bool isEmpty = bucket->empty();
                    buff->endBuff(isEmpty);
                    std::erase(buffListWithId, buffId);
                    bucket = find(state);
                    if (bucket == nullptr) break;
                }
                if (bucket && bucket->empty()) buffState &= ~state;
            }
        }
        if (isShowing(buffId)) {
            std::erase_if(activeShowingBuffSet_, [&](const Title& t) { return t.id == buffId; });
            if (penddingBuffSet_.empty()) {
                refreshName();
            } else {
                const int32_t next = penddingBuffSet_.front();
                const auto nextRow = data::CTplBuff::GetTpl(next);
                activeShowingBuffSet_.push_back(
                    {next, nextRow ? nextRow->show_name : std::string()});
                refreshName();
                penddingBuffSet_.erase(penddingBuffSet_.begin());
            }
        } else {
            std::erase(penddingBuffSet_, buffId);
        }
        if (activeShowingBuffSet_.empty() && penddingBuffSet_.empty()) resetName();
    }

    // Shows every buff's look again (the actor's model has loaded).
    void PlayAllDisplay() {
        if (actor_.get() == nullptr || buffList.empty()) return;
        for (Bucket& bucket : buffList) {
            for (const auto& buff : bucket.buffs) {
                buff->endDisplay(true);
                buff->clearFX();
                buff->showDisplay();
            }
        }
    }

    void Dispose() {
        activeShowingBuffSet_.clear();
        penddingBuffSet_.clear();
    }

    // Empties the buckets without ending anything; the state bits and the scale looks go
    // with them, so that no bit outlives its records.
    void ClearBuffList() {
        buffList.clear();
        buffListWithId.clear();
        buffState = 0;
        scaleLooks = {};
    }

    // After records left the bucket of `state` by other ways than removeBuff (expiry, a
    // whole bucket ended): an empty bucket gives up its bit, and a template with no record
    // left gives up its id.
    void forgetGone(int32_t state) {
        BuffList* bucket = find(state);
        if (bucket == nullptr || bucket->empty()) buffState &= ~state;
        std::erase_if(buffListWithId, [&](int32_t id) { return !holds(id); });
    }

    // The actor's name with the titles on show.
    void refreshName() {
        actor::AbstractActor* actor = actor_.get();
        if (actor == nullptr || activeShowingBuffSet_.empty() || !actor->actorVo) return;
        std::string text = actor->actorVo->name + "(";
        for (std::size_t i = 0; i < activeShowingBuffSet_.size(); ++i) {
            if (i > 0) text += ",";
            text += activeShowingBuffSet_[i].text;
        }
        text += ")";
        if (ICombatUIManager* display = actor->CombatUIMgr) display->setName(text);
    }

private:
    bool holds(int32_t id) const {
        for (const Bucket& bucket : buffList)
            for (const auto& buff : bucket.buffs)
                if (buff->id() == id) return true;
        return false;
    }
    bool isShowing(int32_t id) const {
        return std::any_of(activeShowingBuffSet_.begin(), activeShowingBuffSet_.end(),
                           [&](const Title& t) { return t.id == id; });
    }
    void addPending(int32_t id) {
        if (std::find(penddingBuffSet_.begin(), penddingBuffSet_.end(), id) ==
            penddingBuffSet_.end())
            penddingBuffSet_.push_back(id);
    }
    void resetName() {
        actor::AbstractActor* actor = actor_.get();
        if (actor == nullptr || !actor->actorVo) return;
        if (ICombatUIManager* display = actor->CombatUIMgr) display->setName(actor->actorVo->name);
    }

    engine::Ref<actor::AbstractActor> actor_;
    std::vector<Title> activeShowingBuffSet_;
    std::vector<int32_t> penddingBuffSet_;
};

inline BuffScaleLooks* BuffVo::scaleLooks(actor::Actor& actor) {
    actor::QVActorBuffComponent* buffs = actor.buffComponent();
    BuffMgr* manager = buffs ? buffs->BuffMgr() : nullptr;
    return manager ? &manager->scaleLooks : nullptr;
}

}  // namespace combat
