#pragma once

#include <string>

namespace actor {

// The animation controller of an actor's models. What this build has of it: the names of
// the animation states; playing, blending and freezing animation come with the actor's
// presentation (the actor records the states and names it is asked to play).
class AnimationCtrl {
public:
    static constexpr int MOVE_STATE = 0;
    static constexpr int ATTACK_STATE = 10;
    static constexpr int SKILL_STATE = 20;
    static constexpr int DEATH_STATE = 30;
    static constexpr int JUMP_STATE = 40;
    static constexpr int HIT_STATE = 50;
    static constexpr int TURN_STATE = 60;
    static constexpr int IDLE_STATE = 70;
    static constexpr int BORN_STATE = 80;
    static constexpr int COLLECT_STATE = 90;
    static constexpr int MOUNTED_STATE = 100;

    // The animation of a state code: its category (tens of the last three digits) names it,
    // with the variant digit after it, and the thousands after "_" ("Base Layer.skill2_1" for
    // 1022); category 0 is the stand animation without a variant, an unknown category "none".
    static std::string lookUpAnimName(int state) {
        const int category = (state % 1000) / 10 * 10;
        std::string name;
        switch (category) {
            case MOVE_STATE:
                name = "Base Layer.stand";
                break;
            case ATTACK_STATE:
                name = "Base Layer.attack";
                break;
            case SKILL_STATE:
                name = "Base Layer.skill";
                break;
            case DEATH_STATE:
                name = "Base Layer.die";
                break;
            case JUMP_STATE:
                name = "Base Layer.jump";
                break;
            case HIT_STATE:
                name = "Base Layer.hit";
                break;
            case TURN_STATE:
                name = "Base Layer.run";
                break;
            case IDLE_STATE:
                name = "Base Layer.idle";
                break;
            case BORN_STATE:
                name = "Base Layer.born";
                break;
            case MOUNTED_STATE:
                name = "Base Layer.mounted";
                break;
            default:
                return "none";
        }
        if (category != MOVE_STATE) name += std::to_string(state % 10);
        if (state / 1000 >= 1) name += "_" + std::to_string(state / 1000);
        return name;
    }
};

}  // namespace actor
