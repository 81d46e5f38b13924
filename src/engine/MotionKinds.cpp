#include "engine/MotionKinds.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Cutscene.h"
#include "engine/Object.h"
#include "engine/SkinningPlayer.h"

namespace engine {
namespace {

// An enumeration read and written by name; an unknown name is reported and gives the default.
template <class E, std::size_t N>
E readEnum(const ComponentFields& f, std::string_view field,
           const std::array<std::pair<std::string_view, E>, N>& names, E fallback) {
    if (!f.has(field)) return fallback;
    const std::string text = f.text(field);
    for (const auto& [name, value] : names)
        if (name == text) return value;
    // Read as a number to have the mismatch reported like any other field that does not read.
    const int n = f.integer(field, -1);
    for (const auto& [name, value] : names)
        if (static_cast<int>(value) == n) return value;
    return fallback;
}

template <class E, std::size_t N>
std::string_view enumName(const std::array<std::pair<std::string_view, E>, N>& names, E value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return names[0].first;
}

constexpr std::array<std::pair<std::string_view, AnimatorCullingMode>, 3> kCulling{{
    {"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
    {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
    {"CullCompletely", AnimatorCullingMode::CullCompletely},
}};

constexpr std::array<std::pair<std::string_view, WrapMode>, 5> kWrap{{
    {"Default", WrapMode::Default},
    {"Once", WrapMode::Once},
    {"Loop", WrapMode::Loop},
    {"PingPong", WrapMode::PingPong},
    {"ClampForever", WrapMode::ClampForever},
}};

constexpr std::array<std::pair<std::string_view, AudioRolloffMode>, 3> kRolloff{{
    {"Logarithmic", AudioRolloffMode::Logarithmic},
    {"Linear", AudioRolloffMode::Linear},
    {"Custom", AudioRolloffMode::Custom},
}};

std::vector<AnimationEvent> readEvents(const ComponentFields& record) {
    std::vector<AnimationEvent> out;
    for (const TemplateComponent& e : record.records("events")) {
        const ComponentFields ef(e, record.object(), record.root());
        out.push_back({ef.number("time"), ef.text("function"), ef.text("string"),
                       ef.number("float"), ef.integer("int")});
    }
    return out;
}

std::vector<TemplateField> writeEvents(const std::vector<AnimationEvent>& events) {
    std::vector<std::vector<TemplateField>> records;
    for (const AnimationEvent& e : events) {
        FieldWriter w;
        w.number("time", e.time);
        w.text("function", e.functionName);
        if (!e.stringParameter.empty()) w.text("string", e.stringParameter);
        if (e.floatParameter != 0.0f) w.number("float", e.floatParameter);
        if (e.intParameter != 0) w.integer("int", e.intParameter);
        records.push_back(w.take());
    }
    FieldWriter out;
    out.records("events", records);
    return out.take();
}

void addAnimationKinds(ComponentRegistry& registry) {
    registry.add<Animator>(
        "Animator",
        [](Object& o, const ComponentFields& f) -> Animator& {
            auto& a = o.addBehaviour<Animator>();
            a.speed = f.number("speed", 1.0f);
            a.applyRootMotion = f.flag("applyRootMotion", false);
            a.cullingMode =
                readEnum(f, "cullingMode", kCulling, AnimatorCullingMode::AlwaysAnimate);
            return a;
        },
        [](const Animator& a, FieldWriter& w) {
            w.number("speed", a.speed);
            w.flag("applyRootMotion", a.applyRootMotion);
            w.text("cullingMode", enumName(kCulling, a.cullingMode));
        });

    registry.add<Animation>(
        "Animation",
        [](Object& o, const ComponentFields& f) -> Animation& {
            auto& a = o.addBehaviour<Animation>();
            for (const TemplateComponent& c : f.records("clips")) {
                const ComponentFields cf(c, o, f.root());
                a.AddClip({cf.text("name"), cf.number("length", 1.0f),
                           readEnum(cf, "wrapMode", kWrap, WrapMode::Default), readEvents(cf)});
            }
            a.clip = f.text("clip");
            a.playAutomatically = f.flag("playAutomatically", true);
            a.wrapMode = readEnum(f, "wrapMode", kWrap, WrapMode::Default);
            a.speed = f.number("speed", 1.0f);
            // It was enabled before its clips were known.
            if (a.playAutomatically && a.isActiveAndEnabled() && !a.clip.empty()) a.Play();
            return a;
        },
        [](const Animation& a, FieldWriter& w) {
            std::vector<std::vector<TemplateField>> clips;
            for (std::size_t i = 0; i < a.GetClipCount(); ++i) {
                const AnimationClip& c = a.clipAt(i);
                FieldWriter cw;
                cw.text("name", c.name);
                cw.number("length", c.length);
                cw.text("wrapMode", enumName(kWrap, c.wrapMode));
                if (!c.events.empty())
                    for (TemplateField& e : writeEvents(c.events)) cw.text(e.name, e.value);
                clips.push_back(cw.take());
            }
            w.records("clips", clips);
            w.text("clip", a.clip);
            w.flag("playAutomatically", a.playAutomatically);
            w.text("wrapMode", enumName(kWrap, a.wrapMode));
            w.number("speed", a.speed);
        });

    registry.add<SkinningPlayer>(
        "SkinningPlayer",
        [](Object& o, const ComponentFields& f) -> SkinningPlayer& {
            auto& p = o.addBehaviour<SkinningPlayer>();
            std::vector<SkinningClip> clips;
            for (const TemplateComponent& c : f.records("clips")) {
                const ComponentFields cf(c, o, f.root());
                clips.push_back(
                    {cf.text("name"), cf.number("length", 1.0f), cf.flag("loop", true)});
            }
            p.setClips(std::move(clips));
            p.speed = f.number("speed", 1.0f);
            return p;
        },
        [](const SkinningPlayer& p, FieldWriter& w) {
            std::vector<std::vector<TemplateField>> clips;
            for (const SkinningClip& c : p.clips()) {
                FieldWriter cw;
                cw.text("name", c.name);
                cw.number("length", c.length);
                cw.flag("loop", c.loop);
                clips.push_back(cw.take());
            }
            w.records("clips", clips);
            w.number("speed", p.speed);
        });
}

void addCutsceneKinds(ComponentRegistry& registry) {
    registry.add<Cutscene>(
        "Cutscene",
        [](Object& o, const ComponentFields& f) -> Cutscene& {
            auto& c = o.addBehaviour<Cutscene>();
            c.duration = f.number("duration");
            return c;
        },
        [](const Cutscene& c, FieldWriter& w) { w.number("duration", c.duration); });

    registry.add<CutsceneActorItem>(
        "CutsceneActorItem",
        [](Object& o, const ComponentFields& f) -> CutsceneActorItem& {
            auto& i = o.addBehaviour<CutsceneActorItem>();
            i.fireTime = f.number("fireTime");
            i.duration = f.number("duration");
            i.handle = f.text("handle");
            return i;
        },
        [](const CutsceneActorItem& i, FieldWriter& w) {
            w.number("fireTime", i.fireTime);
            w.number("duration", i.duration);
            w.text("handle", i.handle);
        });

    registry.add<CutsceneLineItem>(
        "CutsceneLineItem",
        [](Object& o, const ComponentFields& f) -> CutsceneLineItem& {
            auto& i = o.addBehaviour<CutsceneLineItem>();
            i.fireTime = f.number("fireTime");
            i.duration = f.number("duration");
            i.waitTime = f.number("waitTime");
            return i;
        },
        [](const CutsceneLineItem& i, FieldWriter& w) {
            w.number("fireTime", i.fireTime);
            w.number("duration", i.duration);
            w.number("waitTime", i.waitTime);
        });
}

void addAudioKinds(ComponentRegistry& registry) {
    registry.add<AudioSource>(
        "AudioSource",
        [](Object& o, const ComponentFields& f) -> AudioSource& {
            auto& s = o.addBehaviour<AudioSource>();
            s.volume = f.number("volume", 1.0f);
            s.pitch = f.number("pitch", 1.0f);
            s.loop = f.flag("loop", false);
            s.mute = f.flag("mute", false);
            s.playOnAwake = f.flag("playOnAwake", true);
            s.spatialBlend = f.number("spatialBlend", 0.0f);
            s.rolloffMode = readEnum(f, "rolloffMode", kRolloff, AudioRolloffMode::Logarithmic);
            s.minDistance = f.number("minDistance", 1.0f);
            s.maxDistance = f.number("maxDistance", 500.0f);
            return s;
        },
        [](const AudioSource& s, FieldWriter& w) {
            w.number("volume", s.volume);
            w.number("pitch", s.pitch);
            w.flag("loop", s.loop);
            w.flag("mute", s.mute);
            w.flag("playOnAwake", s.playOnAwake);
            w.number("spatialBlend", s.spatialBlend);
            w.text("rolloffMode", enumName(kRolloff, s.rolloffMode));
            w.number("minDistance", s.minDistance);
            w.number("maxDistance", s.maxDistance);
        });

    registry.add<AudioListener>(
        "AudioListener",
        [](Object& o, const ComponentFields&) -> AudioListener& {
            return o.addBehaviour<AudioListener>();
        },
        nullptr);
}

}  // namespace

void registerMotionKinds(ComponentRegistry& registry) {
    addAnimationKinds(registry);
    addCutsceneKinds(registry);
    addAudioKinds(registry);
}

}  // namespace engine
