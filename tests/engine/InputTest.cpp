#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// What a behaviour sees of the keys in its update: held, pressed and released this frame.
class KeyWatcher : public engine::Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void onUpdate() override {
        seen.push_back(std::string(Input::GetKey(KeyCode::Escape) ? "H" : "-") +
                       (Input::GetKeyDown(KeyCode::Escape) ? "D" : "-") +
                       (Input::GetKeyUp(KeyCode::Escape) ? "U" : "-"));
    }
};

class InputTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    void frame() { rt.step(0.1); }
};

TEST_F(InputTest, KeysAreSeenFromTheNextFrameWithTheirEdges) {
    auto& watcher = engine::Object::create("w").addBehaviour<KeyWatcher>();
    const struct {
        std::vector<bool> injected;  // setKey calls before the frame
    } frames[] = {{{true}}, {{}}, {{false}}, {{}}, {{true, false}}, {{}}, {{false}}};
    for (const auto& f : frames) {
        for (bool held : f.injected) Input::setKey(KeyCode::Escape, held);
        frame();
    }
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"HD-", "H--", "--U", "---", "-DU", "---", "---"}))
        << "a press and release between two frames shows both; releasing a free key is nothing";
    Input::setKey(KeyCode::W, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "not before the next frame's input phase";
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    auto phases = [] {
        std::string out;
        for (const engine::Touch& t : Input::touches()) {
            static const char* names[] = {"began", "moved", "still", "ended", "cancelled"};
            out += std::to_string(t.fingerId) + ":" + names[int(t.phase)] + " ";
        }
        return out;
    };
    Input::touchDown(3, {100, 50});
    frame();
    EXPECT_EQ(phases(), "3:began ");
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    Input::touchMove(3, {110, 40});
    Input::touchDown(7, {500, 300});
    frame();
    EXPECT_EQ(phases(), "3:moved 7:began ");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -10));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.1f);
    Input::touchUp(3);
    frame();
    EXPECT_EQ(phases(), "3:ended 7:still ");
    Input::touchCancel(7);
    frame();
    EXPECT_EQ(phases(), "7:cancelled ");
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::touchDown(1, {5, 5});  // a tap between two frames
    Input::touchUp(1);
    frame();
    EXPECT_EQ(phases(), "1:began ");
    frame();
    EXPECT_EQ(phases(), "1:ended ");
    Input::touchMove(9, {0, 0});  // a finger that is not down
    frame();
    EXPECT_EQ(phases(), "");
    EXPECT_EQ(Input::GetTouch(4).fingerId, 0) << "out of range";
}

TEST_F(InputTest, MouseButtonsWheelAndGyroscope) {
    Input::setMousePosition({320, 200});
    Input::setMouseButton(1, true);
    Input::scrollMouse({0, 1});
    Input::scrollMouse({0, 2});
    frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(320, 200, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 3));
    frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0)) << "the wheel turns for one frame";
    Input::setMouseButton(1, false);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(7));

    Input::gyro().enabled = true;
    Input::gyro().attitude = glm::quat(0.9f, 0.1f, 0.2f, 0.0f);
    Input::gyro().rotationRate = {0.5f, 0, 0};
    EXPECT_FLOAT_EQ(Input::gyro().attitude.y, 0.2f);
}

TEST(InputWithoutRuntime, InjectionIsSeenAtOnce) {
    Input::reset();
    Input::setKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Input::beginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::touchDown(2, {1, 2});
    EXPECT_EQ(Input::touchCount(), 1);
    Input::reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
