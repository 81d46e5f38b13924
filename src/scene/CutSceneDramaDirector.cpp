/*
 * Tracks one current cutscene out of a map filled from the drama object's children. Both playDrama
 * forms check the request and end in start, which drops the previous play's listener and preload,
 * announces the new one and launches preloadThenPlay on the host. currentCS_ is the shared token:
 * the routine and the finish listener compare it with their own cutscene and give up when another
 * has taken over.
 */
#include "scene/CutSceneDramaDirector.h"

#include <algorithm>
#include <iterator>

#include "engine/Object.h"
#include "scene/ActorHandle.h"
#include "script/CSHelper.h"

namespace scene {

// With fireTime 10, duration 5 and waitTime 2 the line ends at 15: a waiting line jumps to 15,
// another to 13. A waitTime of 8 would give 7, so the max holds it at 10.
void LineActor::skipThis(engine::Cutscene& cutscene, const engine::CutsceneLineItem& line) {
    const float end = line.fireTime + line.duration;
    cutscene.setRunningTime(line.waiting() ? end : std::max(line.fireTime, end - line.waitTime));
}

engine::CutsceneLineItem* LineActor::currentLine(engine::Cutscene& cutscene) {
    engine::CutsceneLineItem* shown = nullptr;
    for (engine::CutsceneLineItem* line : cutscene.itemsOf<engine::CutsceneLineItem>())
        if (line->fired() && !line->ended()) shown = line;
    return shown;
}

void CutSceneDramaDirector::init(engine::Object* dramaObject) {
    dramaList_.clear();
    if (dramaObject == nullptr) return;
    for (std::size_t i = 0; i < dramaObject->childCount(); ++i) {
        engine::Object* child = dramaObject->child(i);
        if (auto* cutscene = child->getBehaviour<engine::Cutscene>())
            dramaList_[child->name()] = Entry{cutscene, false};
    }
}

bool CutSceneDramaDirector::IsPlay() const {
    engine::Cutscene* cs = currentCS_.get();
    return cs != nullptr && cs->isPlaying();
}

bool CutSceneDramaDirector::containsKey(const std::string& id) const {
    return dramaList_.find(id) != dramaList_.end();
}

// Only triggered plays are limited to once. The played flag is set by any start, so a drama first
// played untriggered also refuses a later trigger, until init rebuilds the map.
bool CutSceneDramaDirector::playDrama(engine::Behaviour* host, const std::string& id,
                                      actor::AbstractActor* triggerActor, bool isTrigger) {
    if (host == nullptr) return false;
    auto it = dramaList_.find(id);
    if (it == dramaList_.end() || !it->second.cutscene) return false;
    if (isTrigger && it->second.played) return false;
    return start(host, it->second, triggerActor);
}

// The index counts in name order, as the map is sorted: for children "b" and "a", index 0 plays
// "a".
bool CutSceneDramaDirector::playDrama(engine::Behaviour* host, int index) {
    if (host == nullptr || index < 0 || index >= static_cast<int>(dramaList_.size())) return false;
    auto it = std::next(dramaList_.begin(), index);
    if (!it->second.cutscene) return false;
    return start(host, it->second, nullptr);
}

bool CutSceneDramaDirector::start(engine::Behaviour* host, Entry& entry,
                                  actor::AbstractActor* triggerActor) {
    engine::Cutscene* cs = entry.cutscene.get();
    if (engine::Cutscene* previous = currentCS_.get(); previous && finishedId_ != 0)
        previous->removeFinishedListener(finishedId_);
    finishedId_ = 0;
    if (engine::Behaviour* previousHost = preloadHost_.get(); previousHost && preload_.running())
        previousHost->stopRoutine(preload_);
    currentCS_ = cs;
    entry.played = true;
    // Set before DramaStart fires, so its handlers can already read the trigger actor.
    ActorHandle::setTriggerActor(triggerActor);
    DramaStart.fire(&cs->object(), triggerActor);
    if (currentCS_.get() != cs) return true;  // a start handler replaced it
    preloadHost_ = host;
    preload_ = host->startRoutine(preloadThenPlay(cs));
    return true;
}

engine::Routine CutSceneDramaDirector::preloadThenPlay(engine::Ref<engine::Cutscene> cutscene) {
    if (cutscene) {
        // The cutscene's actors first, one after another, in the cutscene's order.
        for (engine::CutsceneActorItem* item : cutscene->itemsOf<engine::CutsceneActorItem>()) {
            engine::Object* holder = item->handleObject();
            ActorHandle* handle = holder ? holder->getBehaviour<ActorHandle>() : nullptr;
            if (handle != nullptr) co_await handle->preloadActor();
            // During the wait the cutscene may have been destroyed or another play begun, so both
            // are checked again before the next handle.
            if (!cutscene || currentCS_.get() != cutscene.get()) co_return;
        }
    }
    engine::Cutscene* cs = cutscene.get();
    if (cs == nullptr || currentCS_.get() != cs) co_return;
    cs->Play();
    script::CSHelper::BrocastEvent2Lua("DramaStart");
    finishedId_ = cs->addFinishedListener([this](engine::Cutscene& done) {
        if (currentCS_.get() != &done) return;
        done.removeFinishedListener(finishedId_);
        // Zeroed before DramaFinish fires, so a handler that starts another drama does not have
        // its new listener id wiped afterwards.
        finishedId_ = 0;
        DramaFinish.fire(&done.object(), nullptr);
    });
}

void CutSceneDramaDirector::skipDrama() {
    if (engine::Cutscene* cs = currentCS_.get()) cs->Skip();
}

void CutSceneDramaDirector::skipDramaTalk() {
    engine::Cutscene* cs = currentCS_.get();
    if (cs == nullptr) return;
    if (engine::CutsceneLineItem* line = LineActor::currentLine(*cs))
        LineActor::skipThis(*cs, *line);
}

}  // namespace scene
