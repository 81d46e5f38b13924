#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "toolkit/EventReceiver.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

namespace toolkit::testing {

// Writes every UI event its object hears as "object:event(argument)".
class EventRecorder : public engine::Cloneable<EventRecorder>, public EventReceiver {
public:
    explicit EventRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}

    void handleSubmit() override { write("submit"); }
    void handleClick() override { write("click"); }
    void handleDoubleClick() override { write("doubleclick"); }
    void handleHover(bool on) override { write("hover", on ? "1" : "0"); }
    void handlePress(bool on) override { write("press", on ? "1" : "0"); }
    void handleSelect(bool on) override { write("select", on ? "1" : "0"); }
    void handleScroll(float d) override { write("scroll", std::to_string(static_cast<int>(d))); }
    void handleDragStart() override { write("dragstart"); }
    void handleDrag(glm::vec2 d) override {
        write("drag",
              std::to_string(static_cast<int>(d.x)) + "," + std::to_string(static_cast<int>(d.y)));
    }
    void handleDragOver(engine::Object* o) override { write("dragover", o ? o->name() : "-"); }
    void handleDragOut(engine::Object* o) override { write("dragout", o ? o->name() : "-"); }
    void handleDragEnd() override { write("dragend"); }
    void handleDrop(engine::Object* o) override { write("drop", o ? o->name() : "-"); }
    void handleKey(engine::KeyCode) override { write("key"); }
    void handleTooltip(bool on) override { write("tooltip", on ? "1" : "0"); }

private:
    void write(const std::string& what, const std::string& arg = {}) {
        if (log_ == nullptr) return;
        log_->push_back(object().name() + ":" + what + (arg.empty() ? "" : "(" + arg + ")"));
    }
    std::vector<std::string>* log_;
};

// A runtime with a 1280x720 screen, a UI root whose pixels are screen pixels and a UI
// camera at its centre: the screen point (640 + x, 360 + y) looks at the UI point (x, y).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Screen::shared().setResolution(1280, 720);
        root.setTag("UI Root");
        uiRoot = &root.addBehaviour<UIRoot>();
        uiRoot->manualHeight = 720;
        uiRoot->updateScale();
        camera = &camObject.addBehaviour<UICamera>();
        // The camera of its view: orthographic, two world units high, every layer.
        engine::Camera& view = camera->camera();
        view.cullingMask = -1;
    }

    static glm::vec2 screen(float x, float y) { return {640.0f + x, 360.0f + y}; }

    // A widget of w x h at UI point (x, y) with a collider of its size.
    engine::Object& button(const std::string& name, float x, float y, int w, int h, int depth,
                           engine::Object* parent = nullptr) {
        engine::Object& o = engine::Object::create(name, parent ? parent : &root);
        o.transform().setLocalPosition({x, y, 0});
        auto& widget = o.addBehaviour<Widget>();
        widget.setDimensions(w, h);
        widget.setDepth(depth);
        o.addBehaviour<engine::BoxCollider>().size = {static_cast<float>(w), static_cast<float>(h),
                                                      0};
        o.addBehaviour<EventRecorder>(&events);
        return o;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::Object& root = engine::Object::create("UI Root");
    engine::Object& camObject = engine::Object::create("Camera", &root);
    UIRoot* uiRoot = nullptr;
    UICamera* camera = nullptr;
    std::vector<std::string> events;
};

}  // namespace toolkit::testing
