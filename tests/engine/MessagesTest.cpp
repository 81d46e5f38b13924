#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace {

using engine::Messages;
using engine::Object;
using engine::SendMessageOptions;

// Answers one method name and writes "object.method" into a shared journal.
class Answers : public engine::Behaviour, public engine::MessageReceiver {
public:
    Answers(std::vector<std::string>& journal, std::string method)
        : journal_(journal), method_(std::move(method)) {}
    std::function<void()> then;
    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override {
        if (method != method_) return false;
        std::string line = object().name() + "." + method_;
        if (const auto* f = std::get_if<float>(&value)) line += " " + std::to_string(int(*f));
        journal_.push_back(line);
        if (then) then();
        return true;
    }

private:
    std::vector<std::string>& journal_;
    std::string method_;
};

class MessagesTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // root > a > (a1, a2), root > b
    Object& root = Object::create("root");
    Object& a = Object::create("a", &root);
    Object& a1 = Object::create("a1", &a);
    Object& a2 = Object::create("a2", &a);
    Object& b = Object::create("b", &root);

    void SetUp() override {
        for (Object* o : {&root, &a, &a1, &a2, &b}) {
            o->addBehaviour<Answers>(journal, "DestoryLabel");
            o->addBehaviour<Answers>(journal, "OnMoveFinish");
        }
        a2.addBehaviour<Answers>(journal, "CacheDefaultColor");
    }
};

TEST_F(MessagesTest, DownwardsUpwardsAndToTheObjectAlone) {
    EXPECT_EQ(Messages::broadcast(a, "DestoryLabel"), 3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.DestoryLabel", "a1.DestoryLabel", "a2.DestoryLabel"}));
    journal.clear();
    EXPECT_EQ(Messages::sendUpwards(a1, "OnMoveFinish", 7.0f), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.OnMoveFinish 7", "a.OnMoveFinish 7",
                                                 "root.OnMoveFinish 7"}));
    journal.clear();
    EXPECT_EQ(Messages::send(b, "OnMoveFinish"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnMoveFinish"}));
}

TEST_F(MessagesTest, NoReceiverIsAnErrorOnlyWhenOneIsRequired) {
    engine::LogCapture log;
    EXPECT_EQ(Messages::send(b, "CacheDefaultColor", {}, SendMessageOptions::DontRequireReceiver),
              0);
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(Messages::send(b, "CacheDefaultColor"), 0);
    EXPECT_EQ(
        log.count("SendMessage CacheDefaultColor to b has no receiver", engine::LogLevel::Error),
        1u);
}

TEST_F(MessagesTest, InactiveObjectsAreSkippedDisabledBehavioursAreNot) {
    a1.setActive(false);
    a2.getBehaviour<Answers>()->setEnabled(false);
    EXPECT_EQ(Messages::broadcast(root, "DestoryLabel"), 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.DestoryLabel", "a.DestoryLabel",
                                                 "a2.DestoryLabel", "b.DestoryLabel"}));
    journal.clear();
    EXPECT_EQ(Messages::send(a1, "DestoryLabel", {}, SendMessageOptions::DontRequireReceiver), 0);
}

TEST_F(MessagesTest, AReceiverThatDestroysOthersDoesNotReachThem) {
    a.getBehaviour<Answers>()->then = [&] { Object::destroyImmediate(&a2); };
    EXPECT_EQ(Messages::broadcast(a, "DestoryLabel"), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.DestoryLabel", "a1.DestoryLabel"}));
}

}  // namespace
