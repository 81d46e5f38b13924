#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MovementFixture.h"
#include "actor/AOIComponent.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/PropertyCatalogue.h"
#include "foundation/QVPropertySymbol.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TimeManager.h"
#include "net/AoiWire.h"
#include "net/G2C_Scene_AOI.h"
#include "net/QVGameContext.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"

namespace {

using movementtest::MovementTest;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GC_CROWD_SANITIZED 1
#endif
#endif
#if defined(GC_CROWD_SANITIZED) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under the sanitizers a frame of the crowd costs some fifty times as much: a quarter of the
// crowd tells the same of the frame's delta there, and the other builds take the whole of it.
constexpr int kCrowd = 2'500;
#else
constexpr int kCrowd = 10'000;
#endif
constexpr int kColumns = 100;
constexpr float kApart = 0.3f;  // the whole crowd stands on the 30 x 30 field
constexpr std::int64_t kFirstId = 1'000'000;
constexpr float kLongFrame = 2.0f;  // what each frame takes of the clock on a busy machine

// The game scene 1001 entered, with its area of interest, the property names the server's
// messages use and a monster row whose actors walk 3 units a second.
class Crowd : public MovementTest {
protected:
    Crowd() {
        engine::Log::setConsoleEnabled(false);  // ten thousand models that no package holds
        foundation::QVPropertySymbolContext::Reset();
        for (const auto& e : foundation::PropertyCatalogue::entries())
            foundation::QVPropertySymbolContext::AddPropertySymbol(
                e.id, std::string(e.name),
                std::string(foundation::QVPropertySymbol::typeName(e.type)), "", "");
        auto wolf = std::make_shared<data::TplMonster>();
        wolf->id = 20001;
        wolf->level = 5;
        wolf->hp = 1000;
        wolf->move_speed = 3000;
        data::CTplMonster::mDictData[20001] = wolf;
        auto map = std::make_shared<data::TplSceneData>();
        map->id = 1001;
        data::CTplSceneData::mDictData[1001] = map;
        auto& scene = engine::Object::create("GameScene").addBehaviour<scene::SceneBase>();
        scene.setSceneData(scene::SceneBase::SCENE_TYPE_TEST, 1001);
        scene.isLoaded = true;
        scene::LevelManager::Instance().curScene(scene);
        scene::SceneDataManager::statics().sceneLoaded = true;
        foundation::TimeManager::initMgr();
    }
    ~Crowd() override { engine::Log::setConsoleEnabled(true); }

    static glm::vec2 spot(int i) {
        return {0.2f + static_cast<float>(i % kColumns) * kApart,
                0.2f + static_cast<float>(i / kColumns) * kApart};
    }
    static void deliver(const aoiwire::Body& body) {
        net::G2C_Scene_AOI message;
        message.unpackFormBuffer(aoiwire::encode(body));
        net::QVGameContext::Instance()->lookupActionEvent(message);
    }
    // The server's messages, 250 monsters each, as the crowd comes into view.
    static void enterCrowd() {
        for (int first = 0; first < kCrowd; first += 250) {
            aoiwire::Body body;
            for (int i = first; i < first + 250; ++i) {
                aoiwire::Monster m;
                m.id = kFirstId + i;
                m.refId = "20001";
                m.name = "wolf";
                m.fx = spot(i).x;
                m.fy = spot(i).y;
                m.dirX = 1;
                m.hpCrt = m.hp = 1000;
                m.level = 5;
                m.moveSpeed = 3000;
                body.monsters.push_back(m);
            }
            deliver(body);
        }
    }
    // Every monster sent 2 units along x, the way back for odd rounds.
    static void moveCrowd(int round) {
        for (int first = 0; first < kCrowd; first += 250) {
            aoiwire::Body body;
            body.synTime = round;
            for (int i = first; i < first + 250; ++i) {
                const float x = spot(i).x + (round % 2 == 0 ? 2.0f : 0.0f);
                body.moves.push_back({kFirstId + i, 2, round, 0, 0, x, spot(i).y, 90});
            }
            deliver(body);
        }
    }
};

// Runs `each` in every update.
class EveryFrame : public engine::Behaviour {
public:
    std::function<void()> each;

protected:
    void onUpdate() override { each(); }
};

// A crowd of 10,000 monsters enters and walks while every frame takes two seconds of the
// clock, as on a machine too busy for it. The updates step by the maximum frame time, not by
// the frame's length, so no body sweeps farther in a frame than it walks in that time and the
// frames after a long one do not grow longer: the client goes on stepping, frame after frame,
// with the whole crowd in view.
TEST_F(Crowd, TenThousandEnteringWhileFramesRunLongKeepTheClientStepping) {
    auto& clock = static_cast<engine::ManualClock&>(runtime.clock());
    enterCrowd();
    std::vector<actor::Actor*> crowd;
    std::vector<glm::vec3> last;
    const float maxDelta = runtime.time().maximumDeltaTime();
    int frames = 0;
    int moved = 0;
    std::vector<float> deltas;
    auto& busy = engine::Object::create("busy").addBehaviour<EveryFrame>();
    busy.each = [&] {
        deltas.push_back(runtime.time().deltaTime());
        if (crowd.empty() &&
            actor::QVActorManager::Instance().actorCount() == static_cast<std::size_t>(kCrowd)) {
            for (int i = 0; i < kCrowd; ++i)
                crowd.push_back(actor::AOIComponent::getActor(std::to_string(kFirstId + i)));
            for (actor::Actor* a : crowd) last.push_back(a ? pos(*a) : glm::vec3(0.0f));
        } else if (!crowd.empty()) {
            // What each monster did since the last frame's update.
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                if (crowd[i] == nullptr) continue;
                const float d = flatDistance(pos(*crowd[i]), last[i]);
                if (d > 1e-3f) ++moved;
                last[i] = pos(*crowd[i]);
            }
            if (frames % 4 == 0) moveCrowd(frames / 4);
            ++frames;
        }
        clock.advance(kLongFrame);
    };
    constexpr int kFrames = 10;
    runtime.run(kFrames);

    EXPECT_EQ(runtime.time().frameCount(), kFrames);
    ASSERT_EQ(crowd.size(), static_cast<std::size_t>(kCrowd)) << "the crowd entered";
    EXPECT_TRUE(std::none_of(crowd.begin(), crowd.end(), [](auto* a) { return a == nullptr; }));
    EXPECT_GE(frames, kFrames - 3);
    for (std::size_t f = 1; f < deltas.size(); ++f) EXPECT_FLOAT_EQ(deltas[f], maxDelta) << f;
    // Those with room to walk walk (the crowd blocks the rest).
    EXPECT_GT(moved, kColumns) << "the crowd walks";
    EXPECT_EQ(actor::QVActorManager::Instance().actorCount(), static_cast<std::size_t>(kCrowd));
}

}  // namespace
