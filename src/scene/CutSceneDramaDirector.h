#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Cutscene.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "scene/IDramaDirector.h"

namespace scene {

// The dialogue line whose skipping the director offers: the line being shown.
class LineActor {
public:
    // Moves the cutscene past the line: to its end when the line waits for the player, else
    // to its end less its wait, never before it fired.
    static void skipThis(engine::Cutscene& cutscene, const engine::CutsceneLineItem& line);
    // The line shown now in the cutscene (the last one fired and not ended), or none.
    static engine::CutsceneLineItem* currentLine(engine::Cutscene& cutscene);
};

// Plays the scene's dramas on the engine's cutscene sequencer. A play first makes the
// cutscene's drama actors (their handles' preloads, one after another, on the host), then
// starts the cutscene.
class CutSceneDramaDirector : public IDramaDirector {
public:
    void init(engine::Object* dramaObject) override;
    bool IsPlay() const override;
    bool containsKey(const std::string& id) const override;
    bool playDrama(engine::Behaviour* host, const std::string& id,
                   actor::AbstractActor* triggerActor, bool isTrigger) override;
    bool playDrama(engine::Behaviour* host, int index) override;
    void skipDrama() override;
    void skipDramaTalk() override;

    engine::Cutscene* current() const { return currentCS_.get(); }

private:
    struct Entry {
        engine::Ref<engine::Cutscene> cutscene;
        bool played = false;
    };
    bool start(engine::Behaviour* host, Entry& entry, actor::AbstractActor* triggerActor);
    // Preloads the cutscene's actors, then plays it and listens for its end.
    engine::Routine preloadThenPlay(engine::Ref<engine::Cutscene> cutscene);

    std::map<std::string, Entry, std::less<>> dramaList_;
    engine::Ref<engine::Cutscene> currentCS_;
    std::uint64_t finishedId_ = 0;
    engine::Ref<engine::Behaviour> preloadHost_;
    engine::RoutineHandle preload_;
};

}  // namespace scene
