// Writes the texts of scene layouts for the game server and the client's data: reads packages
// of the engine's scene format (built by gc_package_builder), takes every scene layout in
// their scene assets (docs/scene_layout.md) and writes each scene's files into
// <out>/<scene id>/. Everything is read and checked before anything is written.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/PackageFile.h"
#include "scene/SceneEditor/LayoutFiles.h"
#include "scene/SceneEditor/LayoutReader.h"

namespace fs = std::filesystem;
namespace se = scene::SceneEditor;

namespace {

bool readFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the server and client texts of the scene layouts in scene packages"};
    std::vector<std::string> inputs;
    std::string out;
    app.add_option("packages", inputs, "package files holding scene layouts")->required();
    app.add_option("-o,--out", out, "folder that receives one folder per scene id")->required();
    CLI11_PARSE(app, argc, argv);

    std::vector<se::Scene> scenes;
    std::map<std::int32_t, std::string> origin;  // scene id -> where it was found
    for (const auto& input : inputs) {
        std::string bytes;
        if (!readFile(input, bytes)) {
            std::cerr << fmt::format("scene layout: cannot read {}\n", input);
            return 1;
        }
        std::string error;
        auto package = engine::PackageFile::parse(bytes, &error);
        if (!package) {
            std::cerr << fmt::format("scene layout: {}: {}\n", input, error);
            return 1;
        }
        for (const auto& asset : package->assets) {
            const auto* sceneAsset = dynamic_cast<const engine::SceneAsset*>(asset.get());
            if (!sceneAsset) continue;
            auto read = se::readLayouts(sceneAsset->roots(), &error);
            if (!read) {
                std::cerr << fmt::format("scene layout: {}, scene {}: {}\n", input,
                                         sceneAsset->name(), error);
                return 1;
            }
            for (auto& scene : *read) {
                const std::string where = fmt::format("{}, scene {}", input, sceneAsset->name());
                if (const auto [it, fresh] = origin.emplace(scene.sceneId, where); !fresh) {
                    std::cerr << fmt::format("scene layout: scene id {} in {} and in {}\n",
                                             scene.sceneId, it->second, where);
                    return 1;
                }
                scenes.push_back(std::move(scene));
            }
        }
    }
    if (scenes.empty()) {
        std::cerr << "scene layout: no scene layouts in the packages\n";
        return 1;
    }

    int status = 0;
    for (const auto& scene : scenes) {
        std::vector<std::string> problems;
        const auto files = se::layoutFiles(scene, &problems);
        for (const auto& problem : problems) std::cerr << "scene layout: " << problem << "\n";
        if (!problems.empty()) status = 1;
        // The folder is named by the id, a number: nothing in a layout names a path.
        const fs::path folder = fs::path(out) / std::to_string(scene.sceneId);
        std::error_code ec;
        fs::create_directories(folder, ec);
        for (const auto& file : files) {
            if (ec || !writeFile(folder / file.name, file.text)) {
                std::cerr << fmt::format("scene layout: cannot write {}\n",
                                         (folder / file.name).string());
                return 1;
            }
        }
        std::cout << fmt::format("scene {}: {} files in {}\n", scene.sceneId, files.size(),
                                 folder.string());
    }
    return status;
}
