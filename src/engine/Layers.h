#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The project's layer list: 32 numbered layers, some of them named. Layer 0 is "Default";
// the project's own layers are registered by default and tests may rename or clear slots.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers();

    // The number of the layer with this name, -1 when no layer has it.
    int nameToLayer(std::string_view name) const;
    // The name of a layer, empty for an unnamed or out-of-range number.
    std::string layerToName(int layer) const;

    // Names (or, with an empty name, unnames) a layer; out-of-range numbers are ignored.
    void setLayerName(int layer, std::string name);
    // Only "Default" stays.
    void clear();
    // Back to the project's list.
    void reset();

    // The mask of the named layers; names without a layer add nothing.
    std::int32_t getMask(std::initializer_list<std::string_view> names) const;

    // The list of this run (the runtime's, or the process's when no runtime exists).
    static Layers& shared();

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
