#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/PlayLog.h"

namespace engine {

// Which updates an animator keeps when its object is not seen. Headless nothing is drawn,
// so the mode is only kept.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Where a layer stands: the state it plays (or crosses into) and how far.
struct AnimatorStateInfo {
    std::string fullPath;         // "<layer name>.<state name>", "Base Layer.stand"
    std::string name;             // the state's own name
    float normalizedTime = 0.0f;  // played time / length; 1.5 is half through a second loop
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = true;
    // True for the full path or the state's own name.
    bool IsName(std::string_view n) const { return !n.empty() && (n == fullPath || n == name); }
};

// An object's animation controller. Its state table (an AnimatorController) says which
// parameter values lead to which state; each step of the frame's animation phase advances
// the states by the scaled frame time times `speed`, takes the first transition whose
// conditions hold (transitions from any state before those of the current state, each list
// in table order), cross-fades over the transition's duration (the layer is in transition
// meanwhile) and sends the clips' events to the object's behaviours. A trigger is used up by
// the transition it starts.
//
// Without a table the animator still keeps its parameters, and the state of a layer is
// simply the last one played: Play("Base Layer.attack3") makes it the current state (a clip
// of length 1 that loops).
class Animator : public Behaviour, public AnimationSystem::Stepped {
public:
    Animator();
    // For instantiate: the settings, the table and the parameters' values; the states start
    // again from the table's defaults.
    Animator(const Animator& other);
    std::unique_ptr<Behaviour> clone() const override { return std::make_unique<Animator>(*this); }

    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // The state table; every layer enters its default state at once. Null removes it.
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Parameters. With a table, a name it does not have, or one of another type, is logged
    // and changes nothing. Getters give 0 or false for a parameter never set.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // How often a parameter has been set, for tests.
    int setCount(const std::string& name) const;

    // Switches a layer to a state at once (no cross-fade), at a normalised time. The name
    // is the full path or the state's own name; layer -1 takes the layer the full path names,
    // or the first layer that has the state. An unknown state is logged and changes nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    // Cross-fades a layer into a state over `seconds`.
    void CrossFade(const std::string& stateName, float seconds, int layer = -1,
                   float normalizedTime = 0.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The same written into `out`, whose texts keep their storage: asked every frame, it
    // allocates nothing once they are long enough.
    void readCurrentAnimatorStateInfo(int layer, AnimatorStateInfo& out) const;
    // The state a layer is crossing into; an empty record when it is not in transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Every Play and CrossFade as it was asked ("Play Base Layer.stand",
    // "CrossFade run 0.25"), for tests.
    const std::vector<std::string>& playLog() const { return playLog_.entries(); }

    void animationStep(float deltaTime) override;

private:
    struct Param {
        AnimatorParameterType type;
        float value;
        int sets = 0;
    };
    struct Playing {
        const AnimatorState* state = nullptr;  // in the table; null for a state played without
        std::string fullPath;
        std::string name;
        float length = 1.0f;
        bool loop = true;
        float speed = 1.0f;
        double time = 0.0;
        bool fresh = true;  // events at the entry time still to fire
        bool valid() const { return !fullPath.empty(); }
    };
    struct Layer {
        std::string name;
        Playing current;
        Playing next;
        bool inTransition = false;
        float transitionDuration = 0.0f;
        float transitionTime = 0.0f;
    };

    Param* param(const std::string& name, AnimatorParameterType type, bool forWrite);
    const Param* findParam(std::string_view name) const;
    void resetLayers();
    // Resolves a state name; false when there is none.
    bool resolve(const std::string& stateName, int layer, int& layerIndex, Playing& out) const;
    void begin(Layer& layer, Playing target, float seconds);
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    void stepLayer(int index, Layer& layer, float deltaTime);
    void advance(Playing& p, float deltaTime);
    static AnimatorStateInfo infoOf(const Playing& p);
    static void writeInfo(const Playing& p, AnimatorStateInfo& out);

    struct PendingEvents {
        const AnimatorState* state;
        std::string clip;
        double from, to;
        bool inclusive;
    };

    AnimatorControllerPtr controller_;
    std::vector<PendingEvents> pendingEvents_;
    // The parameters by name, sorted, in one block: the frame's condition tests and the
    // drivers' reads look names up every frame.
    struct NamedParam {
        std::string name;
        Param param;
    };
    std::vector<NamedParam> params_;
    std::vector<NamedParam>::iterator lowerParam(std::string_view name);
    std::vector<Layer> layers_;
    PlayLog playLog_;
};

}  // namespace engine
