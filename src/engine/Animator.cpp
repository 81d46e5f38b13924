/*
 * Runs a layered state machine that is driven by named parameters. Setters write the sorted
 * parameter list; on each step every layer tests its table's transitions against it, moves its
 * playing states forward and queues the events they passed, which are sent after the last layer.
 * Play, CrossFade and table transitions share one path: resolve turns a name into a fresh playing
 * record, and begin puts it in the layer as the current or the next state. Playing records point
 * into the controller's table, so the layers are rebuilt whenever the table is replaced.
 */
#include "engine/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

constexpr std::string_view kBaseLayer = "Base Layer";

std::string_view typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() {
    // Enlisting is needed for animationStep to be called at all; the copy constructor has to do it
    // for itself too.
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

Animator::Animator(const Animator& other)
    : Behaviour(other),
      AnimationSystem::Stepped(),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion),
      cullingMode(other.cullingMode),
      controller_(other.controller_),
      params_(other.params_) {
    // The values carry over, but the copy counts its own sets from zero.
    for (NamedParam& p : params_) p.param.sets = 0;
    // The copy shares the source's table but not its layers, so a clone made in mid-transition
    // starts in the default states.
    resetLayers();
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    params_.clear();
    if (controller_) {
        for (const AnimatorParameter& p : controller_->parameters()) {
            // Inserting at the lower bound keeps the list sorted, which each later lookup relies
            // on. If the table names a parameter twice, the later entry overwrites the earlier
            // one.
            auto it = lowerParam(p.name);
            if (it == params_.end() || it->name != p.name)
                it = params_.insert(it, NamedParam{p.name, {}});
            it->param = Param{p.type, p.defaultValue};
        }
    }
    // Must follow the change of table, because the old layers still hold pointers into the
    // previous one.
    resetLayers();
}

void Animator::resetLayers() {
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorLayer& l : controller_->layers()) {
        Layer layer;
        layer.name = l.name;
        // Without a named default the first state is entered. A layer with no states, or whose
        // default is not found, is still added so that indices match the table's, but its current
        // state stays invalid and does not advance.
        const AnimatorState* s = l.defaultState.empty()
                                     ? (l.states.empty() ? nullptr : &l.states.front())
                                     : l.state(l.defaultState);
        if (s != nullptr) {
            layer.current.state = s;
            layer.current.fullPath = l.name + "." + s->name;
            layer.current.name = s->name;
            layer.current.length = s->length;
            layer.current.loop = s->loop;
            layer.current.speed = s->speed;
        }
        layers_.push_back(std::move(layer));
    }
}

// --- parameters ---

Animator::Param* Animator::param(const std::string& name, AnimatorParameterType type,
                                 bool forWrite) {
    auto it = lowerParam(name);
    // The lower bound is only where the name would belong, so the name itself has to be compared
    // as well.
    if (it == params_.end() || it->name != name) {
        if (controller_) {
            Log::warn("Animator on {}: no parameter {}", object().name(), name);
            return nullptr;
        }
        if (!forWrite) return nullptr;
        // Inserting may move the other parameters, so a pointer returned by an earlier call must
        // not be kept across this one.
        it = params_.insert(it, NamedParam{name, Param{type, 0.0f}});
    }
    Param& p = it->param;
    if (p.type != type) {
        if (controller_) {
            Log::warn("Animator on {}: parameter {} is a {}, not a {}", object().name(), name,
                      typeName(p.type), typeName(type));
            return nullptr;
        }
        p.type = type;  // without a table a parameter is what it was last set as
    }
    return &p;
}

namespace {
constexpr std::size_t kFewParams = 8;  // up to this many are looked up in turn
// The first of the parameters (sorted by name) not before `name`.
template <class Params>
auto lowerIn(Params& params, std::string_view name) {
    return std::lower_bound(params.begin(), params.end(), name,
                            [](const auto& p, std::string_view n) { return p.name < n; });
}
}  // namespace

std::vector<Animator::NamedParam>::iterator Animator::lowerParam(std::string_view name) {
    // Also the position at which a missing name has to be inserted; callers compare the name
    // before using the entry.
    return lowerIn(params_, name);
}

const Animator::Param* Animator::findParam(std::string_view name) const {
    // A controller has a handful of parameters, looked up by name for each condition every
    // frame: equality, which compares lengths first, finds the one sooner than the ordered
    // comparisons of a search.
    if (params_.size() <= kFewParams) {
        for (const NamedParam& p : params_)
            if (p.name == name) return &p.param;
        return nullptr;
    }
    const auto it = lowerIn(params_, name);
    return it == params_.end() || it->name != name ? nullptr : &it->param;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = param(name, AnimatorParameterType::Float, true)) {
        p->value = value;
        // Counts calls, not changes: setting the same value again still adds one.
        ++p->sets;
    }
}

float Animator::GetFloat(const std::string& name) const {
    const Param* p = findParam(name);
    return p ? p->value : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = param(name, AnimatorParameterType::Int, true)) {
        // All types share one float slot, which holds whole numbers exactly up to 16777216 in
        // magnitude.
        p->value = static_cast<float>(value);
        ++p->sets;
    }
}

int Animator::GetInteger(const std::string& name) const {
    const Param* p = findParam(name);
    // Getters do not check the type. A float parameter of 2.7 reads as 2 here, since the cast
    // drops the fraction.
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = param(name, AnimatorParameterType::Bool, true)) {
        p->value = value ? 1.0f : 0.0f;
        ++p->sets;
    }
}

bool Animator::GetBool(const std::string& name) const {
    const Param* p = findParam(name);
    return p && p->value != 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, true)) {
        p->value = 1.0f;
        ++p->sets;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    // Clearing a trigger does not count as setting it, so setCount stays as it was.
    if (Param* p = param(name, AnimatorParameterType::Trigger, true)) p->value = 0.0f;
}

int Animator::setCount(const std::string& name) const {
    const Param* p = findParam(name);
    return p ? p->sets : 0;
}

// --- states ---

bool Animator::resolve(const std::string& stateName, int layer, int& layerIndex,
                       Playing& out) const {
    // Split at the last dot: "Base Layer.attack3" gives the prefix "Base Layer" and the short name
    // "attack3", and a layer name may itself contain dots.
    const auto dot = stateName.rfind('.');
    const std::string_view prefix =
        dot == std::string::npos ? std::string_view{} : std::string_view(stateName).substr(0, dot);
    const std::string_view shortName = dot == std::string::npos
                                           ? std::string_view(stateName)
                                           : std::string_view(stateName).substr(dot + 1);
    if (!controller_) {
        // No table: the state is what was asked for, on the layer asked for (the base layer).
        layerIndex = layer < 0 ? 0 : layer;
        out = Playing{};
        out.name = std::string(shortName);
        // A bare "run" becomes "Base Layer.run" whatever the layer index; a name that already has
        // a prefix is kept whole. A name that ends in a dot leaves the short name empty and fails.
        out.fullPath = prefix.empty() ? std::string(kBaseLayer) + "." + out.name : stateName;
        return !out.name.empty();
    }
    const auto& layers = controller_->layers();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        // An explicit layer and a prefix must both match, so asking for layer 1 with the name of
        // layer 0 as prefix finds nothing.
        if (layer >= 0 && i != layer) continue;
        if (!prefix.empty() && layers[i].name != prefix) continue;
        if (const AnimatorState* s = layers[i].state(shortName)) {
            layerIndex = i;
            out = Playing{};
            out.state = s;
            out.name = s->name;
            out.fullPath = layers[i].name + "." + s->name;
            out.length = s->length;
            out.loop = s->loop;
            out.speed = s->speed;
            return true;
        }
    }
    return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // Logged before the name is resolved, so requests for unknown states appear in the log too.
    playLog_.play(stateName);
    int index = 0;
    Playing target;
    if (!resolve(stateName, layer, index, target)) {
        Log::warn("Animator on {}: no state {}", object().name(), stateName);
        return;
    }
    // Grows only when there is no table, since with one the resolved index always has a layer.
    // Layers added in between have no name and no valid state.
    if (index >= static_cast<int>(layers_.size())) layers_.resize(index + 1);
    if (layers_[index].name.empty()) layers_[index].name = std::string(kBaseLayer);
    // A duration of zero replaces the current state and also drops a cross-fade that was under
    // way.
    begin(layers_[index], std::move(target), 0.0f);
    Playing& p = layers_[index].current;
    // The fraction becomes seconds: 0.5 of a state of length 2 starts at 1. Zero, negative and
    // non-finite values start at 0.
    if (std::isfinite(normalizedTime) && normalizedTime > 0) p.time = normalizedTime * p.length;
}

void Animator::CrossFade(const std::string& stateName, float seconds, int layer,
                         float normalizedTime) {
    playLog_.crossFade(stateName, seconds);
    int index = 0;
    Playing target;
    if (!resolve(stateName, layer, index, target)) {
        Log::warn("Animator on {}: no state {}", object().name(), stateName);
        return;
    }
    // Set on the target before begin takes it, because begin may store it as either the current or
    // the next state.
    if (std::isfinite(normalizedTime) && normalizedTime > 0)
        target.time = normalizedTime * target.length;
    if (index >= static_cast<int>(layers_.size())) layers_.resize(index + 1);
    if (layers_[index].name.empty()) layers_[index].name = std::string(kBaseLayer);
    begin(layers_[index], std::move(target), std::isfinite(seconds) ? seconds : 0.0f);
}

void Animator::begin(Layer& layer, Playing target, float seconds) {
    // A fade needs a valid state to leave, otherwise the target is entered at once. Fading again
    // during a transition replaces the next state and restarts the clock, while the current state
    // stays the source.
    if (seconds > 0 && layer.current.valid()) {
        layer.next = std::move(target);
        layer.inTransition = true;
        layer.transitionDuration = seconds;
        layer.transitionTime = 0.0f;
    } else {
        layer.current = std::move(target);
        layer.next = Playing{};
        layer.inTransition = false;
    }
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return layers_[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[i].name == name) return i;
    return -1;
}

void Animator::writeInfo(const Playing& p, AnimatorStateInfo& out) {
    // Clearing and assigning, rather than building new strings, lets a caller reuse the storage of
    // its record every frame.
    if (!p.valid()) {
        const AnimatorStateInfo none;
        out.fullPath.clear();
        out.name.clear();
        out.normalizedTime = none.normalizedTime;
        out.length = none.length;
        out.speed = none.speed;
        out.loop = none.loop;
        return;
    }
    out.fullPath.assign(p.fullPath);
    out.name.assign(p.name);
    out.length = p.length;
    out.speed = p.speed;
    out.loop = p.loop;
    // Not wrapped for loops, so 3 seconds into a length of 2 gives 1.5. A state without length
    // counts as played through.
    out.normalizedTime = p.length > 0 ? static_cast<float>(p.time / p.length) : 1.0f;
}

AnimatorStateInfo Animator::infoOf(const Playing& p) {
    AnimatorStateInfo info;
    writeInfo(p, info);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return infoOf(layers_[layer].current);
}

void Animator::readCurrentAnimatorStateInfo(int layer, AnimatorStateInfo& out) const {
    // Static, so that a bad layer index costs no construction of strings on each call.
    static const Playing none;
    writeInfo(layer < 0 || layer >= layerCount() ? none : layers_[layer].current, out);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
    return infoOf(layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

// --- stepping ---

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = findParam(c.parameter);
        // A parameter that does not exist reads as 0, so IfNot holds for it, and so does Less with
        // a positive threshold.
        const float v = p ? p->value : 0.0f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Resets just the parameters of trigger type among the conditions; a bool or number that helped to
// start the transition keeps its value and can satisfy the next one.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = lowerParam(c.parameter);
        if (it != params_.end() && it->name == c.parameter &&
            it->param.type == AnimatorParameterType::Trigger)
            it->param.value = 0.0f;
    }
}

void Animator::advance(Playing& p, float deltaTime) {
    if (!p.valid()) return;
    // Time is never wrapped for looping states, so it keeps growing; a double still registers
    // small frame steps after long play.
    const double from = p.time;
    p.time += static_cast<double>(deltaTime) * p.speed;
    // Records the stretch covered by this step. Time that runs backwards, as with a negative
    // speed, queues nothing.
    if (p.state != nullptr && !p.state->events.empty() && p.time >= from)
        pendingEvents_.push_back(PendingEvents{p.state, p.fullPath, from, p.time, p.fresh});
    // Only the first stretch includes its start. Later ones begin where the previous one ended,
    // and including that point again would send an event lying there twice.
    p.fresh = false;
}

void Animator::stepLayer(int index, Layer& layer, float deltaTime) {
    // No transition is looked for during a cross-fade, so a trigger set meanwhile keeps its value
    // until the fade has ended.
    if (controller_ && !layer.inTransition &&
        index < static_cast<int>(controller_->layers().size())) {
        const AnimatorLayer& table = controller_->layers()[index];
        // Measured before this step's advance, so an exit time is noticed on the step after the
        // one that reaches it.
        const float normalized = layer.current.length > 0
                                     ? static_cast<float>(layer.current.time / layer.current.length)
                                     : 1.0f;
        auto applies = [&](const AnimatorTransition& t, bool fromAny) {
            if (!fromAny && t.from != layer.current.name) return false;
            if (fromAny && !t.canTransitionToSelf && t.to == layer.current.name) return false;
            // A transition with neither conditions nor an exit time is not taken, since otherwise
            // it would fire on every step.
            if (t.conditions.empty() && !t.exitTime) return false;
            // Compared with the unwrapped position: an exit time of 0.75 is open from 1.5 seconds
            // of a length of 2, and stays open through later loops.
            if (t.exitTime && normalized < *t.exitTime) return false;
            return conditionsHold(t);
        };
        const AnimatorTransition* taken = nullptr;
        // The first pass takes transitions with an empty source, which apply from any state, and
        // the second those that leave the current state by name.
        for (int pass = 0; pass < 2 && taken == nullptr; ++pass) {
            for (const AnimatorTransition& t : table.transitions) {
                if (t.from.empty() != (pass == 0)) continue;
                if (applies(t, pass == 0)) {
                    taken = &t;
                    break;
                }
            }
        }
        if (taken != nullptr) {
            int ignored = 0;
            Playing target;
            // Triggers are used up only once the target is found; if it is missing, the layer
            // stays where it is and the triggers remain set.
            if (resolve(table.name + "." + taken->to, index, ignored, target)) {
                // Layers step in index order, so a trigger used up here already reads as 0 for the
                // layers after this one.
                consumeTriggers(*taken);
                begin(layer, std::move(target), taken->duration);
            }
        }
    }
    // Runs after the choice of transition, so a state just entered moves by this same step.
    advance(layer.current, deltaTime);
    if (layer.inTransition) {
        advance(layer.next, deltaTime);
        // The absolute value lets a fade finish even when the speed is negative and the states
        // play backwards.
        layer.transitionTime += std::abs(deltaTime);
        if (layer.transitionTime >= layer.transitionDuration) {
            // The next state keeps the time it gathered while fading. With a duration of 0.25 and
            // steps of 0.125 at state speed 1, it takes over on the second step, already 0.25
            // seconds in from a start at 0.
            layer.current = std::move(layer.next);
            layer.next = Playing{};
            layer.inTransition = false;
        }
    }
}

void Animator::animationStep(float deltaTime) {
    // A NaN or infinite speed freezes the states rather than spoiling their times for good.
    const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
    for (int i = 0; i < layerCount(); ++i) stepLayer(i, layers_[i], dt);
    // Events go out once every layer has moved, so a receiver that plays, cross-fades or
    // replaces the table acts on a finished step. The table stays alive until they are sent.
    if (pendingEvents_.empty()) return;
    // The queued events hold raw pointers to states in this table, and a receiver may call
    // setController while they are being sent.
    const AnimatorControllerPtr keep = controller_;
    // Moved to a local list, so a receiver that causes another step fills a new queue and does not
    // disturb this loop.
    std::vector<PendingEvents> events = std::move(pendingEvents_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pendingEvents_.clear();
    for (const PendingEvents& e : events) {
        detail::fireAnimationEvents(object(), e.clip, e.state->events, e.state->length,
                                    e.state->loop, e.from, e.to, e.inclusive);
    }
}

}  // namespace engine
