#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Behaviour;
class Tweens;

// Steps everything that moves by itself in the frame's animation phase, in a fixed order:
// the tweens first, then the cutscenes, then the animation components (animators, legacy
// animations, skinning players) in the order they were made. One per run: made on first use,
// it hooks itself into the world's animation phase; every step uses the frame's scaled time.
class AnimationSystem {
public:
    // The order of the stages within one step.
    enum class Stage : std::uint8_t { Cutscenes = 0, Animation = 1 };

    // Something the step advances: a behaviour of one of the stages.
    class Stepped {
    public:
        virtual ~Stepped() = default;
        // Advances by `deltaTime` scaled seconds; only called while the behaviour is enabled
        // on an active object.
        virtual void animationStep(float deltaTime) = 0;
    };

    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The system of this run (the runtime's, or the process's when none exists).
    static AnimationSystem& current();

    // Enlists a behaviour that implements Stepped; it is stepped in its stage from the next
    // step on, for as long as it lives. Enlisting one twice is a programming error.
    template <class T>
    void enlist(Stage stage, T& behaviour) {
        enlistEntry(stage, Ref<Behaviour>(&behaviour), static_cast<Stepped*>(&behaviour));
    }

    // One step of everything, as the frame's animation phase runs it.
    void step(float deltaTime);

    // Behaviours enlisted and still alive, for tests.
    std::size_t enlistedCount() const;

private:
    struct Entry {
        Ref<Behaviour> behaviour;
        Stepped* stepped;
    };
    void enlistEntry(Stage stage, Ref<Behaviour> behaviour, Stepped* stepped);
    void stepStage(std::vector<Entry>& list, float deltaTime);

    std::vector<Entry> stages_[2];
    int stepping_ = 0;
};

}  // namespace engine
