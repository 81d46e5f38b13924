// Writes one skill configuration file from its source form (docs/skill_file.md). The
// packages get theirs from the package builder; this serves for a file of its own, such as
// the fuzz target's seeds.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>

#include "skill_builder/SkillFileWriter.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a skill configuration file from its JSON source form"};
    std::string source;
    std::string out;
    app.add_option("source", source, "the JSON source")->required();
    app.add_option("out", out, "the file to write")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        std::ifstream in(source, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + source);
        const auto doc = skillfile::SkillFileWriter::json::parse(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const auto bytes = skillfile::SkillFileWriter::build(doc);
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        std::cerr << "skill builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
