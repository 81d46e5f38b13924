#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Shader.h"

namespace engine {
class Object;
}

namespace fx {

// The shader look-up of the actor materials and the ground warnings: the run's shader of
// that name, or none.
class ShaderUtils {
public:
    static std::shared_ptr<const engine::Shader> getShader(std::string_view name) {
        return engine::Shader::Find(name);
    }
};

// The same look-up, and a warm-up: copies of loaded objects are made and thrown away once, so
// that every shader they use is prepared before the game needs it.
class ShaderLabs {
public:
    static std::shared_ptr<const engine::Shader> getShader(std::string_view name) {
        return engine::Shader::Find(name);
    }
    // True at once when the warm-up is complete; otherwise keeps cb for finish and is false.
    static bool loadShaders(std::function<void()> cb);
    // Completes the warm-up over the loaded objects and calls the kept callback.
    static void finish(const std::vector<const engine::Object*>& res, const std::string& info);
    static bool isComplete();

private:
    struct State {
        bool isComplete = false;
        std::function<void()> _complete;
    };
    static State& state();
};

}  // namespace fx
