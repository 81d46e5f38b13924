// A recycled list of 10,000 entries scrolled by momentum: a vertical scroll view over a wrap
// content of the cells that fit its panel (and two more), recycled by UIWrapContentHelper,
// each cell rendered by a native render function that writes its label. One iteration is
// 600 frames of momentum from a fling renewed every frame; the reference is 600 frames of
// the same world at rest, which is what the frame costs without scrolling.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/UIRoot.h"
#include "toolkit/WrapContent.h"
#include "ui/UIWrapContentHelper.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kFrames = 600;
constexpr int kItemSize = 100;
constexpr float kPanelHeight = 600.0f;
constexpr int kCells = static_cast<int>(kPanelHeight) / kItemSize + 2;

struct RecycledList {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    toolkit::ScrollView* view = nullptr;
    ui::UIWrapContentHelper* helper = nullptr;
    engine::Object* content = nullptr;
    std::int64_t renders = 0;

    RecycledList() {
        engine::Screen::shared().setResolution(1280, 720);
        engine::Object& root = engine::Object::create("UI Root");
        auto& uiRoot = root.addBehaviour<toolkit::UIRoot>();
        uiRoot.manualHeight = 720;
        uiRoot.updateScale();
        engine::Object& list = engine::Object::create("List", &root);
        auto& panel = list.addBehaviour<toolkit::Panel>();
        panel.setClipping(toolkit::Panel::Clipping::SoftClip);
        panel.setBaseClipRegion({0, 0, 400, kPanelHeight});
        view = &list.addBehaviour<toolkit::ScrollView>();
        view->movement = toolkit::ScrollView::Movement::Vertical;
        content = &engine::Object::create("Content", &list);
        content->transform().setLocalPosition({0, kPanelHeight / 2 - kItemSize / 2.0f, 0});
        for (int i = 0; i < kCells; ++i) {
            engine::Object& cell = engine::Object::create("cell" + std::to_string(i), content);
            auto& label = cell.addBehaviour<toolkit::Label>();
            label.setDimensions(380, kItemSize - 4);
        }
        auto& wrap = content->addBehaviour<toolkit::WrapContent>();
        wrap.itemSize = kItemSize;
        helper = &content->addBehaviour<ui::UIWrapContentHelper>();
        helper->itemDelegate = [this](engine::Object* cell, int32_t index) {
            ++renders;
            cell->getBehaviour<toolkit::Label>()->setText("entry " + std::to_string(index));
        };
        rt.step(1.0 / 30);
        helper->ResetScroll();
        helper->Refresh(kEntries, false);
    }

    // A fling down the list (about 50 units a frame) that the next frame turns into movement.
    void fling() {
        view->setCurrentMomentum(view->transform().transformDirection({0, 1, 0}) * 0.08f);
    }
};

RecycledList& list() {
    static RecycledList l;
    return l;
}

void BM_RecycledListMomentum(benchmark::State& state) {
    RecycledList& l = list();
    std::int64_t renders = 0, frames = 0;
    for (auto _ : state) {
        l.helper->ResetScroll();
        const std::int64_t before = l.renders;
        for (int f = 0; f < kFrames; ++f) {
            l.fling();
            l.rt.step(1.0 / 30);
        }
        renders += l.renders - before;
        frames += kFrames;
    }
    state.counters["frames"] = static_cast<double>(kFrames);
    state.counters["ns per frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["renders per frame"] =
        static_cast<double>(renders) / static_cast<double>(frames == 0 ? 1 : frames);
    state.counters["cells"] = static_cast<double>(l.content->childCount());
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_RecycledListMomentum)->Unit(benchmark::kMillisecond);

void BM_SameWorldAtRest(benchmark::State& state) {
    RecycledList& l = list();
    l.helper->ResetScroll();
    for (int f = 0; f < 120; ++f) l.rt.step(1.0 / 30);  // comes to rest
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) l.rt.step(1.0 / 30);
    }
    state.counters["frames"] = static_cast<double>(kFrames);
}
BENCHMARK(BM_SameWorldAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        r.ratio("600 frames of momentum over a recycled list / the same frames at rest",
                "BM_RecycledListMomentum", "BM_SameWorldAtRest");
        std::printf("(cells made for the %d entries: %d, the ones that fit the panel and two)\n",
                    kEntries, kCells);
    });
}
