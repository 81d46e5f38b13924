#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "script/CSHelper.h"
#include "toolkit/DragScrollView.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/UiFixture.h"
#include "toolkit/Widget.h"

namespace uitest {

// The toolkit's small UI (a 1280 x 720 screen whose UI points are screen pixels around the
// centre, and a UI camera) with recording scripts: the lists, trees and scroll views need no
// view manager.
class ListsFixture : public toolkit::testing::UiFixture {
protected:
    ListsFixture() {
        scripts = std::make_shared<FakeScripts>();
        script::CSHelper::Implement(scripts);
    }
    ~ListsFixture() override { script::CSHelper::Implement(nullptr); }

    // A clipping panel with a scroll view whose region is `region` (centre and size).
    toolkit::ScrollView& scrollList(engine::Object& o, toolkit::ScrollView::Movement movement,
                                    glm::vec4 region) {
        auto& panel = o.addBehaviour<toolkit::Panel>();
        panel.setClipping(toolkit::Panel::Clipping::SoftClip);
        panel.clipSoftness = {0, 0};
        panel.setBaseClipRegion(region);
        auto& sv = o.addBehaviour<toolkit::ScrollView>();
        sv.movement = movement;
        return sv;
    }
    // A widget of w x h with a collider of its size.
    engine::Object& cell(const std::string& name, engine::Object* parent, int w = 100,
                         int h = 100) {
        engine::Object& o = engine::Object::create(name, parent);
        o.addBehaviour<toolkit::Widget>().setDimensions(w, h);
        o.addBehaviour<engine::BoxCollider>().size = {static_cast<float>(w), static_cast<float>(h),
                                                      0};
        return o;
    }
    void frames(int n, double dt = 1.0 / 30) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    // The script calls recorded since the last look, and the record emptied.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        out.swap(scripts->log);
        return out;
    }

    std::shared_ptr<FakeScripts> scripts;
};

}  // namespace uitest
