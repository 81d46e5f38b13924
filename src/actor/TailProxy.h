#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "fx/EffectRes.h"

namespace actor {

// The trail hand-over's work. Tests install recorders; without an installed one the trail
// proxy keeps its records itself (TailProxyRecords below).
class TailProxyImplement {
public:
    virtual ~TailProxyImplement() = default;
    // Drops every trail taken over (a scene is left).
    virtual void clear() = 0;
    // Takes the trail node over for `time` seconds: true when it was taken (it then comes
    // back through res.collectTail), false when the trail stays with its effect.
    virtual bool takeOverTail(engine::Object& node, engine::Object* parent, fx::EffectRes& res,
                              glm::vec3 localPosition, glm::quat localRotation, float time) {
        return false;
    }
    // Counts the taken trails' time down by the frame time.
    virtual void updateProxy(float deltaTime) {}
};

// The trails that live on after their effect has ended: each taken node is detached where it
// stands and runs on its own for its time (unscaled); then it goes back under its old parent
// at its old local placement, or is destroyed when that parent is gone, and its resource is
// told. The records are dropped without returning the trails when a scene is left.
class TailProxyRecords : public TailProxyImplement {
public:
    void clear() override { records_.clear(); }
    bool takeOverTail(engine::Object& node, engine::Object* parent, fx::EffectRes& res,
                      glm::vec3 localPosition, glm::quat localRotation, float time) override {
        node.setParent(nullptr, true);
        records_.push_back(
            Record{&node, parent, res.weak_from_this(), localPosition, localRotation, time});
        return true;
    }
    void updateProxy(float deltaTime) override {
        for (std::size_t i = records_.size(); i-- > 0;) {
            Record& record = records_[i];
            record.time -= deltaTime;
            if (record.time > 0) continue;
            std::weak_ptr<fx::EffectRes> res = std::move(record.res);
            if (engine::Object* node = record.node.get()) {
                if (engine::Object* parent = record.parent.get()) {
                    node->setParent(parent, false);
                    node->transform().setLocalPosition(record.localPosition);
                    node->transform().setLocalRotation(record.localRotation);
                } else {
                    engine::Object::destroy(node);
                }
            }
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            // The resource may end its instance here, which may take over more trails.
            if (auto live = res.lock()) live->collectTail();
        }
    }
    std::size_t count() const { return records_.size(); }

private:
    struct Record {
        engine::Ref<engine::Object> node;
        engine::Ref<engine::Object> parent;
        std::weak_ptr<fx::EffectRes> res;
        glm::vec3 localPosition;
        glm::quat localRotation;
        float time;
    };
    std::vector<Record> records_;
};

// The static front of the trail hand-over, stepped once a frame by the clock's TailProxy step
// (installed by the effects' set-up, FxModule::install). Without a runtime nothing is taken.
class TailProxy {
public:
    static void Implement(std::shared_ptr<TailProxyImplement> implementation) {
        engine::InstalledSlot<TailProxyImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<TailProxyImplement> Implement() {
        return engine::InstalledSlot<TailProxyImplement>::get();
    }

    static bool takeOverTail(engine::Object& node, engine::Object* parent, fx::EffectRes& res,
                             glm::vec3 localPosition, glm::quat localRotation, float time) {
        TailProxyImplement* impl = current();
        return impl != nullptr &&
               impl->takeOverTail(node, parent, res, localPosition, localRotation, time);
    }
    static void updateProxy(float deltaTime) {
        if (TailProxyImplement* impl = current()) impl->updateProxy(deltaTime);
    }
    // Drops every trail taken over (a scene is left).
    static void clear() {
        if (TailProxyImplement* impl = current()) impl->clear();
    }
    static void clearProxy() { clear(); }

private:
    struct Records {
        TailProxyRecords records;
    };
    // The installed implementation, else the records kept here; none without a runtime.
    static TailProxyImplement* current() {
        if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
        if (auto impl = Implement()) return impl.get();
        return &engine::perRun<Records>().records;
    }
};

}  // namespace actor
