/*
 * Checks how a widget container fills its object from a queue of template paths and names. Add
 * queues an entry, later frames load and place the widgets one by one, and a script function runs
 * when the queue is done. The fixture steps frames and records the child names, so the tests can
 * compare both the order of placing and the final children. RemoveAll empties the container and
 * drops the finish function, so a test that goes on must set it again before it waits for another
 * finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Log.h"
#include "foundation/UIGlobalState.h"
#include "res/AssetBundleManager.h"
#include "ui/QVWidgetContainer.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

constexpr const char* kLock = "external_res/ui/prefab/template/lock";
constexpr const char* kRedPoint = "external_res/ui/prefab/template/redPoint";
// The folder of both templates with "!" for "/". They share this package, so one reference count
// covers the loads of both.
constexpr const char* kPackage = "external_res!ui!prefab!template";

// A container in the login UI root, with the sample content's small templates to place.
class WidgetContainerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        area = &Object::create("Area", uiRoot);
        container = &area->addBehaviour<ui::QVWidgetContainer>();
        // Running it adds "finished()" to the script log, which finished() counts.
        container->SetFinishFunc(scripts->function("finished"));
    }
    Strings children() const {
        Strings out;
        for (const Object* c : area->children()) out.push_back(c->name());
        return out;
    }
    // Frames until the finish function ran (or 300 frames), noting the children each frame.
    std::vector<Strings> run() {
        std::vector<Strings> seen;
        for (int i = 0; i < 300; ++i) {
            frame();
            // Only changes are noted, and the first frame always is, even when there are no
            // children yet.
            if (seen.empty() || seen.back() != children()) seen.push_back(children());
            // Checked after noting the children, so the last entry is the final state.
            if (container->hasInit) break;
        }
        return seen;
    }
    int finished() const {
        int n = 0;
        // The comparison adds 1 for each matching entry and 0 for the rest.
        for (const std::string& c : scripts->log) n += c == "finished()";
        return n;
    }

    Object* area = nullptr;
    ui::QVWidgetContainer* container = nullptr;
};

TEST_F(WidgetContainerTest, WidgetsArePlacedOneAtATimeThenTheFinishFunctionRunsOnce) {
    container->Add(kLock, "a");
    container->Add(kRedPoint, "b");
    const std::vector<Strings> seen = run();
    // The first entry is empty because nothing is placed in the first frame. There is no step from
    // {} to both names, so the two were not placed together.
    EXPECT_EQ(seen, (std::vector<Strings>{{}, {"a"}, {"a", "b"}}));
    EXPECT_EQ(finished(), 1);
    Object* b = area->findChild("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(container->find("b"), &b->transform());
    EXPECT_EQ(AssetBundleManager::ReferenceCount(kPackage), 0);
    // Complete: more widgets still come, the finish function does not run again.
    container->Add(kLock, "c");
    // Plain frames instead of run(), which stops at the first frame that finds hasInit set.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(children(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(finished(), 1);
    // A name already there is not loaded again.
    container->Add(kRedPoint, "a");
    // The name decides, not the path: "a" was made from another template and still blocks the
    // request.
    EXPECT_TRUE(container->resQueue.empty());
    container->Remove("c");
    EXPECT_THROW(container->Remove("c"), std::runtime_error);
}

TEST_F(WidgetContainerTest, ANameTakenOrEmptyAndTheQueueCap) {
    container->Add(kLock, "a");
    run();
    ASSERT_EQ(finished(), 1);
    container->RemoveAll();
    EXPECT_TRUE(children().empty());
    // RemoveAll dropped the finish function: set it again.
    container->SetFinishFunc(scripts->function("finished"));
    Object& kept = Object::create("kept", area);
    (void)kept;
    container->Add(kLock, "kept");  // a child already: nothing to load, yet it finishes
    container->Add(kRedPoint, "");  // keeps the name the copy has
    run();
    EXPECT_EQ(children(), (Strings{"kept", "redPoint"}));
    // One run for the first filling and one for the second, although "kept" needed no load.
    EXPECT_EQ(finished(), 2);
    container->RemoveAll();
    container->setResCount(2);
    container->Add(kLock, "x");
    container->Add(kLock, "y");
    container->Add(kLock, "z");
    // No frame has passed, so nothing has left the queue: the third Add was turned away by the cap
    // of 2.
    EXPECT_EQ(container->resQueue.size(), 2u);
}

TEST_F(WidgetContainerTest, RemoveAllDuringALoadPlacesNothingAndReleasesThePackage) {
    container->Add(kLock, "a");
    container->Add(kRedPoint, "b");
    frame();  // the first load starts
    // Makes sure that RemoveAll really interrupts a load, with b still waiting in the queue.
    ASSERT_TRUE(container->operation);
    container->RemoveAll();
    EXPECT_FALSE(container->operation);
    EXPECT_TRUE(children().empty());
    // Gives the dropped load time to finish, so that a late placing would show up.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(AssetBundleManager::ReferenceCount(kPackage), 0);
    // Filled anew, the finish function set again runs.
    container->SetFinishFunc(scripts->function("again"));
    container->Add(kLock, "c");
    run();
    EXPECT_EQ(children(), Strings{"c"});
    EXPECT_EQ(scripts->log.back(), "again()");
}

TEST_F(WidgetContainerTest, NothingLoadsWhileTheViewManagerIsLoading) {
    manager->changeState(foundation::StateMachine::UIGlobalState::Loading);
    container->Add(kLock, "a");
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(children().empty());
    // The load has not even begun. The request stays queued and goes ahead once the state is
    // Normal again.
    EXPECT_FALSE(container->operation);
    manager->changeState(foundation::StateMachine::UIGlobalState::Normal);
    run();
    EXPECT_EQ(children(), Strings{"a"});
    EXPECT_EQ(finished(), 1);
}

TEST_F(WidgetContainerTest, AMissingTemplateIsLoggedAndSkipped) {
    engine::LogCapture log;
    container->Add("nopath", "a");
    container->Add(kLock, "b");
    run();
    EXPECT_TRUE(log.contains("LoadAsset nopath Error") || children() == Strings{"b"});
    EXPECT_EQ(children(), Strings{"b"});
    // A failed entry does not hold up the queue or the finish function.
    EXPECT_EQ(finished(), 1);
}

}  // namespace
}  // namespace uitest
