#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "scene/SceneEditor/LayoutFiles.h"

// The golden layout files: golden/<case>/<file>, byte for byte. With GC_UPDATE_GOLDEN=1 in
// the environment the files are written instead (check every changed byte before keeping).
namespace layout_golden {

inline std::filesystem::path dir(const std::string& name) {
    return std::filesystem::path(GC_SOURCE_DIR) / "tests/scene/SceneEditor/golden" / name;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of `files` equals its golden one, and the case has no golden file more.
inline void expectGolden(const std::string& name,
                         const std::vector<scene::SceneEditor::LayoutFile>& files) {
    const auto folder = dir(name);
    if (const char* update = std::getenv("GC_UPDATE_GOLDEN");
        update && std::string(update) == "1") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& f : files) std::ofstream(folder / f.name, std::ios::binary) << f.text;
    }
    std::set<std::string> made;
    for (const auto& f : files) {
        made.insert(f.name);
        ASSERT_TRUE(std::filesystem::exists(folder / f.name)) << name << "/" << f.name;
        EXPECT_EQ(f.text, readBytes(folder / f.name)) << name << "/" << f.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_TRUE(made.count(entry.path().filename().string()))
            << name << "/" << entry.path().filename().string() << " is not written any more";
    }
}

}  // namespace layout_golden
