// The authoring behaviours of effect resources: sprite sheets, texture scrolling, lightning
// lines, water ripples, delays, post requests, the script's countdown, bursts and the
// component kinds that build them from templates.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <set>
#include <string>
#include <vector>

#include "FxFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "engine/TreeDump.h"
#include "engine/World.h"
#include "fx/EffectGenRipple.h"
#include "fx/EffectLink.h"
#include "fx/EffectMountTool.h"
#include "fx/EffectTool.h"
#include "fx/EffectUse.h"
#include "fx/PostFXHelper.h"
#include "fx/ScrollUV.h"
#include "support/KindRoundTrip.h"

namespace {

using fxtest::FxFixture;

// Compares per component with a tolerance, since offsets are summed over many frames in floats.
bool near(glm::vec2 a, glm::vec2 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

class EffectTools : public FxFixture {
protected:
    // A node with a mesh renderer whose shared material has (or lacks) a main texture.
    engine::MeshRenderer& drawn(const std::string& name, bool textured = true) {
        // Each call makes a new material, so a test that writes to one node's shared material
        // leaves the others alone.
        engine::Object& o = engine::Object::create(name);
        auto& renderer = o.addBehaviour<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(
            engine::Shader::Find(fx::FxModule::ADDITIVE_SHADER), name);
        if (textured) material->setMainTexture(std::make_shared<engine::Texture>("tex", 4, 4));
        renderer.setSharedMaterial(material);
        return renderer;
    }
    // Bursts of 0.3 s on and 0.6 s off over one stopped particle system of their node.
    fx::EffectParticleCtrl& bursts(engine::ParticleSystem*& system) {
        // The system is handed out through the reference parameter and the control is returned, so
        // a test can drive either side.
        engine::Object& o = engine::Object::create("bursts");
        auto& ps = o.addBehaviour<engine::ParticleSystem>();
        // Stopped explicitly as well as kept from playing on wake-up, so the first play a test
        // sees comes from the control.
        ps.playOnAwake = false;
        ps.stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        auto& ctrl = o.addBehaviour<fx::EffectParticleCtrl>();
        ctrl.psList = {&ps};
        ctrl.activeTime = 0.3f;
        ctrl.deactiveTime = 0.6f;
        system = &ps;
        return ctrl;
    }
};

// Tiles `from` to `to` in a loop over `time`; each tile's scale and offset on the node's own
// material copy.
TEST_F(EffectTools, ASpriteSheetCyclesThroughItsTilesOnItsOwnMaterial) {
    engine::MeshRenderer& renderer = drawn("sheet");
    auto& sheet = renderer.object().addBehaviour<fx::EffectTS>();
    sheet.uvAnimationTileX = 4;
    sheet.uvAnimationTileY = 2;
    sheet.from = 2;
    sheet.to = 5;
    sheet.time = 0.4f;
    std::vector<int> seen;
    // Four tiles in 0.4 s give each 0.1 s, three frames of 1/30 s. The 36 frames last 1.2 s, three
    // full rounds, which yields about twelve changes, more than the six compared below.
    for (int i = 0; i < 36; ++i) {
        frame();
        // Records a tile only when it differs from the last one, so the list holds the order of
        // the tiles and not how long each stayed.
        if (seen.empty() || seen.back() != sheet.tile()) seen.push_back(sheet.tile());
    }
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6),
              (std::vector<int>{2, 3, 4, 5, 2, 3}));
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), (std::set<int>{2, 3, 4, 5}));
    // The tile has to go to a copy in slot 0; written to the shared material it would shift every
    // node that uses it.
    EXPECT_TRUE(renderer.ownsMaterial(0));
    EXPECT_FALSE(renderer.sharedMaterial()->hasProperty("_MainTex") &&
                 renderer.sharedMaterial().get() != renderer.material().get());

    // Tile 5 of row 0 on a 4 x 2 sheet: the second column of the lower row.
    sheet.showTile(5, 0);
    const engine::MaterialPtr own = renderer.material();
    // A tile covers 1/4 by 1/2 of the sheet. For tile 5, 5 mod 4 gives column 1, so x is 0.25, and
    // 5 / 4 gives row 1 from the top. V grows upwards, so the top row starts at 0.5 and the lower
    // one at 0.
    EXPECT_TRUE(near(own->getTextureScale("_MainTex"), {0.25f, 0.5f}));
    EXPECT_TRUE(near(own->getTextureOffset("_MainTex"), {0.25f, 0.0f}));
    sheet.showTile(1, 0);
    EXPECT_TRUE(near(own->getTextureOffset("_MainTex"), {0.25f, 0.5f}));

    // A fixed sheet shows its tile once and stays.
    engine::MeshRenderer& fixedRenderer = drawn("fixed");
    auto& fixed = fixedRenderer.object().addBehaviour<fx::EffectTS>();
    fixed.uvAnimationTileX = 4;
    fixed.uvAnimationTileY = 2;
    fixed.isFixed = true;
    // When fixed, the tile number counts within the given row: 3 in row 1 is the last column, 3 /
    // 4 = 0.75, of the lower row. The fields are set before the first frame, which is when the
    // tile has to be shown.
    fixed.from = 3;
    fixed.row = 1;
    run(0.5f);
    EXPECT_EQ(fixed.tile(), 3);
    EXPECT_TRUE(near(fixedRenderer.material()->getTextureOffset("_MainTex"), {0.75f, 0.0f}));
}

// Scrolls the shared material; a component past ±10 comes back by 10; ending puts the start
// back. Without a main texture it switches itself off.
TEST_F(EffectTools, TextureScrollingWrapsAtTenAndNeedsAMainTexture) {
    engine::MeshRenderer& renderer = drawn("scroll");
    auto& uv = renderer.object().addBehaviour<fx::EffectUV>();
    uv.scrollStartX = 0.5f;
    uv.scrollSpeedX = 30;
    uv.scrollSpeedY = -36;
    // The behaviour has already started once inside addBehaviour, with its default fields, so it
    // must be restarted to take up the start offset set above.
    uv.restart();
    ASSERT_TRUE(uv.enabled());
    // Held as a pointer to the shared material, because the scrolling is expected there and not on
    // a copy.
    const engine::MaterialPtr shared = renderer.sharedMaterial();
    frame();
    // One frame is 1/30 s: x goes from 0.5 by 30 / 30 to 1.5, y from 0 by -36 / 30 to -1.2.
    EXPECT_TRUE(near(shared->mainTextureOffset(), {1.5f, -1.2f}));
    for (int i = 0; i < 9; ++i) frame();
    // After ten frames in all x reaches 10.5 and comes back to 0.5. y passes the limit one frame
    // earlier, at -10.8, comes back to -0.8 and then moves on by -1.2 to -2.0.
    EXPECT_TRUE(near(shared->mainTextureOffset(), {0.5f, -2.0f})) << "10.5 and -10.8 came back";
    // Deactivating the node ends the behaviour. The shared material outlives it, so without the
    // reset it would keep the last scroll offset for its next user.
    renderer.object().setActive(false);
    EXPECT_TRUE(near(shared->mainTextureOffset(), {0.5f, 0.0f}));
    EXPECT_TRUE(near(uv.scroll(), {0.5f, 0.0f}));

    engine::MeshRenderer& bare = drawn("bare", false);
    auto& none = bare.object().addBehaviour<fx::EffectUV>();
    none.scrollSpeedX = 1;
    // Checked before any frame has run: the behaviour switches itself off while it is being added,
    // and a speed set afterwards does not wake it.
    EXPECT_FALSE(none.enabled());
    run(0.3f);
    EXPECT_TRUE(near(bare.sharedMaterial()->mainTextureOffset(), {0, 0}));
}

// Midpoint displacement: the line has 2^depth + 1 points, depth being the halvings until the
// displacement is below the detail (bounded for a detail of zero or less).
TEST_F(EffectTools, ALightningLineHasAPointForEveryHalving) {
    // No line renderer or end nodes are needed here, since buildLine takes both ends and the
    // output list as arguments.
    engine::Object& o = engine::Object::create("link");
    auto& link = o.addBehaviour<fx::EffectLink>();
    struct Case {
        float displacement;
        float detail;
        std::size_t points;
    };
    // The displacement is halved while it is not below the detail. From 1 with detail 0.4 it goes
    // 1, 0.5, 0.25: two halvings, so 4 + 1 points. Equal values still halve once, giving 3 points,
    // and 0.3 against 0.4 does not halve at all, leaving just the two ends. A halved value never
    // falls below zero or a negative detail, so kMaxDepth stops those cases.
    for (const Case c : {Case{1, 0.4f, 5}, Case{1, 0.1f, 17}, Case{0.3f, 0.4f, 2}, Case{1, 1, 3},
                         Case{1, 0, (1u << fx::EffectLink::kMaxDepth) + 1},
                         Case{1, -1, (1u << fx::EffectLink::kMaxDepth) + 1}}) {
        SCOPED_TRACE(testing::Message() << c.displacement << " / " << c.detail);
        link.displacement = c.displacement;
        link.detail = c.detail;
        std::vector<glm::vec3> points;
        link.buildLine({0, 0, 0}, {0, 0, 8}, points);
        ASSERT_EQ(points.size(), c.points);
        // The ends are compared exactly: displacement may move the points between them but not the
        // ends themselves.
        EXPECT_EQ(points.front(), glm::vec3(0, 0, 0));
        EXPECT_EQ(points.back(), glm::vec3(0, 0, 8));
    }
}

TEST_F(EffectTools, ALightningLineFollowsItsEndsAndFreezesWithTheClock) {
    engine::Object& o = engine::Object::create("link");
    auto& line = o.addBehaviour<engine::LineRenderer>();
    auto& link = o.addBehaviour<fx::EffectLink>();
    engine::Object& a = engine::Object::create("a");
    engine::Object& b = engine::Object::create("b");
    b.transform().setPosition({0, 0, 4});
    link.start = &a;
    link.target = &b;
    frame();
    // The default displacement and detail amount to two halvings, hence five points.
    ASSERT_EQ(line.positionCount(), 5);
    EXPECT_EQ(line.positions().front(), glm::vec3(0, 1, 0)) << "raised by yOffset";
    EXPECT_EQ(line.positions().back(), glm::vec3(0, 1, 4));

    runtime_->world().time().setTimeScale(0);
    // The end moves while the clock stands still. Any rebuild would take the last point from z 4
    // to z 9, so the comparison below cannot pass by chance.
    b.transform().setPosition({0, 0, 9});
    const std::vector<glm::vec3> frozen = line.positions();
    run(0.2f);
    EXPECT_EQ(line.positions(), frozen);
    runtime_->world().time().setTimeScale(1);
    // Switched off before the next frame runs, so no frame with a running clock sees the end
    // active at its new place.
    b.setActive(false);
    run(0.1f);
    EXPECT_EQ(line.positions(), frozen) << "an inactive end leaves the line as it is";
    link.clearLink();
    EXPECT_EQ(line.positionCount(), 0);
}

// Drops are drawn into the ripple texture each frame and fade out after three seconds.
TEST_F(EffectTools, RippleDropsAreDrawnUntilTheyAreThreeSecondsOld) {
    engine::MeshRenderer& water = drawn("water");
    engine::Object& o = engine::Object::create("ripples");
    o.transform().setPosition({10, 0, 10});
    auto& ripple = o.addBehaviour<fx::EffectGenRipple>();
    ripple.width = 4;
    ripple.height = 4;
    ripple.waterRenderer = &water;
    // The behaviour started with its default fields when it was added. Ending it first gives back
    // what that start made; the restart then works with the size and the water renderer set above.
    ripple.end();
    ripple.restart();
    ASSERT_NE(ripple.texture(), nullptr);
    EXPECT_EQ(ripple.texture()->name(), "EffectGenRipple");
    EXPECT_EQ(ripple.texture()->width(), 128);
    EXPECT_EQ(water.sharedMaterial()->getTexture("_RippleTex"), ripple.texture());
    ASSERT_NE(ripple.material(), nullptr);
    EXPECT_EQ(ripple.material()->getVector("_RippleData"), glm::vec4(2.5f, 0.1f, 0.25f, 3));

    ripple.setDrop({11, 0, 9});
    ASSERT_EQ(ripple.drops().size(), 1u);
    // The drop lies one unit towards +x and one towards -z of the centre (10, 10) of a 4 x 4 area,
    // a quarter of its size each way. Both axes run against the world's, so the coordinates are
    // 0.5 - 0.25 = 0.25 and 0.5 + 0.25 = 0.75.
    EXPECT_EQ(ripple.drops()[0], glm::vec4(0.25f, 0.75f, 0, 2));
    // Cleared right before the frame so that the count below covers one frame's drawing. The log
    // also holds records for other targets, hence the filter on the texture's name.
    engine::Graphics::clearLog();
    frame();
    std::size_t quads = 0;
    for (const auto& r : engine::Graphics::log())
        if (r.kind == engine::RenderRecord::Kind::Quad && r.target == "EffectGenRipple") ++quads;
    EXPECT_EQ(quads, 1u);
    // With the frame above the drop is now about 2.83 s old and still listed; the next run takes
    // it to about 3.13 s, past its three seconds.
    run(2.8f);
    EXPECT_EQ(ripple.drops().size(), 1u);
    run(0.3f);
    EXPECT_TRUE(ripple.drops().empty());

    // This reference keeps the texture object alive after the behaviour lets go of it, so the test
    // can see that its contents were released and not merely that the pointer was dropped.
    const std::shared_ptr<engine::RenderTexture> texture = ripple.texture();
    o.setActive(false);
    EXPECT_EQ(ripple.texture(), nullptr);
    EXPECT_FALSE(texture->isCreated());
}

TEST_F(EffectTools, ADelayOfZeroNeverHidesTheChildren) {
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        engine::Object& o = engine::Object::create("delay");
        // Built while inactive, so that the child exists and the delay is set before the behaviour
        // starts. On an active node it would start with its default delay.
        o.setActive(false);
        engine::Object& child = engine::Object::create("child", &o);
        o.addBehaviour<fx::EffectDelay>().delayTime = delay;
        o.setActive(true);
        // Checked without a frame in between: a delay of 0.5 has to hide the child at the moment
        // of activation, or it would flash up for a frame.
        EXPECT_EQ(child.activeSelf(), delay == 0);
        run(0.4f);
        // At 0.4 s the delay of 0.5 s is still running; 0.2 s later it is over.
        EXPECT_EQ(child.activeSelf(), delay == 0);
        run(0.2f);
        EXPECT_TRUE(child.activeSelf());
    }
}

// A post request opened on restart goes back on end and comes again under the same key.
TEST_F(EffectTools, APostRequestComesBackUnderItsKey) {
    // Stands in for the post effects and logs its calls. Key 0 asks for a new request and gets the
    // next number; any other key is opened again as it is.
    struct Requests : fx::PostFXImplement {
        std::vector<std::string> log;
        int next = 0;
        void setEnablePostFX(bool) override {}
        int getPostRequest(int key) override {
            const int k = key == 0 ? ++next : key;
            log.push_back("open " + std::to_string(k));
            return k;
        }
        void disposePostRequest(int key) override { log.push_back("close " + std::to_string(key)); }
    };
    auto requests = std::make_shared<Requests>();
    // Handed to a static helper. The test keeps its own shared pointer so that it can read the log
    // afterwards.
    fx::PostFXHelper::Implement(requests);
    engine::Object& o = engine::Object::create("post");
    // The node is inactive while the flag is set, so the first activation is what opens the first
    // request.
    o.setActive(false);
    auto& post = o.addBehaviour<fx::EffectPost>();
    post.activePostFX = true;
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(post._key, 1);
    // The key has to survive the closing. Had it gone back to 0, the second activation would have
    // asked for a new request and logged "open 2".
    EXPECT_EQ(requests->log, (std::vector<std::string>{"open 1", "close 1", "open 1"}));
    // Closing through this call hides the node as well, and it uses the same key as before.
    post.refreshPostState(false);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(requests->log.back(), "close 1");
}

TEST_F(EffectTools, TheScriptCountdownCallsBackOnceAndHidesItsNode) {
    engine::Object& o = engine::Object::create("use");
    auto& use = o.addBehaviour<fx::EffectUse>();
    int calls = 0;
    use.SetEffectFinishLuaFuction([&] { ++calls; });
    use.Life = 0.2f;
    run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(o.activeSelf());
    // A life of -1 means no countdown is running, which is why showing the node again does not
    // call back a second time.
    EXPECT_EQ(use.Life, -1);
    o.setActive(true);
    run(0.3f);
    EXPECT_EQ(calls, 1);

    // The timer destroys its node instead of hiding it, so the node is watched through a handle
    // that turns false with it.
    engine::Ref<engine::Object> timed(&engine::Object::create("timer"));
    timed->addBehaviour<fx::EffectTimer>().timer = 0.2f;
    run(0.3f);
    EXPECT_FALSE(timed);
}

TEST_F(EffectTools, BurstsPlayAndStopTheirParticleSystemsInTurn) {
    engine::ParticleSystem* ps = nullptr;
    fx::EffectParticleCtrl& ctrl = bursts(ps);
    frame();
    EXPECT_TRUE(ctrl.playing());
    EXPECT_TRUE(ps->isEmitting());
    // Time since the start of the burst is now past the 0.3 s of playing. The next 0.5 s stay
    // inside the 0.6 s pause, and the last 0.2 s lead into the second burst, which is still
    // running when checked.
    run(0.35f);
    EXPECT_FALSE(ctrl.playing());
    EXPECT_FALSE(ps->isEmitting());
    run(0.5f);
    EXPECT_FALSE(ctrl.playing());
    run(0.2f);
    EXPECT_TRUE(ctrl.playing());
}

// The bursts ask their systems whether they play: systems started again from outside (an
// effect taken back from the pool) are stopped at the next turn, not played on.
TEST_F(EffectTools, BurstsFollowTheirSystemsWhenTheyAreRestartedFromOutside) {
    engine::ParticleSystem* ps = nullptr;
    fx::EffectParticleCtrl& ctrl = bursts(ps);
    frame();
    run(0.35f);
    ASSERT_FALSE(ps->isPlaying());
    // Started from outside during the pause. The control reports playing at once because it asks
    // the system and keeps no flag of its own.
    ps->play();
    EXPECT_TRUE(ctrl.playing());
    // The pause runs out within this time. At that turn the system is found playing, so it is
    // stopped, and a full pause of 0.6 s has to pass before the control plays it again; the 0.7 s
    // below cover that.
    run(0.6f);
    EXPECT_FALSE(ps->isPlaying()) << "on at the turn: stopped";
    run(0.7f);
    EXPECT_TRUE(ps->isPlaying()) << "then played after its pause";
}

TEST_F(EffectTools, MovingTurningAndWobbling) {
    engine::Object& o = engine::Object::create("mover");
    // Facing +x, so that the node's own z axis and the world's differ and the two modes can be
    // told apart.
    o.transform().setRotation(engine::lookRotation({1, 0, 0}));
    auto& move = o.addBehaviour<fx::EffectMove>();
    move.translationValue = {0, 0, 3};
    run(1.0f);
    // Three units a second along the node's own z, which points to world +x. The tolerance allows
    // for the sum of some thirty frame steps.
    EXPECT_NEAR(o.transform().position().x, 3, 1e-3f) << "own axes";
    // The same value now runs along world z, although the node still faces +x.
    move.worldSpace = true;
    run(1.0f);
    EXPECT_NEAR(o.transform().position().z, 3, 1e-3f);

    engine::Object& spinner = engine::Object::create("spinner");
    spinner.addBehaviour<fx::EffectRotation>().rotationValue = {0, 270, 0};
    // Ten frames of 1/30 s at 270 degrees a second make 90 degrees, which turns the forward axis
    // from +z to +x.
    for (int i = 0; i < 10; ++i) frame();  // a third of a second: a quarter turn
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(spinner.transform().forward(), glm::vec3(1, 0, 0), 1e-3f)));

    engine::Object& wobbler = engine::Object::create("wobbler");
    wobbler.transform().setPosition({1, 2, 3});
    auto& wiggle = wobbler.addBehaviour<fx::Wiggle>();
    wiggle.power = 1;
    wiggle.fre = 10;
    run(0.5f);
    const glm::vec3 off = wobbler.transform().position() - glm::vec3(1, 2, 3);
    EXPECT_GT(glm::length(off), 0.01f);
    // With a power of 1 no axis strays more than 1 from the origin, so the distance is at most the
    // root of 3. The lower bound above shows that the node moved at all.
    EXPECT_LE(glm::length(off), std::sqrt(3.0f) + 1e-4f);
}

// A wobbler under parents lands, frame after frame, where its world point placed through its
// parent's world matrix puts it, while the chain stands still, moves, turns, grows, changes
// length or goes.
TEST_F(EffectTools, AWobblerLandsWhereItsWorldPointPlacedThroughItsParentsWould) {
    engine::Object& top = engine::Object::create("top");
    top.transform().setLocalPosition({5, 0, -2});
    top.transform().setLocalEulerAngles({0, 30, 0});
    top.transform().setLocalScale({2, 2, 2});
    engine::Object& mid = engine::Object::create("mid", &top);
    mid.transform().setLocalPosition({0, 1, 0});
    mid.transform().setLocalEulerAngles({10, 0, 0});
    engine::Object& other = engine::Object::create("other");
    other.transform().setLocalPosition({-3, 4, 1});
    other.transform().setLocalScale({1, 0.5f, 1});
    engine::Object& wobbler = engine::Object::create("wobbler", &mid);
    // Sets the world position under the turned and scaled parents, before the behaviour is added,
    // so that this point is its origin.
    wobbler.transform().setPosition({1, 2, 3});
    auto& wiggle = wobbler.addBehaviour<fx::Wiggle>();
    wiggle.power = 0.5f;
    wiggle.fre = 7;
    // Read once before the first frame. The wobble stays around this world point through all the
    // changes below, even when the parents move or are exchanged.
    const glm::vec3 origin = wobbler.transform().position();
    // The changes build on one another, so their order matters. After the fifth the chain is
    // wobbler, mid, other; the next puts top above it; then the wobbler hangs directly under
    // other, then under nothing, and at last under mid again with the whole chain above.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the chain stands still", [] {}},
        {"the parent moves",
         [&] {
             mid.transform().setLocalPosition({0, 1.5f, 0.25f});
         }},
        {"the top turns",
         [&] {
             top.transform().setLocalEulerAngles({0, 75, 5});
         }},
        {"the top grows along one axis",
         [&] {
             top.transform().setLocalScale({2, 3, 2});
         }},
        {"the parent hangs under another", [&] { mid.setParent(&other, false); }},
        {"a longer chain", [&] { other.setParent(&top, false); }},
        {"a shorter chain", [&] { wobbler.setParent(&other, false); }},
        {"no parent", [&] { wobbler.setParent(nullptr, false); }},
        {"a parent again", [&] { wobbler.setParent(&mid, false); }},
    };
    float t = 0;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // The first frame after a change meets the new chain, the other two meet it unchanged, so
        // both a fresh and a settled chain are checked each time.
        for (int i = 0; i < 3; ++i) {
            frame();
            // Added after the frame, because deltaTime then holds the step the behaviour has just
            // used. The sum runs on across all changes, as the behaviour's own time does.
            t += wobbler.world().time().deltaTime();
            // Three sines of different rates, one for each axis, which the slower sine below
            // swells and fades. With a power of 0.5 an axis moves by at most 0.5 * 0.5 = 0.25.
            const glm::vec3 wobble(wiggle.power * std::sin(1.2f * wiggle.fre * t),
                                   wiggle.power * std::sin(wiggle.fre * t),
                                   wiggle.power * std::sin(0.5f * wiggle.fre * t));
            const glm::vec3 world =
                origin + wiggle.power * std::sin(0.2f * wiggle.fre * t) * wobble;
            const engine::Transform* parent = wobbler.transform().parent();
            // Without a parent the local position is the world position, so no matrix is applied.
            const glm::vec3 expected =
                parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
            const glm::vec3 local = wobbler.transform().localPosition();
            // Compared bit for bit, not within a tolerance. The expressions above must therefore
            // keep their order of operations and their float types, since even an equivalent
            // rearrangement can round differently and fail here.
            ASSERT_EQ(std::memcmp(&local, &expected, sizeof local), 0)
                << "frame " << i << ": " << local.x << ' ' << local.y << ' ' << local.z
                << " against " << expected.x << ' ' << expected.y << ' ' << expected.z;
        }
    }
}

TEST_F(EffectTools, TheMountToolWritesWhereEachNodeHangs) {
    engine::Object& o = engine::Object::create("tool");
    engine::Object& a = engine::Object::create("a", &o);
    a.transform().setLocalEulerAngles({0, 90, 0});
    engine::Object& b = engine::Object::create("b");
    auto& tool = o.addBehaviour<fx::EffectMountTool>();
    // One node hangs under the tool and one has no parent, which covers both forms of the output.
    tool.list = {&a, &b};
    frame();
    // Each entry is the node's name, a bar, its parent's name or None, then # and the local Euler
    // angles with two decimals joined by underscores. A bar also separates the entries.
    EXPECT_EQ(tool.output, "a|tool#0.00_90.00_0.00|b|None#0.00_0.00_0.00");
}

// The kinds build the behaviours from a template's fields and write them back the same.
TEST_F(EffectTools, TheKindsReadAndWriteTheirFields) {
    engine::TemplateNode root("fx");
    engine::TemplateNode body("body");
    // The renderer goes in first and the sheet second; the comparison further down picks the sheet
    // by that index.
    body.components.push_back(
        {"MeshRenderer", {{"materials", R"([{"name":"k","shader":"Custom/Effect/Additive"}])"}}});
    body.components.push_back({"EffectTS",
                               {{"uvAnimationTileX", "4"},
                                {"uvAnimationTileY", "2"},
                                {"isFixed", "false"},
                                {"row", "1"},
                                {"from", "2"},
                                {"to", "5"},
                                {"time", "0.4"}}});
    body.components.push_back(
        {"EffectRotation", {{"worldSpace", "true"}, {"rotationValue", "[0,90,0]"}}});
    engine::TemplateNode from("from");
    engine::TemplateNode to("to");
    engine::TemplateNode link("link");
    link.components.push_back({"LineRenderer", {}});
    // The ends are given by node name and have to be resolved to the sibling nodes when the tree
    // is built.
    link.components.push_back({"EffectLink",
                               {{"target", "to"},
                                {"start", "from"},
                                {"detail", "0.2"},
                                {"displacement", "1.5"},
                                {"yOffset", "0.5"}}});
    // The nodes are copied in here, so body stays available for the comparison. The order also
    // fixes the indices used below: body is child 0 and link is child 3.
    root.children = {body, from, to, link};
    log.clear();
    engine::Object& made = engine::instantiateTemplate(root);
    // The log was cleared just before the build, so a warning here comes from building this tree,
    // for instance over a field that could not be read.
    for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Warning) << r.text;
    auto* ts = made.findChild("body")->getBehaviour<fx::EffectTS>();
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->to, 5);
    EXPECT_FLOAT_EQ(ts->time, 0.4f);
    auto* l = made.findChild("link")->getBehaviour<fx::EffectLink>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->target.get(), made.findChild("to"));
    EXPECT_EQ(l->start.get(), made.findChild("from"));

    const engine::TemplateNode back = engine::snapshot(made);
    const engine::TemplateComponent* ts2 = back.children[0].component("EffectTS");
    ASSERT_NE(ts2, nullptr);
    // The component is compared as a whole with the one it was built from, so its values must come
    // back as the same text, such as 0.4 for the time.
    EXPECT_EQ(*ts2, body.components[1]);
    const engine::TemplateComponent* link2 = back.children[3].component("EffectLink");
    ASSERT_NE(link2, nullptr);
    // Live references are written back as the names they were read from.
    EXPECT_EQ(*link2->field("target"), "to");
    EXPECT_EQ(*link2->field("start"), "from");
}

// Every declared field of the effect kinds builds from a value other than its default and
// comes back from the description as it was read.
TEST_F(EffectTools, EveryDeclaredFieldOfTheEffectKindsComesBackAsItWasRead) {
    // Names must match the registered type names letter for letter. The list limits the check to
    // these kinds, so a new effect kind is covered only once it is added here.
    const std::set<std::string> effects = {
        "ProcessCam",  "EffectDelay",    "EffectDetailCtrl", "EffectUV",
        "EffectTS",    "EffectMove",     "EffectRotation",   "EffectParticleCtrl",
        "EffectPost",  "EffectLink",     "EffectGenRipple",  "EffectMateriaCtrl",
        "EffectTimer", "EffectUse",      "ScrollUV",         "SelfRotate",
        "Wiggle",      "EffectMountTool"};
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        [&effects](const std::string& type) { return effects.contains(type); });
}

// A post request authored on an active node shows the node and opens its request; on a hidden
// node, or with the flag off, the node stays (or goes) hidden and nothing is asked.
TEST_F(EffectTools, ThePostKindOpensItsRequestOnlyOnAnActiveNode) {
    // Answers a new request with 7, a value that differs from the unset key 0, so that a key
    // stored by the behaviour can be recognised.
    struct Requests : fx::PostFXImplement {
        std::vector<std::string> log;
        void setEnablePostFX(bool) override {}
        int getPostRequest(int key) override {
            log.push_back("open " + std::to_string(key));
            return key == 0 ? 7 : key;
        }
        void disposePostRequest(int key) override { log.push_back("close " + std::to_string(key)); }
    };
    // Each row gives the authored node state and flag, then the expected visibility, calls and
    // key. A key of 0 with an empty log means that no request was opened.
    struct Case {
        bool active;
        const char* activePostFX;
        bool shown;
        std::vector<std::string> log;
        int key;
    } cases[] = {{true, "true", true, {"open 0"}, 7},
                 {false, "true", false, {}, 0},
                 {true, "false", false, {}, 0}};
    for (const Case& c : cases) {
        // A fresh recorder for each case replaces the one before it, so a log holds the calls of
        // its own case alone.
        auto requests = std::make_shared<Requests>();
        fx::PostFXHelper::Implement(requests);
        engine::TemplateNode node(
            "post", c.active, 0,
            {engine::TemplateComponent{"EffectPost", {{"activePostFX", c.activePostFX}}}});
        engine::Object& made = engine::instantiateTemplate(node);
        auto* post = made.getBehaviour<fx::EffectPost>();
        ASSERT_NE(post, nullptr);
        // The flag set to false hides even a node authored as active, while the flag set to true
        // does not show one authored as hidden.
        EXPECT_EQ(made.activeSelf(), c.shown) << c.active << " " << c.activePostFX;
        EXPECT_EQ(requests->log, c.log) << c.active << " " << c.activePostFX;
        EXPECT_EQ(post->_key, c.key);
    }
}

}  // namespace
