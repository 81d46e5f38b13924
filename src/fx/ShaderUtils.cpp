/*
 * Keeps the shader warm-up's state per run: loadShaders stores one callback, which a later call
 * replaces, and finish marks completion before calling it.
 */
#include "fx/ShaderUtils.h"

#include "engine/Object.h"
#include "engine/PerRun.h"

namespace fx {

ShaderLabs::State& ShaderLabs::state() {
    return engine::perRun<State>();
}

bool ShaderLabs::isComplete() {
    return state().isComplete;
}

bool ShaderLabs::loadShaders(std::function<void()> cb) {
    State& s = state();
    if (s.isComplete) return true;
    s._complete = std::move(cb);
    return false;
}

void ShaderLabs::finish(const std::vector<const engine::Object*>& res, const std::string&) {
    State& s = state();
    s.isComplete = true;
    for (const engine::Object* loaded : res) {
        if (loaded == nullptr) continue;
        engine::Object& copy = engine::Object::instantiate(*loaded);
        engine::Object::destroy(&copy);
    }
    if (s._complete) {
        // Emptied before the call, so a second finish, even from inside the callback, does not run
        // it again.
        auto complete = std::move(s._complete);
        s._complete = nullptr;
        complete();
    }
}

}  // namespace fx
