// The sound service: the channel pools with the oldest reused, the 11-frame window, the NPC
// voice cool-down, the volume refusals, music, and what the engine's audio sources play.
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "fx/AudioChannel.h"
#include "fx/SoundFxManager.h"
#include "fx/SoundFxService.h"

namespace {

using fx::AudioChannel;
using fx::SoundFxManager;
using fxtest::FxFixture;

class SoundFx : public FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        service = std::dynamic_pointer_cast<fx::SoundFxService>(SoundFxManager::Implement());
        ASSERT_NE(service, nullptr);
    }
    // Frames until the channel's clip has arrived.
    void arrive(AudioChannel* channel) {
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(frameUntil([&] { return !channel->isLoading(); }));
    }
    static std::string clipOf(const AudioChannel* channel) {
        const engine::AudioSource* s = channel ? channel->audioSource() : nullptr;
        return s && s->clip ? s->clip->name() : std::string();
    }
    std::shared_ptr<fx::SoundFxService> service;
};

// A positional sound plays its clip, from the package, on an effect channel at its source.
TEST_F(SoundFx, AnEffectSoundPlaysItsClipAtItsSource) {
    engine::Object& source = engine::Object::create("wolf");
    source.transform().setPosition({4, 0, 2});
    AudioChannel* channel = SoundFxManager::doPlaySkillSoundIndeed("skill/sword_hit", &source);
    arrive(channel);
    engine::AudioSource* s = channel->audioSource();
    EXPECT_EQ(s->object().name(), "sound_fx1");
    EXPECT_EQ(s->object().parent()->name(), "AudioChannels");
    EXPECT_TRUE(s->object().parent()->survivesSceneChange());
    EXPECT_EQ(clipOf(channel), "sword_hit");
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->loop);
    EXPECT_EQ(s->position(), glm::vec3(4, 0, 2));
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_EQ(s->minDistance, 1);
    EXPECT_EQ(s->maxDistance, 15);
    EXPECT_FALSE(channel->isAvailable());
    run(0.5f);
    EXPECT_FALSE(s->isPlaying()) << "the clip lasts 0.4 s";
    EXPECT_TRUE(channel->isAvailable());
}

// 16 effect and 5 interface channels at most; with all busy the first made is cut off and
// reused.
TEST_F(SoundFx, WithEveryChannelBusyTheOldestIsReused) {
    struct Case {
        int kind;
        int most;
        const char* prefix;
    };
    for (const Case c : {Case{SoundFxManager::AUDIO_CHANNEL_FX, 16, "sound_fx"},
                         Case{SoundFxManager::UI_CHANNEL_FX, 5, "sound_ui"}}) {
        SCOPED_TRACE(c.prefix);
        std::vector<AudioChannel*> channels;
        for (int i = 0; i < c.most; ++i)
            channels.push_back(SoundFxManager::doPlaySound("clip" + std::to_string(i), false,
                                                           c.kind, nullptr, "skill/"));
        for (int i = 0; i < c.most; ++i) {
            ASSERT_NE(channels[i], nullptr);
            EXPECT_EQ(channels[i]->audioSource()->object().name(),
                      c.prefix + std::to_string(i + 1));
        }
        AudioChannel* extra =
            SoundFxManager::doPlaySound("arrow_fly", false, c.kind, nullptr, "skill/");
        EXPECT_EQ(extra, channels[0]);
        const auto& list = c.kind == SoundFxManager::AUDIO_CHANNEL_FX
                               ? service->effectChannels()
                               : service->interfaceChannels();
        EXPECT_EQ(static_cast<int>(list.size()), c.most);
        // Only the newest request's clip plays on the reused channel.
        run(0.2f);
        EXPECT_EQ(clipOf(extra), "arrow_fly");
        EXPECT_TRUE(extra->audioSource()->isPlaying());
        run(1.0f);
    }
    // Free channels are found from the newest made backwards.
    AudioChannel* again = SoundFxManager::doPlaySound(
        "ui_click", false, SoundFxManager::UI_CHANNEL_FX, nullptr, "sound_effect/");
    EXPECT_EQ(again->audioSource()->object().name(), "sound_ui5");
    EXPECT_EQ(again->audioSource()->object().parent()->name(), "AudioListen");
    EXPECT_EQ(again->audioSource()->spatialBlend, 0);
}

// One effect clip name starts once per window of 11 frames; interface sounds have no window.
TEST_F(SoundFx, AnEffectClipStartsOncePerElevenFrameWindow) {
    ASSERT_NE(SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_hit", nullptr), nullptr);
    EXPECT_EQ(SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_hit", nullptr), nullptr);
    EXPECT_NE(SoundFxManager::doPlaySkillSoundIndeed("skill/sword_hit", nullptr), nullptr);
    int frames = 0;
    while (SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_hit", nullptr) == nullptr &&
           frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 11);
    // The window is a full 11 frames once it has just been emptied.
    int blocked = 0;
    for (; blocked < 30; ++blocked) {
        frame();
        if (SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_hit", nullptr)) break;
    }
    EXPECT_EQ(blocked, 10) << "refused for 10 frames, started on the 11th";
    EXPECT_NE(SoundFxManager::doPlaySound("ui_click", false, SoundFxManager::UI_CHANNEL_FX, nullptr,
                                          "sound_effect/"),
              nullptr);
    EXPECT_NE(SoundFxManager::doPlaySound("ui_click", false, SoundFxManager::UI_CHANNEL_FX, nullptr,
                                          "sound_effect/"),
              nullptr);
}

// An NPC voice keeps the others quiet for its length and the table's extra time (row 1 of
// the miscellaneous table: 10 s); a monster's death sound from the NPC folder counts too.
TEST_F(SoundFx, AnNpcVoiceCoolDownKeepsTheOtherVoicesQuiet) {
    engine::Object& elder = engine::Object::create("elder");
    SoundFxManager::PlayNPCSoundById(3, &elder);
    ASSERT_EQ(service->effectChannels().size(), 1u);
    AudioChannel* voice = service->effectChannels()[0].get();
    arrive(voice);
    EXPECT_EQ(clipOf(voice), "npc_elder_hello");
    ASSERT_EQ(service->npcCooldowns().count("NPC_sound/npc_elder_hello"), 1u);
    EXPECT_FLOAT_EQ(service->npcCooldowns().at("NPC_sound/npc_elder_hello"), 2.5f + 10);

    run(3.0f);
    SoundFxManager::PlayNPCSoundById(3, &elder);
    run(0.2f);
    EXPECT_EQ(service->effectChannels().size(), 1u) << "still cooling down: nothing started";
    EXPECT_FALSE(voice->audioSource()->isPlaying());

    // Wait the cool-down out (each request also ticks once at once).
    ASSERT_TRUE(frameUntil(
        [&] { return service->npcCooldowns().at("NPC_sound/npc_elder_hello") <= 0; }, 600));
    SoundFxManager::PlayNPCSoundById(3, &elder);
    arrive(voice);
    EXPECT_TRUE(voice->audioSource()->isPlaying());

    // A death sound starts a cool-down of its own that keeps the elder quiet.
    run(3.0f);
    ASSERT_TRUE(frameUntil(
        [&] { return service->npcCooldowns().at("NPC_sound/npc_elder_hello") <= 0; }, 600));
    AudioChannel* death = SoundFxManager::doPlaySound(
        "NPC_sound/wolf_die", false, SoundFxManager::AUDIO_CHANNEL_FX, nullptr, "");
    arrive(death);
    EXPECT_EQ(service->npcCooldowns().count("NPC_sound/wolf_die"), 1u);
    run(2.0f);
    const std::size_t before = engine::Audio::current().calls().size();
    SoundFxManager::PlayNPCSoundById(3, &elder);
    run(0.2f);
    EXPECT_EQ(engine::Audio::current().calls().size(), before) << "nothing played";
}

TEST_F(SoundFx, AnUnknownSoundIdIsReportedAndTheRowsLoopFlagIsKept) {
    SoundFxManager::PlaySoundById(404, SoundFxManager::UI_CHANNEL_FX, nullptr);
    EXPECT_EQ(log.count("PlaySoundById Unexist sound:404", engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(service->interfaceChannels().empty());

    SoundFxManager::PlaySoundById(2, SoundFxManager::UI_CHANNEL_FX, nullptr);
    ASSERT_EQ(service->interfaceChannels().size(), 1u);
    AudioChannel* ambience = service->interfaceChannels()[0].get();
    arrive(ambience);
    EXPECT_EQ(clipOf(ambience), "town_ambience");
    EXPECT_TRUE(ambience->audioSource()->loop);
    SoundFxManager::PlaySoundById(9, SoundFxManager::AUDIO_CHANNEL_FX, nullptr);
    ASSERT_EQ(service->effectChannels().size(), 1u);
    arrive(service->effectChannels()[0].get());
    EXPECT_EQ(clipOf(service->effectChannels()[0].get()), "loot_drop");
    EXPECT_FALSE(service->effectChannels()[0]->audioSource()->loop);
}

// With sound_fx_vol 0 no effect or interface sound starts, music still does; music refused
// for a volume of 0 stays off when the volume comes up, until the next request.
TEST_F(SoundFx, VolumesOfZeroRefuseTheirRequests) {
    settings().sound_fx_vol = 0;
    EXPECT_EQ(SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_hit", nullptr), nullptr);
    EXPECT_EQ(SoundFxManager::doPlaySound("ui_click", false, SoundFxManager::UI_CHANNEL_FX, nullptr,
                                          "sound_effect/"),
              nullptr);
    AudioChannel* music = SoundFxManager::doPlaySound(
        "town_bgm", true, SoundFxManager::AUDIO_CHANNEL_MUSIC, nullptr, "");
    arrive(music);
    EXPECT_TRUE(music->audioSource()->isPlaying());
    EXPECT_EQ(music->audioSource()->object().name(), "music");
    settings().sound_fx_vol = 1;

    music->stop();
    settings().sound_music_vol = 0;
    EXPECT_EQ(SoundFxManager::doPlaySound("forest_bgm", true, SoundFxManager::AUDIO_CHANNEL_MUSIC,
                                          nullptr, ""),
              nullptr);
    settings().sound_music_vol = 0.3f;
    SoundFxManager::setMusicVol(0.3f);
    run(0.3f);
    EXPECT_FALSE(music->audioSource()->isPlaying()) << "not started by the volume";
    EXPECT_FLOAT_EQ(music->audioSource()->volume, 0.3f);
    EXPECT_EQ(SoundFxManager::doPlaySound("forest_bgm", true, SoundFxManager::AUDIO_CHANNEL_MUSIC,
                                          nullptr, ""),
              music)
        << "one music channel, the clip replaced";
    arrive(music);
    EXPECT_EQ(clipOf(music), "forest_bgm");
    EXPECT_TRUE(music->audioSource()->loop);

    SoundFxManager::PauseBgMusic();
    EXPECT_TRUE(music->audioSource()->isPaused());
    SoundFxManager::UnpauseBgMusic();
    EXPECT_FALSE(music->audioSource()->isPaused());

    SoundFxManager::PauseSound();
    EXPECT_EQ(settings().sound_fx_vol, 0);
    engine::Preferences::current().setInt("System_Setting_enableSound", 1);
    SoundFxManager::UnPauseSound();
    EXPECT_EQ(settings().sound_fx_vol, 1);

    service->enableSound = false;
    EXPECT_EQ(SoundFxManager::doPlaySound("town_bgm", true, SoundFxManager::AUDIO_CHANNEL_MUSIC,
                                          nullptr, ""),
              nullptr);
}

TEST_F(SoundFx, AStopWhileTheClipLoadsDropsTheClip) {
    AudioChannel* channel = SoundFxManager::doPlaySkillSoundIndeed("skill/arrow_fly", nullptr);
    ASSERT_TRUE(channel->isLoading());
    channel->stop();
    arrive(channel);
    EXPECT_FALSE(channel->audioSource()->isPlaying());
    EXPECT_EQ(clipOf(channel), "");
    EXPECT_TRUE(channel->isAvailable());
    // A clip that does not exist leaves the channel silent and free again.
    AudioChannel* missing = SoundFxManager::doPlaySkillSoundIndeed("skill/none", nullptr);
    arrive(missing);
    EXPECT_FALSE(missing->audioSource()->isPlaying());
    EXPECT_TRUE(missing->isAvailable());
}

TEST_F(SoundFx, TheListenerFollowsTheHeroAndFlatSoundsHangUnderIt) {
    engine::Object& hero = engine::Object::create("hero");
    SoundFxManager::followTarget(&hero);
    hero.transform().setPosition({7, 1, -3});
    frame();
    ASSERT_NE(service->listenerObject(), nullptr);
    EXPECT_EQ(service->listenerObject()->transform().position(), glm::vec3(7, 1, -3));
    EXPECT_TRUE(service->listenerObject()->survivesSceneChange());
    EXPECT_EQ(engine::Audio::current().listenerCount(), 1u);
    // A positional sound without a source stands at the listener.
    AudioChannel* fxChannel = SoundFxManager::doPlaySkillSoundIndeed("skill/sword_hit", nullptr);
    EXPECT_EQ(fxChannel->audioSource()->position(), glm::vec3(7, 1, -3));
    AudioChannel* ui = SoundFxManager::doPlaySound("ui_click", false, SoundFxManager::UI_CHANNEL_FX,
                                                   nullptr, "sound_effect/");
    EXPECT_EQ(ui->audioSource()->object().parent(), service->listenerObject());
    SoundFxManager::followTarget(nullptr);
    hero.transform().setPosition({0, 0, 0});
    frame();
    EXPECT_EQ(service->listenerObject()->transform().position(), glm::vec3(7, 1, -3));
}

}  // namespace
