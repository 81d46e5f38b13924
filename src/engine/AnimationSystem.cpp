/*
 * Advances the tweens and then two lists of enlisted behaviours, once per call of step. The
 * constructor hooks step into the frame's animation phase, and enlistEntry fills the lists.
 * Entries whose behaviour has died are skipped and later erased, so nothing has to be withdrawn by
 * hand.
 */
#include "engine/AnimationSystem.h"

#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/FrameHooks.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    static const char key = 0;
    addRunHookOnce(FrameHook::Animation, &key, [] {
        Runtime& rt = Runtime::current();
        // Looked up afresh on each run rather than captured, so the hook keeps no pointer to a
        // system.
        if (AnimationSystem* system = rt.find<AnimationSystem>())
            system->step(rt.time().deltaTime());
    });
}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::current() {
    return perRun<AnimationSystem>();
}

void AnimationSystem::enlistEntry(Stage stage, Ref<Behaviour> behaviour, Stepped* stepped) {
    auto& list = stages_[static_cast<int>(stage)];
    for (const Entry& e : list)
        if (e.stepped == stepped && e.behaviour == behaviour)
            throw std::logic_error("AnimationSystem: the behaviour is enlisted already");
    list.push_back(Entry{std::move(behaviour), stepped});
}

void AnimationSystem::step(float deltaTime) {
    ++stepping_;
    if (Runtime* rt = Runtime::tryCurrent()) {
        if (Tweens* tweens = rt->find<Tweens>()) tweens->step(deltaTime);
    } else {
        perRun<Tweens>().step(deltaTime);
    }
    for (auto& list : stages_) stepStage(list, deltaTime);
    --stepping_;
}

void AnimationSystem::stepStage(std::vector<Entry>& list, float deltaTime) {
    // Behaviours enlisted during the step are stepped from the next one on.
    const std::size_t count = list.size();
    bool dead = false;
    // Indexed, because a step may enlist another behaviour and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i].behaviour.get();
        if (b == nullptr) {
            dead = true;
            continue;
        }
        if (b->isActiveAndEnabled()) list[i].stepped->animationStep(deltaTime);
    }
    // A nested step leaves dead entries in place: erasing them would shift the entries an outer
    // loop is still indexing up to its count.
    if (dead && stepping_ == 1) std::erase_if(list, [](const Entry& e) { return !e.behaviour; });
}

std::size_t AnimationSystem::enlistedCount() const {
    std::size_t n = 0;
    for (const auto& list : stages_)
        for (const Entry& e : list)
            if (e.behaviour) ++n;
    return n;
}

}  // namespace engine
