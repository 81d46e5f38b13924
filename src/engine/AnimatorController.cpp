/*
 * Looks up states and parameters by name, checks a controller's table for faults, and fires the
 * events a clip passes during a step of play. The lookups are linear scans that return the first
 * match or nullptr, and the check reuses them to test each name a transition or condition refers
 * to. Event firing uses none of the table: the caller supplies the clip's events, its length and
 * the time span.
 */
#include "engine/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"

namespace engine {

const AnimatorState* AnimatorLayer::state(std::string_view shortName) const {
    for (const AnimatorState& s : states)
        if (s.name == shortName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::parameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Gathers faults without stopping at the first, so one call reports them all. Texts follow table
// order: parameters first, then each layer's states, default state and transitions.
std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    std::set<std::string, std::less<>> names;
    for (const AnimatorParameter& p : parameters_)
        if (!names.insert(p.name).second) out.push_back("parameter " + p.name + " twice");
    for (const AnimatorLayer& layer : layers_) {
        std::set<std::string, std::less<>> states;
        for (const AnimatorState& s : layer.states) {
            if (!states.insert(s.name).second)
                out.push_back(fmt::format("{}: state {} twice", layer.name, s.name));
            // Zero is accepted as a length; negative, infinite and NaN lengths are reported.
            if (!(std::isfinite(s.length) && s.length >= 0))
                out.push_back(fmt::format("{}.{}: length is not a length", layer.name, s.name));
        }
        if (!layer.defaultState.empty() && !layer.state(layer.defaultState))
            out.push_back(fmt::format("{}: no default state {}", layer.name, layer.defaultState));
        for (const AnimatorTransition& t : layer.transitions) {
            const std::string what =
                fmt::format("{}: transition {} -> {}", layer.name,
                            t.from.empty() ? std::string("any state") : t.from, t.to);
            if (!t.from.empty() && !layer.state(t.from)) out.push_back(what + ": no source state");
            if (!layer.state(t.to)) out.push_back(what + ": no target state");
            if (t.conditions.empty() && !t.exitTime)
                out.push_back(what + ": neither conditions nor an exit time");
            for (const AnimatorCondition& c : t.conditions)
                if (!parameter(c.parameter)) out.push_back(what + ": no parameter " + c.parameter);
        }
    }
    return out;
}

namespace detail {

void fireAnimationEvents(Object& object, std::string_view clip,
                         const std::vector<AnimationEvent>& events, float length, bool loop,
                         double from, double to, bool inclusive) {
    if (events.empty() || to < from || (to == from && !inclusive)) return;
    auto fire = [&](const AnimationEvent& e) {
        MessageValue value;
        // A zero number counts as not set, so an event whose text is empty and whose numbers are
        // both 0 sends a default-constructed value.
        if (!e.stringParameter.empty()) {
            value = e.stringParameter;
        } else if (e.floatParameter != 0.0f) {
            value = e.floatParameter;
        } else if (e.intParameter != 0) {
            value = e.intParameter;
        }
        if (Messages::send(object, e.functionName, value,
                           SendMessageOptions::DontRequireReceiver) == 0) {
            Log::warn("Animation event {} of {} on {} has no receiver", e.functionName, clip,
                      object.name());
        }
    };
    // The start is normally excluded and the end included, so adjoining steps don't fire an event
    // twice: at 0.5 it fires in the step 0 to 0.5, not in 0.5 to 1.
    auto inRange = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
    // A looping clip with no positive length is handled as a single pass, which also keeps the
    // divisions below from dividing by zero.
    if (!loop || !(length > 0)) {
        for (const AnimationEvent& e : events)
            if (inRange(e.time)) fire(e);
        return;
    }
    // A long step over many loops fires each loop's events, up to a bound.
    constexpr double kMaxLoops = 64;
    // Loop numbers touched by the step. With length 2, an event at 0.5 and a step from 1.5 to 4.6,
    // k runs from 0 to 2 and gives times 0.5, 2.5 and 4.5; the last two fire.
    const double first = std::floor(from / length);
    const double last = std::min(std::floor(to / length), first + kMaxLoops);
    for (double k = first; k <= last; ++k) {
        for (const AnimationEvent& e : events) {
            if (e.time > length) continue;
            if (inRange(k * length + e.time)) fire(e);
        }
    }
}

}  // namespace detail
}  // namespace engine
