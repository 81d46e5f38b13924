#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// What a clip fires at a time of its play: a method by name, sent to the behaviours of the
// animated object (Messages) with the text, or else the number, as its value.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    bool operator==(const AnimationEvent&) const = default;
};

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // ints and flags as numbers (a flag is set when not 0)
    bool operator==(const AnimatorParameter&) const = default;
};

// A test of one parameter. If/IfNot test a flag or a trigger; the others compare a number
// (Equals/NotEqual are meant for integers).
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    bool operator==(const AnimatorCondition&) const = default;
};

// One state of a layer: the clip it plays, reduced to what a headless animator needs.
struct AnimatorState {
    std::string name;     // short name, unique within its layer
    float length = 1.0f;  // clip length, seconds
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    bool operator==(const AnimatorState&) const = default;
};

// A transition from one state (or from any state, when `from` is empty) to another. It is
// taken when all its conditions hold and, with an exit time, once the source state's
// normalised time has reached it; a transition without conditions needs an exit time. The
// cross-fade lasts `duration` seconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f;
    std::optional<float> exitTime;
    // For transitions from any state: whether it may start over the state it leads to.
    bool canTransitionToSelf = false;
    bool operator==(const AnimatorTransition&) const = default;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    bool operator==(const AnimatorLayer&) const = default;

    const AnimatorState* state(std::string_view shortName) const;
};

// An animator's state table: which parameter values lead to which state, and the clips'
// lengths and events. Shared, read-only, by every animator that uses it; it comes from a
// package (asset kind "animator", docs/packages.md) or is built by a test.
class AnimatorController : public Asset {
public:
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorLayer> layers)
        : Asset(std::move(name), AssetKind::AnimatorController),
          parameters_(std::move(parameters)),
          layers_(std::move(layers)) {}

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    const AnimatorParameter* parameter(std::string_view name) const;

    // What is wrong with the table (a transition to a state the layer does not have, a
    // condition on an unknown parameter, a transition without conditions or exit time), one
    // text per fault; empty when it is sound.
    std::vector<std::string> problems() const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class Object;

namespace detail {
// Sends the events of a clip whose play moved from `from` to `to` seconds (to >= from), each
// loop of a looping clip again; with `inclusive`, an event exactly at `from` fires too. The
// value sent is the event's text when it has one, else its number, else its integer, else
// nothing. An event no behaviour answers is logged as a warning.
void fireAnimationEvents(Object& object, std::string_view clip,
                         const std::vector<AnimationEvent>& events, float length, bool loop,
                         double from, double to, bool inclusive);
}  // namespace detail

}  // namespace engine
