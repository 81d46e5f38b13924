// Opening, closing and pending opens of the view manager, as sequences of requests and the
// hook calls and events each one causes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/Log.h"
#include "res/AssetBundleManager.h"
#include "ui/UILoadingPanel.h"
#include "ui/ViewStack.h"

namespace uitest {
namespace {

// One request and what it causes at once: the hook calls "View.Hook(data)" and the events
// "!Event(args)" (a close's duration left out).
struct Step {
    // A verb followed by up to four words, separated by spaces, which run() takes apart.
    const char* action;
    // The exact text expected from this request alone; an empty string means that it caused no
    // hook call and no event.
    const char* trace;
};
struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<Step> steps;
};

// The rows every case uses. A is kept for reuse, the others destroyed on close; D and E are
// exclusive (type 1); F is a drama view; G excludes unknown ids, a view never opened and C;
// H and I hide the main view.
const std::vector<ViewRow> kRows = {
    {.id = 1, .name = "A", .isDestory = 0},
    {.id = 2, .name = "B"},
    {.id = 3, .name = "C"},
    {.id = 4, .name = "D", .type = 1},
    {.id = 5, .name = "E", .type = 1},
    {.id = 6, .name = "F", .layer = 2},
    {.id = 7, .name = "G", .mutex = "99,,x,8,3"},
    {.id = 8, .name = "H", .mainViewDisplayStatus = 1},
    {.id = 9, .name = "I", .mainViewDisplayStatus = 2},
};

// Steps within a case build on each other; cases do not, as each gets a new fixture. Opening a
// view whose template is not loaded traces nothing until "settle", which is why most opens expect
// "". The traces also fix where other views are closed: an exclusive view closes them between its
// own ConfigUI and AddListener, while a mutex list closes them after AddListener and before
// AfterOpenView. A view that is not kept ends with OnDestory, and its next open goes through
// ConfigUI again.
const Case kCases[] = {
    {"AKeptViewReopensInsideTheCallANewOneWhenItsTemplateHasLoaded",
     {{"open A", ""},
      {"settle", "A.ConfigUI A.AddListener A.AfterOpenView(nil) !ViewOpen(A)"},
      {"close A", "A.BeforeCloseView !ViewClose(A)"},
      {"open A t1", "A.AddListener A.AfterOpenView(t1) !ViewOpen(A)"},
      {"close B", ""}}},
    {"AnOpenViewIsOnlyFedItsData",
     {{"open A t1", ""},
      {"settle", "A.ConfigUI A.AddListener A.AfterOpenView(t1) !ViewOpen(A)"},
      {"open A t2", "A.UpdataViewData(t2)"},
      {"open A", ""}}},
    {"TwoOpensInOneFrameAreDeliveredOnce",
     {{"open B t1", ""},
      {"open B t2", ""},
      {"pending 1", ""},
      {"settle", "B.ConfigUI B.AddListener B.AfterOpenView(t1) !ViewOpen(B) B.UpdataViewData(t2)"},
      {"close B", "B.BeforeCloseView !ViewClose(B) B.OnDestory"},
      {"pending 0", ""}}},
    {"OpensWaitForTheLoadingScreen",
     {{"loading on", ""},
      {"open A t1", ""},
      {"settle", ""},
      {"pending 1", ""},
      {"loading off", ""},
      {"settle", "A.ConfigUI A.AddListener A.AfterOpenView(t1) !ViewOpen(A)"},
      {"pending 0", ""}}},
    {"ADramaViewHoldsTheOthersUntilItClosesThenTheyOpenInArrivalOrder",
     {{"open F", ""},
      {"settle", "F.ConfigUI F.AddListener F.AfterOpenView(nil) !ViewOpen(F)"},
      {"state 3", ""},
      {"open B t2", ""},
      {"open A t1", ""},
      {"settle", ""},
      {"close F", "F.BeforeCloseView !ViewClose(F) F.OnDestory"},
      {"state 1", ""},
      {"settle",
       "B.ConfigUI B.AddListener B.AfterOpenView(t2) !ViewOpen(B) "
       "A.ConfigUI A.AddListener A.AfterOpenView(t1) !ViewOpen(A)"}}},
    {"AnExclusiveViewClosesTheOpenViewsOfItsType",
     {{"open D", ""},
      {"open C", ""},
      {"settle",
       "D.ConfigUI D.AddListener D.AfterOpenView(nil) !ViewOpen(D) "
       "C.ConfigUI C.AddListener C.AfterOpenView(nil) !ViewOpen(C)"},
      {"open E", ""},
      {"settle",
       "E.ConfigUI D.BeforeCloseView !ViewClose(D) D.OnDestory E.AddListener "
       "E.AfterOpenView(nil) !ViewOpen(E)"},
      {"open A", ""},
      {"settle", "A.ConfigUI A.AddListener A.AfterOpenView(nil) !ViewOpen(A)"},
      // Exclusive by its arguments: the other views of the row's own type 0 close.
      {"openArgs B exclusive", ""},
      {"settle",
       "B.ConfigUI C.BeforeCloseView !ViewClose(C) C.OnDestory A.BeforeCloseView "
       "!ViewClose(A) B.AddListener B.AfterOpenView(nil) !ViewOpen(B)"}}},
    {"AMutexListClosesOnlyKnownViews",
     {{"open C", ""},
      {"settle", "C.ConfigUI C.AddListener C.AfterOpenView(nil) !ViewOpen(C)"},
      {"open G", ""},
      {"settle",
       "G.ConfigUI G.AddListener C.BeforeCloseView !ViewClose(C) C.OnDestory "
       "G.AfterOpenView(nil) !ViewOpen(G)"}}},
    {"ClosingAViewThatIsStillLoadingCancelsItsOpen",
     {{"open B t1", ""},
      {"close B", ""},
      {"settle", ""},
      {"open B", ""},
      {"settle", "B.ConfigUI B.AddListener B.AfterOpenView(nil) !ViewOpen(B)"}}},
    {"AViewTurnsToAnotherAndComesBackWhenTheOthersHaveClosed",
     {{"open A", ""},
      {"settle", "A.ConfigUI A.AddListener A.AfterOpenView(nil) !ViewOpen(A)"},
      {"turn A t1 B t2", "A.BeforeCloseView !ViewClose(A)"},
      {"settle", "B.ConfigUI B.AddListener B.AfterOpenView(t2) !ViewOpen(B)"},
      {"close B",
       "B.BeforeCloseView !ViewClose(B) B.OnDestory A.AddListener "
       "A.AfterOpenView(t1) !ViewOpen(A)"},
      {"open C", ""},
      {"settle",
       "C.ConfigUI A.BeforeCloseView !ViewClose(A) C.AddListener "
       "C.AfterOpenView(nil) !ViewOpen(C)"},
      {"close C",
       "C.BeforeCloseView !ViewClose(C) C.OnDestory A.AddListener "
       "A.AfterOpenView(t1) !ViewOpen(A)"}}},
    {"ClosingOneOfTwoHiddenMainViewsEntersTheOthersState",
     {{"open H", ""},
      {"open I", ""},
      {"settle",
       "H.ConfigUI H.AddListener !MainViewStateEnter(HideExceptToolbarState) "
       "H.AfterOpenView(nil) !ViewOpen(H) I.ConfigUI I.AddListener "
       "!MainViewStateEnter(HideAllState) I.AfterOpenView(nil) !ViewOpen(I)"},
      {"close H",
       "H.BeforeCloseView !ViewClose(H) H.OnDestory "
       "!MainViewStateEnter(HideAllState)"},
      {"close I",
       "I.BeforeCloseView !ViewClose(I) I.OnDestory "
       "!MainViewStateExit(HideAllState)"}}},
};

// Runs one Case as a list of text requests. Tables and the manager's state last for the whole
// case, while the trace is emptied after each request.
class ViewSequence : public UiFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The base set-up comes first, since setRows works on what it creates.
    void SetUp() override {
        UiFixture::SetUp();
        setRows(kRows);
    }

    // The same word gives the same table throughout a case, and the table's name is what the trace
    // prints, as in AfterOpenView(t1).
    ScriptValue data(const std::string& token) {
        // A request without a data word passes an empty value, which the trace shows as "nil".
        if (token.empty()) return {};
        auto& t = tables_[token];
        // operator[] has just inserted an empty reference for a new word; it is filled once and
        // reused later.
        if (!t) t = scripts->table(token);
        return t;
    }

    // Runs one request; the trace of what it caused.
    std::string run(const std::string& action) {
        std::istringstream in(action);
        // Words that the request lacks stay empty, so "open A" reaches data("") and sends no data.
        std::string verb, a, b, c, d;
        in >> verb >> a >> b >> c >> d;
        if (verb == "open") {
            manager->OpenView(a, data(b));
        } else if (verb == "openArgs") {
            // The type given here takes the place of the row's type 0 and makes the open
            // exclusive. The third word of the request, "exclusive", is only for the reader and is
            // not used.
            manager->OpenViewWithArgs(a, {}, scripts->table("args", {{"type", ScriptValue(1.0)}}));
        } else if (verb == "close") {
            manager->CloseView(a);
        } else if (verb == "settle") {
            settle();
        } else if (verb == "loading") {
            ui::UILoadingPanel* panel = ui::UILoadingPanel::instance();
            if (a == "on")
                panel->Show();
            else
                panel->Hide();
        } else if (verb == "turn") {
            // View a closes, to come back later with data b, and c opens with data d. View a must
            // be open, because the lookup gives null otherwise.
            manager->GetBaseViewByViewName(a)->TurnToOtherView(data(b), c, data(d));
        } else if (verb == "pending") {
            // This check and "state" compare inside run(), so their steps normally expect an empty
            // trace. The number must parse, or std::stoul throws.
            EXPECT_EQ(manager->ViewPandingCache.size(), std::stoul(a)) << action;
        } else if (verb == "state") {
            EXPECT_EQ(manager->getCurrentState(), std::stoi(a)) << action;
        } else {
            // A misspelt verb fails the test instead of passing silently with an empty trace.
            ADD_FAILURE() << "unknown action " << action;
        }
        // Keeps the view's name and drops everything from the first comma to the bracket, so
        // "!ViewClose(A,12)" becomes "!ViewClose(A)". The duration differs from run to run and
        // could not be compared.
        static const std::regex duration(R"(!ViewClose\(([^,)]*),[^)]*\))");
        // take() also empties the log, so the next step sees only its own calls and events.
        return std::regex_replace(take(), duration, "!ViewClose($1)");
    }

    std::map<std::string, script::LuaTableRef> tables_;
};

TEST_P(ViewSequence, CausesTheHooksAndEventsInOrder) {
    // Drops whatever the set-up traced, which would otherwise be counted against the first step.
    take();
    // A mismatch does not end the loop: the later steps still run, and the action printed with a
    // failure tells which step it was.
    for (const Step& step : GetParam().steps)
        EXPECT_EQ(run(step.action), step.trace) << step.action;
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewSequence, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Has no rows of its own: each test sets the ones it needs before the first open.
class ViewManagerTest : public UiFixture {};

TEST_F(ViewManagerTest, RefusesUnknownNamesAndReportsOpensOfLoadingViews) {
    setRows(kRows);
    engine::LogCapture log;
    manager->OpenView("Nope", {});
    manager->OpenView("B", {});
    // B is still loading at this point, so the request is reported. With data it would also have
    // been queued, as the case with t1 and t2 in one frame shows.
    manager->OpenView("B", {});
    EXPECT_TRUE(log.contains("打开不存在的面板：Nope"));
    EXPECT_TRUE(log.contains("B正在加载"));
    // The second open carried no data, so nothing was queued.
    EXPECT_TRUE(manager->ViewPandingCache.empty());
    settle();
    EXPECT_TRUE(manager->isOpened("B"));
}

TEST_F(ViewManagerTest, ADuplicateViewNameKeepsTheFirstRow) {
    engine::LogCapture log;
    setRows({{.id = 1, .name = "A", .type = 3}, {.id = 2, .name = "A", .type = 4}});
    EXPECT_TRUE(log.contains("定义了重复面板名：A"));
    // Type 3 comes from the first row; 4 would mean that the second had replaced it.
    EXPECT_EQ(manager->viewData.at("A")->type, 3);
}

TEST_F(ViewManagerTest, AViewWhoseTemplateIsMissingDoesNotOpen) {
    setRows({{.id = 1, .name = "Broken", .path = "external_res/ui/prefab/Nowhere"}});
    manager->OpenView("Broken", {});
    // The missing template is noticed only when the load ends, so until then the view counts as
    // loading like any other.
    EXPECT_TRUE(manager->isLoading("Broken"));
    settle();
    EXPECT_FALSE(manager->isLoading("Broken"));
    EXPECT_FALSE(manager->isOpened("Broken"));
    EXPECT_EQ(manager->GetBaseViewByViewName("Broken"), nullptr);
    // No hook ran, not even ConfigUI, and no event was sent.
    EXPECT_EQ(take(), "");
}

TEST_F(ViewManagerTest, TheBulkClosesSpareTheExemptViews) {
    setRows({{.id = 1, .name = "ChatView"},
             {.id = 2, .name = "A"},
             {.id = 3, .name = "B", .type = 5},
             {.id = 4, .name = "C", .type = 5}});
    // All four opens are requested together and one settle completes them.
    for (const char* name : {"ChatView", "A", "B", "C"}) manager->OpenView(name, {});
    settle();
    manager->CloseAllWithType(5);
    EXPECT_TRUE(manager->isOpened("A"));
    EXPECT_FALSE(manager->isOpened("B") || manager->isOpened("C"));
    // The named view is the one spared, not the one closed.
    manager->CloseAllExpect("A");
    EXPECT_TRUE(manager->isOpened("A"));
    manager->CloseAll();
    EXPECT_FALSE(manager->isOpened("A"));
    // ChatView has been through all three bulk closes. Its row differs from A's only in id and
    // name, yet CloseAll takes A and leaves it open.
    EXPECT_TRUE(manager->isOpened("ChatView"));
}

TEST_F(ViewManagerTest, DestroyingEverythingForgetsTheViewsAndTheirLoads) {
    setRows(kRows);
    manager->OpenView("A", {});
    manager->OpenView("C", {});
    settle();
    // Not settled on purpose: B must still be loading when everything is destroyed.
    manager->OpenView("B", {});
    // Clears the traces of the opens so that the next take() holds only what DestoryAll causes:
    // OnDestory alone, without BeforeCloseView or a ViewClose event.
    take();
    manager->DestoryAll();
    // Kept or not, the open views are destroyed.
    EXPECT_EQ(take(), "A.OnDestory C.OnDestory");
    EXPECT_TRUE(manager->DicBaseView.empty());
    EXPECT_TRUE(manager->ViewInLoading.empty());
    settle();
    // The load finished after everything was forgotten: the view does not open.
    EXPECT_FALSE(manager->isOpened("B"));
    // A is a kept view, but nothing of it stays behind for reuse.
    EXPECT_EQ(manager->GetBaseViewByViewName("A"), nullptr);
}

TEST_F(ViewManagerTest, ALoadThatFinishesDuringADramaIsKeptAndReleasedWithItsClose) {
    setRows(kRows);
    // Taken before the open, to compare with the count after the close.
    const int before = AssetBundleManager::ReferenceCount("external_res!ui!prefab");
    manager->OpenView("B", {});
    // State 3 is the one a drama view brings. It is set after the open, so the load is already
    // under way and finishes at a time when no view may open.
    manager->changeState(3);
    settle();
    // The finished load and the request both wait for the drama to end, and the close below has to
    // clear the two of them.
    ASSERT_EQ(manager->ViewLoadOperation.count("B"), 1u);
    ASSERT_EQ(manager->ViewPandingCache.size(), 1u);
    manager->CloseView("B");
    EXPECT_TRUE(manager->ViewLoadOperation.empty());
    EXPECT_TRUE(manager->ViewPandingCache.empty());
    // The kept load's package reference went back with it.
    EXPECT_LE(AssetBundleManager::ReferenceCount("external_res!ui!prefab"), std::max(before, 0));
}

// State 1 holds with neither view open, 4 with the layer 1 view and 3 with the layer 2 view, which
// wins while both are open. Only state 3 stops further opens.
TEST_F(ViewManagerTest, TheUiStatesFollowTheOpenViews) {
    setRows({{.id = 1, .name = "Hud", .layer = 1}, {.id = 2, .name = "Talk", .layer = 2}});
    EXPECT_EQ(manager->getCurrentState(), 1);
    manager->OpenView("Hud", {});
    settle();
    EXPECT_EQ(manager->getCurrentState(), 4);
    EXPECT_TRUE(manager->canOpenView());
    manager->OpenView("Talk", {});
    settle();
    EXPECT_EQ(manager->getCurrentState(), 3);
    EXPECT_FALSE(manager->canOpenView());
    manager->CloseView("Talk");
    // Hud is still open, so the state falls back to 4 and not to 1.
    EXPECT_EQ(manager->getCurrentState(), 4);
    manager->CloseView("Hud");
    EXPECT_EQ(manager->getCurrentState(), 1);
}

}  // namespace
}  // namespace uitest
