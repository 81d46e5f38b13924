/*
 * Checks that sound sources keep time by the runtime's clock, with no real playback to wait for.
 * The fixture makes a runtime, a clip and one source, and each test moves the manual clock in
 * fixed steps and asks the source where it stands. Calls on a source are also recorded by the
 * current Audio with their clock time, which the pause test reads back. Listeners register there
 * too, and the last test follows which one is in charge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace {

using engine::Audio;
using engine::AudioSource;
using engine::Object;

class AudioTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::AudioClip> hit =
        std::make_shared<engine::AudioClip>("hit", 1.5f, 22050, 1);
    // Members are built in the order declared: the runtime must exist before the object, and the
    // object before the source added to it.
    Object& channel = Object::create("sound_fx1");
    AudioSource& source = channel.addBehaviour<AudioSource>();

    void frames(int n, double dt = 0.5) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
};

TEST_F(AudioTest, PlayingEndsAfterTheClipLengthOnTheClock) {
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing on awake";
    source.clip = hit;
    source.Play();
    std::vector<bool> playing;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        playing.push_back(source.isPlaying());
    }
    // After steps of 0.5 s the position is 0.5, 1.0, 1.5 and 1.5: reaching the clip's length
    // already counts as ended.
    EXPECT_EQ(playing, (std::vector<bool>{true, true, false, false}));
    EXPECT_FLOAT_EQ(source.time(), 1.5f);

    source.pitch = 2.0f;
    source.Play();
    // At pitch 2 a step of 0.5 s advances the clip by 1.0 s, still short of 1.5; the next step
    // passes the end.
    frames(1);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying()) << "twice as fast, done after 0.75 s";
}

TEST_F(AudioTest, LoopsPausesAndStops) {
    source.clip = hit;
    source.loop = true;
    source.Play();
    frames(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "2 s into a clip of 1.5 s";
    source.Pause();
    frames(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.UnPause();
    frames(1);
    EXPECT_FLOAT_EQ(source.time(), 1.0f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    const auto& calls = Audio::current().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (Audio::Call{"Play", "sound_fx1", "hit", 0.0}));
    EXPECT_EQ(calls[1].what, "Pause");
    // Four steps of 0.5 s ran before the pause, so it carries the clock time 2.0. The resume is
    // the third entry, which makes Stop the fourth.
    EXPECT_DOUBLE_EQ(calls[1].time, 2.0);
    EXPECT_EQ(calls[3].what, "Stop");
}

TEST_F(AudioTest, SettingsAreKeptAndACopyIsSilent) {
    source.clip = hit;
    source.spatialBlend = 1.0f;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    source.minDistance = 1.0f;
    source.maxDistance = 15.0f;
    source.volume = 0.3f;
    channel.transform().setPosition({3, 0, 4});
    source.Play();
    Object& copy = Object::instantiate(channel);
    auto* s = copy.getBehaviour<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying()) << "the copy's own play on awake";
    EXPECT_EQ(s->maxDistance, 15.0f);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source.position(), glm::vec3(3, 0, 4));

    Object& quiet = Object::create("quiet");
    auto& q = quiet.addBehaviour<AudioSource>();
    q.playOnAwake = false;
    q.clip = hit;
    // Going inactive and active again gives the source a fresh chance to start by itself, now with
    // a clip set.
    quiet.setActive(false);
    quiet.setActive(true);
    EXPECT_FALSE(q.isPlaying());
}

TEST_F(AudioTest, OneListener) {
    EXPECT_EQ(Audio::current().listener(), nullptr);
    Object& ears = Object::create("AudioListen");
    auto& first = ears.addBehaviour<engine::AudioListener>();
    EXPECT_EQ(Audio::current().listener(), &first);
    engine::LogCapture log;
    Object& other = Object::create("camera");
    auto& second = other.addBehaviour<engine::AudioListener>();
    EXPECT_EQ(Audio::current().listenerCount(), 2u);
    // The newest listener takes over, and once it is destroyed the earlier one is back in charge,
    // with no frame run in between.
    EXPECT_EQ(Audio::current().listener(), &second);
    EXPECT_EQ(log.count("audio listeners", engine::LogLevel::Warning), 1u);
    Object::destroy(&other);
    EXPECT_EQ(Audio::current().listener(), &first);
    EXPECT_EQ(Audio::current().listenerCount(), 1u);
}

}  // namespace
