// Feeds the scene layout reader and the layout texts. The input is a scene package (it starts
// with the package magic) or, to reach the field readers quickly, lines that make one layout:
// "C:<type>" adds an object with a component of that type below the scene, "F:<name>=<value>"
// gives the last component a field (before any "C:" line: the scene's own), "K:" gives the
// last object a child and "P:<x>,<y>,<z>" places the last object or child. Whatever reads
// must give Lua texts that parse as Lua and a JSON text that parses as JSON.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PackageFile.h"
#include "scene/SceneEditor/LayoutFiles.h"
#include "scene/SceneEditor/LayoutReader.h"

namespace {

engine::TemplateNode layoutFromLines(std::string_view text) {
    engine::TemplateNode root{"map", true, 0, {{"SceneEditor", {}}}, {}};
    engine::TemplateComponent* last = &root.components.front();
    engine::TemplateNode* placed = &root;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with("C:")) {
            root.children.push_back({"r", true, 0, {{std::string(line.substr(2)), {}}}, {}});
            last = &root.children.back().components.front();
            placed = &root.children.back();
        } else if (line.starts_with("F:")) {
            line.remove_prefix(2);
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            last->fields.push_back(
                {std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))});
        } else if (line.starts_with("K:") && !root.children.empty()) {
            root.children.back().children.push_back({"k"});
            placed = &root.children.back().children.back();
        } else if (line.starts_with("P:")) {
            float xyz[3] = {0, 0, 0};
            std::string_view rest = line.substr(2);
            for (float& v : xyz) {
                const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
                if (ec != std::errc() || !std::isfinite(v)) v = 0;
                const std::size_t comma = rest.find(',');
                rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            }
            placed->position = {xyz[0], xyz[1], xyz[2]};
        }
    }
    return root;
}

void checkLua(lua_State* L, const std::string& chunk) {
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "layout") != 0) std::abort();
    lua_pop(L, 1);
}

void exportAll(std::span<const engine::TemplateNode> roots, lua_State* L) {
    const auto scenes = scene::SceneEditor::readLayouts(roots);
    if (!scenes) return;
    for (const auto& scene : *scenes) {
        checkLua(L, scene.ToLuaServer());
        checkLua(L, "local maps = {}\n" + scene.ToLuaClient());
        checkLua(L, "return {\n" + scene.ToLuaConfig() + "}");
        for (const auto& file : scene::SceneEditor::layoutFiles(scene, nullptr)) {
            if (file.name == "server.json" && !nlohmann::json::accept(file.text)) std::abort();
        }
        (void)scene.Clone(false).ToServerJson();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static lua_State* L = luaL_newstate();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with("GCPK")) {
        const auto package = engine::PackageFile::parse(std::span<const std::uint8_t>(data, size));
        if (!package) return 0;
        for (const auto& asset : package->assets) {
            if (const auto* s = dynamic_cast<const engine::SceneAsset*>(asset.get())) {
                exportAll(s->roots(), L);
            }
        }
        return 0;
    }
    const engine::TemplateNode root = layoutFromLines(bytes);
    exportAll(std::span<const engine::TemplateNode>(&root, 1), L);
    return 0;
}
