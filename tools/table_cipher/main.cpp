// Enciphers plain tab-separated table texts into the Base64 form the table manager reads:
//   gc_table_cipher [--password P] [--iv HEX] <plain.txt> <out> [<plain.txt> <out> ...]
// Both secrets default to the values the client deciphers with.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CCrypto.h"
#include "data/CDataMgr.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

std::vector<std::uint8_t> parseHex(const std::string& hex) {
    if (hex.size() % 2 != 0) throw std::runtime_error("--iv needs an even number of digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Enciphers plain table texts for the table manager"};
    data::TableCipherSettings settings;
    std::string ivHex;
    std::vector<std::string> files;
    app.add_option("--password", settings.password, "table password (default: the built-in one)");
    app.add_option("--iv", ivHex, "vector in hexadecimal (default: the built-in one)");
    app.add_option("files", files, "pairs of plain input and enciphered output")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        std::vector<std::uint8_t> iv(settings.iv.begin(), settings.iv.end());
        if (!ivHex.empty()) iv = parseHex(ivHex);
        if (files.size() % 2 != 0) throw std::runtime_error("inputs and outputs must pair up");
        for (std::size_t i = 0; i < files.size(); i += 2) {
            std::string plain = readFile(files[i]);
            std::string cipher = data::CCrypto::DESEncrypt(plain, settings.password, iv);
            if (cipher.empty()) throw std::runtime_error("the password or vector cannot serve");
            writeFile(files[i + 1], cipher);
        }
    } catch (const std::exception& e) {
        std::cerr << "gc_table_cipher: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
