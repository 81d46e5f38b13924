#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Animator;
class Object;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace fx {

class Effect;

// The instantiated resource of one effect instance: its root node, the particle systems,
// animators and renderers under it, the two detail nodes ("H" and "M" under the root's first
// child), the layer, the playback speed, the particle size factor and the trail nodes
// (tagged "Tail") that may outlive a use for a while. One belongs to one Effect for the
// instance's whole life and is reused with it. Main thread only.
class EffectRes : public std::enable_shared_from_this<EffectRes> {
public:
    using OnCollectTail = std::function<void()>;

    static constexpr const char* TAIL_TAG = "Tail";

    // Binds a freshly instantiated root (gathering its particle systems and animators when
    // it is a new root), puts it on the layer and looks up the detail nodes.
    void initRes(engine::Object& root, Effect& fx, int32_t layer);
    // Puts the root and every node under it on the layer when it differs from the last one;
    // with checkTail the trail nodes are gathered again.
    void updateLayer(int32_t layer, bool checkTail);
    // The per-use state back to normal: playback speed 1, the particle size factor, the detail
    // nodes for the instance's detail flag.
    void refreshResState();
    // "H" shows at the highest detail level only, "M" at medium and high, both only when the
    // instance may show its detail.
    void initDetailLevel();
    // Playback speed of every animator and particle system.
    void setTimeScale(float value);
    // The particle size factor; the sizes and speeds are multiplied by the old factor first.
    void setScale(float value);
    // Multiplies every particle system's start size and start speed by the factor.
    void updateParticleScale();
    // Colour writes of the shared materials: all four channels (15) or no alpha (14).
    void setShaderMask(bool on);

    void stopParticle();
    void restartParticle();
    void emitParticle();
    void clearParticle();

    // Hands the active trails over to the trail proxy for `time` seconds; true when none was
    // handed over (the caller collects the instance at once), false when at least one was:
    // `callback` then runs once, when the last one has come back.
    bool setFreeTail(float time, OnCollectTail callback);
    // One handed-over trail has come back (called by the trail proxy).
    void collectTail();

    engine::Object* rootRes() const { return rootRes_.get(); }
    engine::Object* highNode() const { return _highNode.get(); }
    engine::Object* mediumNode() const { return _mediumNode.get(); }
    int32_t layer() const { return _layer; }
    float timeScale() const { return _timeScale; }
    float scale() const { return _scale; }
    bool mask() const { return _mask; }
    int32_t tailCount() const { return _tailCount; }
    std::size_t tailNodeCount() const { return _tails.size(); }
    std::size_t particleSystemCount() const { return _PSList.size(); }
    std::size_t animatorCount() const { return _AnimList.size(); }

private:
    engine::Ref<engine::Object> rootRes_;
    Effect* _fx = nullptr;
    OnCollectTail _tailCallback;
    int32_t _tailCount = 0;
    float _scale = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> _PSList;
    std::vector<engine::Ref<engine::Animator>> _AnimList;
    std::vector<engine::Ref<engine::Renderer>> _rdList;
    bool renderersGathered_ = false;
    std::vector<engine::Ref<engine::Object>> _tails;
    int32_t _layer = 0;
    float _timeScale = 1;
    bool _mask = true;
    engine::Ref<engine::Object> _highNode;
    engine::Ref<engine::Object> _mediumNode;
};

}  // namespace fx
