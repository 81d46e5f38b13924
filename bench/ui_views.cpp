// Opening and closing a view of 200 widgets (100 hit-tested widgets, 100 labels, in four
// panels) 1,000 times through the view manager, its template already loaded (a finished load
// kept for the view, as the manager keeps one that finished while views could not open), so
// each open copies the template, configures the view, numbers its panels and opens it, and
// each close destroys it. The reference is the floor of that work: the same template copied
// under the UI root and destroyed. A kept view's reopen and close is measured beside the
// activation and deactivation of its tree. No script host runs: the hooks cost what the
// facade costs without one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "SampleContentRun.h"
#include "UiRoot.h"
#include "data/tpl/CTplView.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "res/AssetBundleLoadOperation.h"
#include "res/ResourceManager.h"
#include "toolkit/Kinds.h"
#include "ui/BaseView.h"
#include "ui/UIKinds.h"
#include "ui/UIManager.h"

namespace {

constexpr int kOpens = 1'000;
constexpr int kWidgets = 200;
constexpr float kDt = 1.0f / 30;

engine::TemplateComponent component(std::string type,
                                    std::vector<engine::TemplateField> fields = {}) {
    engine::TemplateComponent c;
    c.type = std::move(type);
    c.fields = std::move(fields);
    return c;
}

// Four panels of 50 widgets each: every other one a hit-tested widget, the others labels.
engine::TemplateNode benchTemplate() {
    engine::TemplateNode root("BenchView", true, 17, {component("UIPanel", {{"depth", "0"}})});
    for (int p = 0; p < 4; ++p) {
        engine::TemplateNode panel("Panel" + std::to_string(p), true, 17,
                                   {component("UIPanel", {{"depth", std::to_string(p + 1)}})});
        for (int w = 0; w < kWidgets / 4; ++w) {
            const std::string name = "w" + std::to_string(w);
            if (w % 2 == 0) {
                panel.children.emplace_back(
                    name, true, 17,
                    std::vector<engine::TemplateComponent>{
                        component("UIWidget", {{"width", "80"}, {"height", "80"}}),
                        component("BoxCollider", {{"size", "[80,80,0]"}})});
            } else {
                panel.children.emplace_back(
                    name, true, 17,
                    std::vector<engine::TemplateComponent>{
                        component("UILabel", {{"text", "항목 " + name}, {"fontSize", "20"}})});
            }
            panel.children.back().position = {static_cast<float>(w * 10), 0.0f, 0.0f};
        }
        root.children.push_back(std::move(panel));
    }
    return root;
}

// A finished load that hands out the template.
class KeptLoad : public AssetBundleLoadAssetOperation {
public:
    explicit KeptLoad(std::shared_ptr<const engine::ObjectTemplate> tpl)
        : AssetBundleLoadAssetOperation("bench"), tpl_(std::move(tpl)) {}
    engine::AssetPtr GetAsset() const override { return tpl_; }
    bool Update() override { return false; }
    bool IsDone() override { return true; }
    const std::optional<std::string>& error() const override { return error_; }

private:
    std::shared_ptr<const engine::ObjectTemplate> tpl_;
    std::optional<std::string> error_;
};

struct Run {
    bench::SampleContentRun content{"ui", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    engine::Object* root = nullptr;
    ui::UIManager* manager = nullptr;
    std::shared_ptr<const engine::ObjectTemplate> tpl =
        std::make_shared<engine::ObjectTemplate>("BenchView", benchTemplate());
    std::shared_ptr<KeptLoad> load = std::make_shared<KeptLoad>(tpl);

    Run() {
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        for (int i = 0; i < 100 && !manifest->IsDone(); ++i) rt->step(kDt);
        root = bench::loadUiRoot(*rt, kDt, "ui_views");
        if (root == nullptr) return;
        // Two views of that template: one destroyed at its close, one kept.
        std::string table = "id\n\n\n\n";
        for (const auto& [id, name, destroy] :
             {std::tuple{1, "BenchView", 1}, std::tuple{2, "KeptView", 0}}) {
            std::vector<std::string> c(data::CTplView::kFieldCount);
            c[0] = std::to_string(id);
            c[2] = name;
            c[3] = std::string("bench/") + name;
            c[5] = std::to_string(destroy);
            for (std::size_t i = 0; i < c.size(); ++i) table += (i ? "\t" : "") + c[i];
            table += "\n";
        }
        data::CTplView().InitData(table);
        manager = bench::preloadViewManager(*rt, kDt);
    }

    // Opens and closes the view once; false when it did not open.
    bool openAndClose(const char* name) {
        manager->ViewLoadOperation[name] = load;
        manager->OpenView(name, {});
        if (!manager->isOpened(name)) return false;
        manager->CloseView(name);
        return true;
    }
};

void BM_OpenAndCloseView(benchmark::State& state) {
    Run run;
    if (!run.manager) {
        state.SkipWithError("no view manager");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            if (!run.openAndClose("BenchView")) {
                state.SkipWithError("the view did not open");
                return;
            }
        }
    }
    state.counters["per open (us)"] = benchmark::Counter(
        kOpens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: the template copied under the root and destroyed, as often.
void BM_CopyAndDestroyTemplate(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            engine::Object& copy = engine::instantiateTemplate(run.tpl->root(), nullptr);
            copy.setParent(run.root, false);
            engine::Object::destroyImmediate(&copy);
        }
    }
}

void BM_ReopenKeptView(benchmark::State& state) {
    Run run;
    if (!run.manager || !run.openAndClose("KeptView")) {
        state.SkipWithError("the kept view did not open");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            run.manager->OpenView("KeptView", {});
            run.manager->CloseView("KeptView");
        }
    }
}

// The floor of a kept view's reopen: its tree activated and deactivated.
void BM_ActivateAndDeactivate(benchmark::State& state) {
    Run run;
    engine::Object& copy = engine::instantiateTemplate(run.tpl->root(), nullptr);
    copy.setParent(run.root, false);
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            copy.setActive(true);
            copy.setActive(false);
        }
    }
}

BENCHMARK(BM_OpenAndCloseView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndDestroyTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenKeptView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateAndDeactivate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        reporter.ratio("1,000 opens and closes of a 200-widget view / copying and destroying it",
                       "BM_OpenAndCloseView", "BM_CopyAndDestroyTemplate");
        reporter.ratio("1,000 reopens and closes of a kept view / activating its tree",
                       "BM_ReopenKeptView", "BM_ActivateAndDeactivate");
        if (reporter.has("BM_OpenAndCloseView"))
            std::printf("%-62s %8.1f us\n", "cost per open and close (template cached)",
                        reporter.times["BM_OpenAndCloseView"] / kOpens / 1000.0);
        if (reporter.has("BM_ReopenKeptView"))
            std::printf("%-62s %8.1f us\n", "cost per reopen and close of the kept view",
                        reporter.times["BM_ReopenKeptView"] / kOpens / 1000.0);
    });
}
