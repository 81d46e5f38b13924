/*
 * Describes the animation, cutscene and audio components to the registry as lists of named fields,
 * so that templates can be read into them and written back. Each field ties a text name to a
 * member, or to a getter and setter pair, with a codec where the plain form is not enough.
 * Enumerations go through a codec that takes names or numbers, and clips and events through nested
 * records. The order of the fields matters where a component acts on them as they arrive.
 */
#include "engine/MotionKinds.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Cutscene.h"
#include "engine/Object.h"
#include "engine/SkinningPlayer.h"

namespace engine {
namespace {

// An enumeration by name or, as older templates give it, by number. A number that is none
// of the values leaves the default; a field that is neither a name nor a number is reported
// as a field that does not read as a whole number. A value of no name is written as the
// first name.
template <class E>
struct NameOrNumberCodec : EnumCodec<E> {
    // The name is tried first and the number second, so a field holding a known name is never read
    // as a number. Both loops reach the table through this-> because the base class depends on the
    // template parameter and its members are not found otherwise.
    E read(const ComponentFields& f, std::string_view n, E fallback) const {
        const std::string text = f.text(n);
        for (std::size_t i = 0; i < this->count; ++i)
            if (text == this->table[i].name) return this->table[i].value;
        // With -1 as the fallback, a field that is no number matches nothing below, as long as no
        // table holds a value of -1, and the caller's default is returned.
        const int number = f.integer(n, -1);
        for (std::size_t i = 0; i < this->count; ++i)
            if (static_cast<int>(this->table[i].value) == number) return this->table[i].value;
        return fallback;
    }
    void write(FieldWriter& out, std::string_view n, E v) const {
        for (std::size_t i = 0; i < this->count; ++i)
            if (this->table[i].value == v) return out.text(n, this->table[i].name);
        // The table needs at least one entry, and its first entry should be a sensible default,
        // since any unlisted value is written under that name and reads back as that value.
        out.text(n, this->table[0].name);
    }
};

// N is deduced from the array, so the codec's count follows the table when an entry is added or
// removed.
template <class E, std::size_t N>
NameOrNumberCodec<E> nameOrNumber(const Named<E> (&table)[N]) {
    return {{table, N}};
}

// The order matters at the first entry only: a value outside this table is written as
// AlwaysAnimate.
constexpr Named<AnimatorCullingMode> kCulling[] = {
    {AnimatorCullingMode::AlwaysAnimate, "AlwaysAnimate"},
    {AnimatorCullingMode::CullUpdateTransforms, "CullUpdateTransforms"},
    {AnimatorCullingMode::CullCompletely, "CullCompletely"},
};

// Used both for a single clip and for the whole Animation, so a name added here is accepted in
// both places.
constexpr Named<WrapMode> kWrap[] = {
    {WrapMode::Default, "Default"},
    {WrapMode::Once, "Once"},
    {WrapMode::Loop, "Loop"},
    {WrapMode::PingPong, "PingPong"},
    {WrapMode::ClampForever, "ClampForever"},
};

constexpr Named<AudioRolloffMode> kRolloff[] = {
    {AudioRolloffMode::Logarithmic, "Logarithmic"},
    {AudioRolloffMode::Linear, "Linear"},
    {AudioRolloffMode::Custom, "Custom"},
};

// A clip's events: the parameters a handler does not take are left out.
const KindFields<AnimationEvent>& eventFields() {
    // Built on the first call and kept for the rest of the program. The text given to omittedAt is
    // the written form at which a field is dropped: an event whose float parameter is 0 is written
    // without "float".
    static const KindFields<AnimationEvent> fields = {
        kind::field<&AnimationEvent::time>("time"),
        kind::field<&AnimationEvent::functionName>("function"),
        kind::omittedAt("", kind::field<&AnimationEvent::stringParameter>("string")),
        kind::omittedAt("0", kind::field<&AnimationEvent::floatParameter>("float")),
        kind::omittedAt("0", kind::field<&AnimationEvent::intParameter>("int")),
    };
    return fields;
}

RecordsCodec<AnimationClip> animationClips() {
    // Events are records nested inside each clip record, and a clip without events is written
    // without the "events" field, since its list would be "[]".
    return kind::records<AnimationClip>({
        kind::field<&AnimationClip::name>("name"),
        kind::field<&AnimationClip::length>("length"),
        kind::field<&AnimationClip::wrapMode>("wrapMode", nameOrNumber(kWrap)),
        kind::omittedAt("[]", kind::field<&AnimationClip::events>(
                                  "events", kind::records<AnimationEvent>(eventFields()))),
    });
}

// The getter half of the "clips" property: it copies the clips out in index order, and addClips
// puts such a list back.
std::vector<AnimationClip> clipsOf(const Animation& a) {
    std::vector<AnimationClip> clips;
    clips.reserve(a.GetClipCount());
    for (std::size_t i = 0; i < a.GetClipCount(); ++i) clips.push_back(a.clipAt(i));
    return clips;
}

// Each clip as AddClip takes it (a later clip of the same name replaces the earlier).
void addClips(Animation& a, std::vector<AnimationClip> clips) {
    // The list is taken by value, so each clip can be moved into the animation instead of copied.
    // Clips already there are not removed first.
    for (AnimationClip& c : clips) a.AddClip(std::move(c));
}

void addAnimationKinds(ComponentRegistry& registry) {
    registry.declare<Animator>(
        "Animator", {
                        kind::field<&Animator::speed>("speed"),
                        kind::field<&Animator::applyRootMotion>("applyRootMotion"),
                        kind::field<&Animator::cullingMode>("cullingMode", nameOrNumber(kCulling)),
                    });

    // The clips come first: the animation was enabled before they were known, so it plays
    // its clip once the fields are read.
    registry.declare<Animation>(
        "Animation",
        {
            kind::property<&clipsOf, &addClips>("clips", animationClips()),
            kind::field<&Animation::clip>("clip"),
            kind::field<&Animation::playAutomatically>("playAutomatically"),
            kind::field<&Animation::wrapMode>("wrapMode", nameOrNumber(kWrap)),
            kind::field<&Animation::speed>("speed"),
        },
        [](Animation& a, const ComponentFields&) {
            // Runs after the fields are read, so the flag, the clip name and the clip list all
            // hold their template values. Nothing plays when the object is inactive, the component
            // is disabled or no clip is named.
            if (a.playAutomatically && a.isActiveAndEnabled() && !a.clip.empty()) a.Play();
        });

    registry.declare<SkinningPlayer>(
        "SkinningPlayer", {
                              kind::property<&SkinningPlayer::clips, &SkinningPlayer::setClips>(
                                  "clips", kind::records<SkinningClip>({
                                               kind::field<&SkinningClip::name>("name"),
                                               kind::field<&SkinningClip::length>("length"),
                                               kind::field<&SkinningClip::loop>("loop"),
                                           })),
                              kind::field<&SkinningPlayer::speed>("speed"),
                          });
}

void addCutsceneKinds(ComponentRegistry& registry) {
    registry.declare<Cutscene>("Cutscene", {kind::field<&Cutscene::duration>("duration")});

    // The fields both item kinds share. Each kind extends this list with its own field, so a
    // change here reaches both.
    static const KindFields<CutsceneItem> item = {
        kind::field<&CutsceneItem::fireTime>("fireTime"),
        kind::field<&CutsceneItem::duration>("duration"),
    };
    registry.declare<CutsceneActorItem>(
        "CutsceneActorItem",
        kind::extend<CutsceneActorItem>(item, {kind::field<&CutsceneActorItem::handle>("handle")}));
    registry.declare<CutsceneLineItem>(
        "CutsceneLineItem", kind::extend<CutsceneLineItem>(
                                item, {kind::field<&CutsceneLineItem::waitTime>("waitTime")}));
}

void addAudioKinds(ComponentRegistry& registry) {
    registry.declare<AudioSource>(
        "AudioSource",
        {
            kind::field<&AudioSource::volume>("volume"),
            kind::field<&AudioSource::pitch>("pitch"),
            kind::field<&AudioSource::loop>("loop"),
            kind::field<&AudioSource::mute>("mute"),
            kind::field<&AudioSource::playOnAwake>("playOnAwake"),
            kind::field<&AudioSource::spatialBlend>("spatialBlend"),
            kind::field<&AudioSource::rolloffMode>("rolloffMode", nameOrNumber(kRolloff)),
            kind::field<&AudioSource::minDistance>("minDistance"),
            kind::field<&AudioSource::maxDistance>("maxDistance"),
        });

    // The listener has no fields of its own, but it still has to be declared for templates to name
    // it.
    registry.declare<AudioListener>("AudioListener", {});
}

}  // namespace

void registerMotionKinds(ComponentRegistry& registry) {
    addAnimationKinds(registry);
    addCutsceneKinds(registry);
    addAudioKinds(registry);
}

}  // namespace engine
