// The effect behaviour: homing, straight flight and following; the hit checks it asks of its
// hit processor and what it does with their answers (shake, hit stop, sounds, ending); the
// flight sound; the remote hit.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "FxFixture.h"
#include "actor/ActorAddEffectActionEvent.h"
#include "actor/ActorInterpreter.h"
#include "combat/MagicSkillProcesser.h"
#include "combat/SkillDamageManager.h"
#include "fx/EffectBhv.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "ui/AbstractControlFactory.h"

namespace {

using fx::Effect;
using fx::EffectBhv;
using fxtest::FxFixture;

// Answers the behaviour's checks as told and notes when each came.
class FakeProcessor : public combat::MagicSkillProcesser {
public:
    // Kept outside the processors because the factory makes a new one on demand: the test sets the
    // answers here beforehand and reads the calls afterwards, whichever processor was asked. Calls
    // carry the game time at which they came.
    struct Log {
        std::vector<std::pair<std::string, double>> calls;
        combat::SkillHit hit;
        combat::SkillHit impact;
    };
    explicit FakeProcessor(Log& log) : log_(log) {}
    const std::string& skillObjId() const override { return key_; }
    void reset() override { note("reset"); }
    void setRemoteMode() override { note("remote"); }
    void setSkillData(combat::ISkillVo*, actor::AbstractActor*, int skillObj, int, float, float,
                      float, bool) override {
        // The key is built from the skill object's number alone, so the projectiles of these
        // tests, which pass 7, get caster_skill_7.
        key_ = "caster_skill_" + std::to_string(skillObj);
    }
    combat::SkillHit checkHit(glm::vec3, actor::AbstractActor* target, int, glm::vec3,
                              float) override {
        // The two spellings keep checks against a given actor apart from checks without one.
        // timesOf() compares whole strings, so asking for "checkHit" leaves out "checkHit target".
        note(target ? "checkHit target" : "checkHit");
        return log_.hit;
    }
    combat::SkillHit checkImpactHit(glm::vec3, glm::vec3, bool, int, float, float) override {
        note("checkImpactHit");
        return log_.impact;
    }

private:
    void note(const char* what) {
        // This is the same clock that now() reads, so a test can subtract its start time from a
        // noted time. It is game time and slows down with the time scale.
        log_.calls.emplace_back(what, engine::Runtime::current().world().time().time());
    }
    Log& log_;
    std::string key_;
};

struct SoundLog : fx::SoundFxImplement {
    std::vector<std::string> played;
    fx::AudioChannel* doPlaySound(const std::string& clip, bool loop, int channel,
                                  engine::Object* source, const std::string& path) override {
        // The source's name is added only when there is one, which lets a test check both the clip
        // and the object it was played at.
        played.push_back(clip + (source ? " at " + source->name() : ""));
        return nullptr;
    }
};

// Records shake requests and ignores the rest of the interface. The base vectors are small, known
// values: a strength of 2 on vShake() must arrive as (0, 0.2, 0), and a strength of 3 on rShake()
// as (0.3, 0.3, 0).
struct ShakeCamera : fx::ICameraCtrl {
    std::vector<std::pair<glm::vec3, glm::vec3>> shakes;
    glm::vec3 vShake() const override { return {0, 0.1f, 0}; }
    glm::vec3 rShake() const override { return {0.1f, 0.1f, 0}; }
    void startShake(glm::vec3 amount, glm::vec3 rtAmount, float, bool, float, float) override {
        shakes.emplace_back(amount, rtAmount);
    }
    void angle(float) override {}
    void horAngle(float) override {}
    float cam_hor_angle() const override { return 0; }
    float cam_far_plane() const override { return 0; }
    void setClip(float, bool) override {}
    void setReflectCull(int) override {}
    void SetShake(bool) override {}
    void setHDR(bool) override {}
    void setPostFX(bool) override {}
    void setAntiAliasing(bool) override {}
};

struct Controls : ui::AbstractControlFactory {
    ShakeCamera camera;
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
};

struct Scenery : combat::SkillDamageManagerImplement {
    std::vector<double> at;
    // Only the time is kept, because the test of the scene's reaction is about its rhythm and not
    // about place or power.
    void interactScene(glm::vec3, int power, float range) override {
        at.push_back(engine::Runtime::current().world().time().time());
    }
};

class EffectBehaviour : public FxFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, and the fakes are installed before a test makes its first
        // effect, so that the behaviour finds them when it asks for a processor, a sound or the
        // camera. The processor factory captures this fixture to reach its log.
        FxFixture::SetUp();
        combat::MagicSkillProcesser::Implement(
            [this] { return std::make_unique<FakeProcessor>(checks); });
        fx::SoundFxManager::Implement(sounds);
        ui::AbstractControlFactory::setInstance(controls);
        combat::SkillDamageManager::Implement(scenery);
    }

    // A launched projectile of the caster (none: a projectile without caster) at the origin.
    Effect* projectile(actor::AbstractActor* caster, int id = 5) {
        // The position is reset to the origin so that later coordinates can be read directly as
        // the distance flown. Movement, sounds and checks are left to the test, which sets just
        // those it needs.
        Effect* fx = loaded(id);
        fx->transform().setPosition({0, 0, 0});
        fx->bhv->setSkillData(nullptr, caster, 7, 0, 1, 1, 1, false, true);
        return fx;
    }
    double now() const { return runtime_->world().time().time(); }
    std::vector<double> timesOf(const std::string& what) const {
        std::vector<double> out;
        for (const auto& [call, at] : checks.calls)
            if (call == what) out.push_back(at);
        return out;
    }

    FakeProcessor::Log checks;
    std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>();
    std::shared_ptr<Controls> controls = std::make_shared<Controls>();
    std::shared_ptr<Scenery> scenery = std::make_shared<Scenery>();
};

// Homing on a node: the hit check comes within preHitDis of it; on arrival a projectile that
// ends on hit plays its hit sound, shows its hit effect there and ends with one second for
// its trail; one that does not end stays where it arrived.
TEST_F(EffectBehaviour, ATraceProjectileArrivesWithAndWithoutEndingOnHit) {
    checks.hit.isHit = true;
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        checks.calls.clear();
        sounds->played.clear();
        engine::Object& mark = engine::Object::create("mark");
        mark.transform().setPosition({0, 0, 6});
        Effect* fx = projectile(nullptr);
        fx->bhv->setMovement(EffectBhv::TRANS_TRACE, nullptr, &mark, destroy, 1, {0, 0, 1}, {}, 12,
                             0, 0);
        // The mark is 6 away and the speed 12, so the check is due once the projectile has passed
        // z = 5, a little before half a second. The run of 1 s leaves ample time for a second
        // check, which must not come.
        fx->bhv->preHitDis = 1;
        fx->bhv->setSound("", "skill/arrow_hit", -1);
        run(1.0f);
        EXPECT_EQ(timesOf("checkHit").size(), 1u) << "the trace check runs once, with no target";
        if (destroy) {
            EXPECT_TRUE(fx->disposed);
            EXPECT_EQ(sounds->played,
                      (std::vector<std::string>{"skill/arrow_hit at " + fx->object().name()}));
            EXPECT_EQ(fx->res->tailCount(), 1) << "its trail runs on";
            // The search finds the loaded model, whose parent is the effect instance; that parent
            // is what stands at the place of the hit. The lookup is repeated to avoid asking a
            // missing object for its parent.
            engine::Object* spark = engine::Object::find("hit_spark")
                                        ? engine::Object::find("hit_spark")->parent()
                                        : nullptr;
            ASSERT_NE(spark, nullptr) << "the hit effect stands at the arrival";
            EXPECT_NEAR(spark->transform().position().z, 6, 0.5f);
            // The trail has one second, so after 1.1 s the instance must have gone back to idle.
            run(1.1f);
            EXPECT_TRUE(fx->isIdle());
        } else {
            EXPECT_FALSE(fx->disposed);
            EXPECT_TRUE(sounds->played.empty());
            EXPECT_NEAR(fx->transform().position().z, 6, 0.5f);
            // It comes to rest just short of the mark, between 5.5 and 6, and does not run past
            // it. The hit answer is the same as in the other pass, so the silence above comes from
            // the flag alone.
            EXPECT_LT(fx->transform().position().z, 6.0f);
            run(0.5f);
            EXPECT_FALSE(fx->disposed) << "it stays where it arrived";
            // This one does not end by itself, so it is disposed here to keep it out of whatever
            // follows.
            fx->dispose(0);
        }
        engine::Object::destroy(&mark);
        frame();
    }
}

TEST_F(EffectBehaviour, ATraceProjectileWhoseTargetIsGoneEndsAtOnceWithOneSecondOfTrail) {
    engine::Object& mark = engine::Object::create("mark");
    // At speed 5 the mark is 10 s away, so an end after some 0.2 s cannot be an arrival. The flag
    // for ending on hit is false as well, which leaves the lost target as the reason.
    mark.transform().setPosition({0, 0, 50});
    Effect* fx = projectile(nullptr);
    fx->bhv->setMovement(EffectBhv::TRANS_TRACE, nullptr, &mark, false, 0, {0, 0, 1}, {}, 5, 0, 0);
    run(0.2f);
    EXPECT_FALSE(fx->disposed);
    engine::Object::destroy(&mark);
    frame();
    frame();
    EXPECT_TRUE(fx->disposed);
    // Disposed and idle are different states: the instance counts as ended at once but keeps its
    // trail for a second. 0.9 s is still inside that second, and 1.1 s is past it.
    run(0.9f);
    EXPECT_FALSE(fx->isIdle());
    run(0.2f);
    EXPECT_TRUE(fx->isIdle());
}

TEST_F(EffectBehaviour, HomingOnAnActorAimsAtAThirdOfItsHeightAboveItsFeet) {
    fxtest::FakeActor& target = actor("target");
    target.height = 3;
    target.transform().setPosition({0, 0, 8});
    Effect* fx = projectile(nullptr);
    fx->bhv->setMovement(EffectBhv::TRANS_TRACE, &target, nullptr, false, 0, {0, 0, 1}, {}, 10, 0,
                         0);
    // The actor is given and the object left null, so the behaviour has to take the object to
    // follow from the actor.
    EXPECT_EQ(fx->bhv->traceTarget(), &target.object());
    run(2.0f);
    // A third of the height of 3 is 1. The projectile climbs from 0 and stops shortly before the
    // target, so it ends slightly below that. The tolerance reaches up to 1.25 and so still rules
    // out the middle of the body at 1.5.
    EXPECT_NEAR(fx->transform().position().y, 0.9f, 0.35f);
}

// Straight flight: the speed stays within 0 and 50 whatever the acceleration.
TEST_F(EffectBehaviour, FlyingSpeedIsClampedToZeroAndFifty) {
    struct Case {
        float speed;
        float acceleration;
        float after;
    };
    // The first case would reach 10 - 100 = -90 after a second and is held at 0; the second would
    // reach 1010 and is held at 50; the third has no acceleration and keeps its 10.
    for (const Case c : {Case{10, -100, 0}, Case{10, 1000, 50}, Case{10, 0, 10}}) {
        SCOPED_TRACE(c.acceleration);
        Effect* fx = projectile(nullptr);
        fx->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, false, 0, {1, 0, 0}, {},
                             c.speed, c.acceleration, 0);
        run(1.0f);
        EXPECT_FLOAT_EQ(fx->bhv->speed(), c.after);
        // A speed below zero would carry the projectile back behind its start, so x also shows
        // that the clamp acts during the flight. At 50 or less it cannot get further than 50 in
        // one second.
        EXPECT_GE(fx->transform().position().x, 0);
        EXPECT_LE(fx->transform().position().x, 50.0f);
        fx->dispose(0);
    }
}

TEST_F(EffectBehaviour, TheMoveDelayHoldsTheFlightBack) {
    Effect* fx = projectile(nullptr);
    fx->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, false, 0, {0, 0, 1}, {}, 6, 0,
                         0.5f);
    run(0.4f);
    EXPECT_FLOAT_EQ(fx->transform().position().z, 0);
    run(0.6f);
    // Of the full second, 0.5 s is delay, which leaves 0.5 s at speed 6, or 3 units. A frame moves
    // it 0.2, so the tolerance covers one and a half frames.
    EXPECT_NEAR(fx->transform().position().z, 3, 0.3f);
}

// Following: at speed 0 the instance keeps its offset from the target; a target that dies
// ends an instance that ends on hit.
TEST_F(EffectBehaviour, FollowingAtSpeedZeroKeepsTheOffsetAndEndsWithItsTarget) {
    fxtest::FakeActor& target = actor("target");
    target.transform().setPosition({3, 0, 0});
    Effect* fx = loaded(10);
    // These effects do not go through projectile(), so the behaviour is switched on by hand.
    fx->bhv->active = true;
    // For following, the vector that is a direction in flight serves as the offset: (3, 0, 0) plus
    // (0, 2, 0) puts the instance at (3, 2, 0). One frame is enough after each move, so there is
    // no lag at speed 0.
    fx->bhv->setMovement(EffectBhv::TRANS_FOLLOW, &target, nullptr, true, 0, {0, 2, 0}, {}, 0, 0,
                         0);
    frame();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(fx->transform().position(), glm::vec3(3, 2, 0), 1e-5f)));
    target.transform().setPosition({-1, 0, 4});
    frame();
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(fx->transform().position(), glm::vec3(-1, 2, 4), 1e-5f)));
    // The actor is only marked dead and its object still exists, so this end comes from the flag
    // and not from a lost object.
    target.isDead = true;
    frame();
    EXPECT_TRUE(fx->disposed);
}

TEST_F(EffectBehaviour, FollowingAtASpeedMovesTowardsTheTarget) {
    fxtest::FakeActor& target = actor("target");
    target.transform().setPosition({0, 0, 10});
    Effect* fx = loaded(10);
    fx->transform().setPosition({0, 0, 0});
    fx->bhv->active = true;
    fx->bhv->setMovement(EffectBhv::TRANS_FOLLOW, &target, nullptr, false, 0, {}, {}, 3, 0, 0);
    run(1.0f);
    EXPECT_NEAR(fx->transform().position().z, 3, 0.2f);
    // Here the object itself goes away. Because this instance does not end on hit, losing its
    // target leaves it in place, unlike a trace projectile, which ends in the same situation.
    engine::Object::destroy(&target.object());
    frame();
    run(0.2f);
    EXPECT_FALSE(fx->disposed) << "without ending on hit it just stops";
}

TEST_F(EffectBehaviour, TheFlightSoundPlaysOnceAfterItsDelay) {
    struct Case {
        float delay;
        double from;
    };
    // The lower bounds sit 0.01 under the delay to absorb rounding, and the window of 0.05 s is
    // one and a half frames.
    for (const Case c : {Case{0, 0}, Case{0.5f, 0.49}, Case{0.1f, 0.09}}) {
        SCOPED_TRACE(c.delay);
        sounds->played.clear();
        Effect* fx = projectile(nullptr);
        fx->bhv->setSound("skill/arrow_fly", "", c.delay);
        const double start = now();
        double heard = -1;
        // Forty frames are about 1.3 s, well past the longest delay of 0.5 s, so a sound that
        // repeated would raise the count. If nothing is heard, the value stays at -1 and fails the
        // lower bound.
        for (int i = 0; i < 40; ++i) {
            frame();
            if (heard < 0 && !sounds->played.empty()) heard = now() - start;
        }
        EXPECT_EQ(sounds->played.size(), 1u);
        EXPECT_GE(heard, c.from);
        EXPECT_LE(heard, c.from + 0.05);
        fx->dispose(0);
    }
}

// Timed checks: three, 0.1 s apart, after a delay of 0.5 s.
TEST_F(EffectBehaviour, TimedChecksRunAfterTheirDelayAtTheirInterval) {
    Effect* fx = projectile(nullptr);
    fx->bhv->setTimerCheck(0.5f, 3, 0.1f);
    const double start = now();
    // The last check is due at 0.7 s, and running on to 1.5 s shows that no fourth one follows.
    run(1.5f);
    const std::vector<double> at = timesOf("checkHit");
    ASSERT_EQ(at.size(), 3u);
    const double expected[] = {0.5, 0.6, 0.7};
    // The tolerance of 1.5 frames is 0.05 s, half the interval, so a check cannot pass for its
    // neighbour.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i] - start, expected[i], 1.5 / 30) << i;
}

// The hit stop slows the game clock, offline only; the hero's (or a casterless) hit shakes
// the camera when the caster's skills are important.
TEST_F(EffectBehaviour, TheHitStopComesOnlyOfflineAndTheShakeOnlyForImportantCasters) {
    checks.hit.isHit = true;
    fxtest::FakeActor& hero = actor("hero");
    hero.isMain = true;
    hero.isSkillImportant = true;
    struct Case {
        int mode;
        bool important;
        float scale;
        std::size_t shakes;
    };
    // Each case changes one thing against the first: mode 1 leaves the clock at 1 but keeps the
    // shake, and a caster who is not important loses the shake but keeps the hit stop.
    for (const Case c : {Case{0, true, 0.2f, 1}, Case{1, true, 1, 1}, Case{0, false, 0.2f, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " important " << c.important);
        actor::ActorInterpreter::setMode(c.mode);
        hero.isSkillImportant = c.important;
        controls->camera.shakes.clear();
        // The stop set by the previous pass would otherwise still be in force and could make the
        // next case pass or fail by itself.
        runtime_->world().time().setTimeScale(1);
        Effect* fx = projectile(&hero);
        fx->bhv->setTimeScale(0.2f, 0.5f, 0);
        // With a delay of -1 the shake waits for a hit instead of a time. Kind 1 scales the
        // translation vector: strength 2 on (0, 0.1, 0) gives (0, 0.2, 0).
        fx->bhv->setShake(1, 2, 0.3f, -1, 15);
        fx->bhv->setTimerCheck(0, 1, 0.1f);
        frame();
        EXPECT_FLOAT_EQ(runtime_->world().time().timeScale(), c.scale);
        // This has to stop the test on a wrong count, because the first shake is read right after
        // it.
        ASSERT_EQ(controls->camera.shakes.size(), c.shakes);
        if (c.shakes) {
            EXPECT_TRUE(glm::all(
                glm::epsilonEqual(controls->camera.shakes[0].first, glm::vec3(0, 0.2f, 0), 1e-6f)));
        }
        fx->dispose(0);
    }
    // The mode is static, so it is put back for the tests that run afterwards.
    actor::ActorInterpreter::setMode(0);
}

TEST_F(EffectBehaviour, AnotherCastersHitNeitherShakesNorStopsTheClock) {
    checks.hit.isHit = true;
    fxtest::FakeActor& other = actor("other");
    // The caster is important, so the one thing that sets it apart from the hero is that it is not
    // the main actor. Stop, shake and sound are all set up, which gives the three empty results
    // their meaning.
    other.isSkillImportant = true;
    Effect* fx = projectile(&other);
    fx->bhv->setTimeScale(0.2f, 0.5f, 0);
    fx->bhv->setShake(2, 1, 0.3f, -1, 15);
    fx->bhv->setSound("", "skill/sword_hit", -1);
    fx->bhv->setTimerCheck(0, 1, 0.1f);
    frame();
    EXPECT_FLOAT_EQ(runtime_->world().time().timeScale(), 1);
    EXPECT_TRUE(controls->camera.shakes.empty());
    EXPECT_TRUE(sounds->played.empty());
}

TEST_F(EffectBehaviour, ATimedShakeComesAfterItsDelayOnce) {
    fxtest::FakeActor& caster = actor("caster");
    caster.isSkillImportant = true;
    Effect* fx = projectile(&caster);
    // A delay of 0.3 s makes this a timed shake that needs no hit, and the caster need not be the
    // hero. Nothing may come by 0.2 s. By 0.7 s a repeating shake would have come twice, at 0.3
    // and 0.6.
    fx->bhv->setShake(2, 3, 0.2f, 0.3f, 10);
    run(0.2f);
    EXPECT_TRUE(controls->camera.shakes.empty());
    run(0.5f);
    ASSERT_EQ(controls->camera.shakes.size(), 1u);
    // Kind 2 scales the rotation, so the second vector of the pair is read: 3 * 0.1 = 0.3 on two
    // axes.
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(controls->camera.shakes[0].second, glm::vec3(0.3f, 0.3f, 0), 1e-6f)));
}

// Impact checks: the first runs on the next step; a one-shot hit ends the projectile; a
// touch stops the checks and lets the projectile coast to a halt.
TEST_F(EffectBehaviour, ImpactChecksEndAOneShotAndSlowATouchedProjectile) {
    // This answer and the one further down differ in their first field only. Movement is set up
    // without ending on hit in both cases, so the end here is due to the one-shot flag.
    checks.impact = {true, false, true};
    Effect* oneShot = projectile(nullptr);
    oneShot->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, false, 0, {0, 0, 1}, {},
                              20, 0, 0);
    oneShot->bhv->setImpactCheck(0.05f, true);
    frame();
    EXPECT_EQ(timesOf("checkImpactHit").size(), 1u);
    EXPECT_TRUE(oneShot->disposed);

    checks.calls.clear();
    checks.impact = {false, false, true};
    Effect* touched = projectile(nullptr);
    touched->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, false, 0, {0, 0, 1}, {},
                              20, 0, 0);
    touched->bhv->setImpactCheck(0.05f, false);
    run(0.5f);
    // At an interval of 0.05 s, half a second has room for about ten checks; a single one shows
    // that the touch has stopped them.
    EXPECT_EQ(timesOf("checkImpactHit").size(), 1u);
    EXPECT_FALSE(touched->disposed);
    EXPECT_FLOAT_EQ(touched->bhv->acceleration(), -1);
    // An acceleration of -1 alone would bring 20 down to just 19.5 in this time, so the touch must
    // also cut the speed itself. What is left is below 2 and is used up in the 2 s that follow.
    EXPECT_LT(touched->bhv->speed(), 2);
    run(2.0f);
    EXPECT_FLOAT_EQ(touched->bhv->speed(), 0);
}

// A hit the server reports: nothing for a homing projectile; otherwise the hit sound, the
// counted hit effect at the projectile, and the end when it ends on hit.
TEST_F(EffectBehaviour, ARemoteHitIsIgnoredByTraceProjectilesAndShownByOthers) {
    settings().maxHitEffectNumber = 5;
    engine::Object& mark = engine::Object::create("mark");
    mark.transform().setPosition({0, 0, 40});
    Effect* trace = projectile(nullptr);
    trace->bhv->setMovement(EffectBhv::TRANS_TRACE, nullptr, &mark, true, 1, {0, 0, 1}, {}, 1, 0,
                            0);
    trace->bhv->setSound("", "skill/arrow_hit", -1);
    // The call comes without a frame in between, so the results below are those of the call
    // itself. The projectile is set to end on hit and has a hit sound, yet neither takes effect
    // while it is homing.
    trace->bhv->doRemoteHit(true, false);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(trace->disposed);
    EXPECT_EQ(Effect::showCount(), 0);

    Effect* fly = projectile(nullptr);
    fly->transform().setPosition({2, 0, 0});
    fly->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, true, 1, {0, 0, 1}, {}, 1, 0,
                          0);
    fly->bhv->setSound("", "skill/arrow_hit", -1);
    fly->bhv->doRemoteHit(true, true);
    EXPECT_EQ(sounds->played.size(), 1u);
    // The count was 0 after the homing projectile, so this one comes from the second call.
    EXPECT_EQ(Effect::showCount(), 1) << "the hit effect counts against the cap";
    EXPECT_TRUE(fly->disposed);
}

TEST_F(EffectBehaviour, TheSceneReactsOnTheFirstStepAndEveryTenthOfASecond) {
    Effect* fx = projectile(nullptr);
    fx->bhv->setMovement(EffectBhv::TRANS_FLY_DIR, nullptr, nullptr, false, 0, {0, 0, 1}, {}, 1, 0,
                         0);
    const double start = now();
    run(0.5f);
    // Reactions are due near 0.03, 0.13, 0.23, 0.33 and 0.43 s. Requiring four leaves room for an
    // interval that stretches to the next frame, which is also why the gap below may be off by one
    // frame.
    ASSERT_GE(scenery->at.size(), 4u);
    EXPECT_NEAR(scenery->at[0] - start, 1.0 / 30, 1e-6);
    EXPECT_NEAR(scenery->at[1] - scenery->at[0], 0.1, 1.0 / 30 + 1e-6);
}

// Ending shows the end effect where the instance stands; going back to the pool resets the
// per-use state, so the next user starts clean.
TEST_F(EffectBehaviour, EndingShowsTheEndEffectAndThePoolResetsTheBehaviour) {
    Effect* fx = projectile(nullptr);
    fx->transform().setPosition({5, 0, 5});
    fx->bhv->endEffectId = 4;
    fx->bhv->setSound("skill/arrow_fly", "skill/arrow_hit", 3);
    // Sounds and checks are still pending when the instance ends. If the timer survived the pool,
    // its checks at 1 s and 1.5 s would fall within the 2 s run at the end.
    fx->bhv->setTimerCheck(1, 2, 0.5f);
    fx->dispose(0);
    engine::Object* smoke = engine::Object::find("die_smoke");
    (void)smoke;  // its resource is still on the way; the instance is there
    bool endShown = false;
    for (engine::Object* root : runtime_->world().roots()) {
        // The end effect is recognised by its number, since an instance without its loaded model
        // cannot be found by the model's name.
        if (auto* e = root->getBehaviour<Effect>(); e && e->effectID == 4) {
            endShown = glm::all(
                glm::epsilonEqual(root->transform().position(), glm::vec3(5, 0, 5), 1e-5f));
        }
    }
    EXPECT_TRUE(endShown);
    ASSERT_TRUE(fx->isIdle());
    EXPECT_FALSE(fx->bhv->active);
    EXPECT_EQ(fx->bhv->endEffectId, 0);
    EXPECT_EQ(fx->bhv->transUpdateType(), EffectBhv::NONE_TYPE);
    Effect* again = Effect::getEffect(5, 0, 0, true, true, false);
    // The rest of the test says something about the reset only if the pool hands back the very
    // same instance.
    ASSERT_EQ(again, fx);
    // Switched on by hand, because an inactive behaviour would be quiet even with old state left
    // in it.
    again->bhv->active = true;
    checks.calls.clear();
    run(2.0f);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_TRUE(timesOf("checkHit").empty());
}

// Following the target's visibility: the target is asked to show and hide the instance with
// its model, and asked to stop when the instance ends.
TEST_F(EffectBehaviour, AnInstanceFollowingItsTargetsVisibilityIsLetGoWhenItEnds) {
    // Both handlers write to one list, so the order of the requests is kept and a doubled or
    // missing one shows up in the comparison.
    struct Requests {
        std::vector<std::string> seen;
        void onAdd(foundation::QVSimulationObject*,
                   const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
            seen.push_back("add " + effectName(pack));
        }
        void onRemove(foundation::QVSimulationObject*,
                      const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
            seen.push_back("remove " + effectName(pack));
        }
        static std::string effectName(
            const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
            // The pack holds one of two event types, so at most one cast succeeds and supplies the
            // effect. A request without an effect is written as "none" instead of being dropped.
            auto* add = dynamic_cast<actor::ActorAddEffectActionEvent*>(pack.Data());
            auto* remove = dynamic_cast<actor::ActorRemoveEffectActionEvent*>(pack.Data());
            Effect* fx = add ? add->effect : remove ? remove->effect : nullptr;
            return fx ? fx->object().name() : "none";
        }
    } requests;
    fxtest::FakeActor& target = actor("target");
    target.addActionEventListener(actor::ActorAddEffectActionEvent::kId,
                                  {&requests, &Requests::onAdd});
    target.addActionEventListener(actor::ActorRemoveEffectActionEvent::kId,
                                  {&requests, &Requests::onRemove});
    Effect* fx = loaded(10);
    // The target must be known before visibility is followed, because the request goes to that
    // actor.
    fx->bhv->setMovement(EffectBhv::TRANS_FOLLOW, &target, nullptr, false, 0, {}, {}, 0, 0, 0);
    // Switching off what was not on must send nothing; a stray remove here would also spoil the
    // list compared at the end.
    fx->bhv->setFollowTargetVisible(false);
    EXPECT_TRUE(requests.seen.empty()) << "nothing to let go yet";
    fx->bhv->setFollowTargetVisible(true);
    EXPECT_TRUE(fx->bhv->isFollowTargetVisible);
    // The name is copied while the instance is still in use, so the comparison does not depend on
    // what ending does to the object.
    const std::string name = fx->object().name();
    fx->dispose(0);
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"add " + name, "remove " + name}));
    EXPECT_FALSE(fx->bhv->isFollowTargetVisible);
}

}  // namespace
