// Reading package files against copying the same bytes: a package of table-sized text
// assets (the reader's floor is one copy of each payload) and one of many small object
// templates (where the per-field work shows). Prints the ratios after the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/PackageFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes textPackage() {
    engine::PackageFile f;
    for (int i = 0; i < 20; ++i) {
        std::string text;
        while (text.size() < 64 * 1024) text += "1001\tsword\t12\t0.5\tQmFzZTY0IHRleHQ=\n";
        f.assets.push_back(std::make_shared<engine::TextAsset>("table" + std::to_string(i),
                                                               engine::AssetKind::Text, text));
    }
    return f.serialise();
}

Bytes templatePackage() {
    engine::PackageFile f;
    for (int i = 0; i < 200; ++i) {
        engine::TemplateNode root{"View" + std::to_string(i), true, 5, {}, {}};
        for (int c = 0; c < 20; ++c) {
            root.children.push_back({"Item" + std::to_string(c),
                                     true,
                                     5,
                                     {{"UISprite", {{"spriteName", "frame"}, {"depth", "10"}}},
                                      {"UILabel", {{"text", "확인"}, {"fontSize", "24"}}}},
                                     {}});
        }
        f.assets.push_back(
            std::make_shared<engine::ObjectTemplate>("view" + std::to_string(i), root));
    }
    return f.serialise();
}

const Bytes& texts() {
    static const Bytes b = textPackage();
    return b;
}
const Bytes& templates() {
    static const Bytes b = templatePackage();
    return b;
}

void parse(benchmark::State& state, const Bytes& in) {
    for (auto _ : state) {
        auto file = engine::PackageFile::parse(in);
        if (!file) state.SkipWithError("package refused");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void copy(benchmark::State& state, const Bytes& in) {
    Bytes out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_TextPackageParse(benchmark::State& s) {
    parse(s, texts());
}
void BM_TextPackageMemcpy(benchmark::State& s) {
    copy(s, texts());
}
void BM_TemplatePackageParse(benchmark::State& s) {
    parse(s, templates());
}
void BM_TemplatePackageMemcpy(benchmark::State& s) {
    copy(s, templates());
}
BENCHMARK(BM_TextPackageParse);
BENCHMARK(BM_TextPackageMemcpy);
BENCHMARK(BM_TemplatePackageParse);
BENCHMARK(BM_TemplatePackageMemcpy);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        std::printf("  text package %zu bytes, template package %zu bytes\n", texts().size(),
                    templates().size());
        reporter.ratio("read text package / memcpy of the same bytes", "BM_TextPackageParse",
                       "BM_TextPackageMemcpy");
        reporter.ratio("read template package / memcpy of the same bytes",
                       "BM_TemplatePackageParse", "BM_TemplatePackageMemcpy");
    });
}
