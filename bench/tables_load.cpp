// Loading the sample tables (Base64, DES-CBC and the table text into rows) against raw
// Nettle DES-CBC decryption of the same enciphered bytes. Prints the ratio after the table,
// next to the goal.
#include <benchmark/benchmark.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "data/tpl/TableCatalog.h"

namespace {

using data::CCrypto;
using data::TableCipherSettings;

struct Table {
    const data::TableEntry* entry;
    std::string asset;                 // the enciphered text asset, as the build writes it
    std::vector<std::uint8_t> cipher;  // the DES-CBC bytes inside its Base64
};

struct Sample {
    std::vector<Table> tables;
    std::size_t cipherBytes = 0;
    std::size_t plainBytes = 0;
};

std::vector<std::uint8_t> fromBase64(const std::string& text) {
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = out.size();
    base64_decode_update(&ctx, &length, out.data(), text.size(), text.data());
    out.resize(length);
    return out;
}

const Sample& sample() {
    static const Sample s = [] {
        Sample out;
        TableCipherSettings settings;
        for (const data::TableEntry& entry : data::kAllTables) {
            auto file = std::filesystem::path(GC_SOURCE_DIR) / "content" / "tables" /
                        (std::string(entry.name) + ".txt");
            std::ifstream in(file, std::ios::binary);
            std::string plain{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The same bytes the build's table cipher writes.
            Table t{&entry, CCrypto::DESEncrypt(plain, settings.password, settings.iv), {}};
            t.cipher = fromBase64(t.asset);
            out.cipherBytes += t.cipher.size();
            out.plainBytes += plain.size();
            out.tables.push_back(std::move(t));
        }
        return out;
    }();
    return s;
}

void desDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    nettle_des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Every table from its text asset to its rows, as the table manager does on arrival. False
// when a table did not decipher.
bool loadAllTables(const Sample& s, const TableCipherSettings& settings) {
    data::ClearAllTables();
    for (const Table& t : s.tables) {
        auto text = CCrypto::TryDESDecrypt(t.asset, settings.password, settings.iv);
        if (!text) return false;
        t.entry->makeReader()->InitData(*text);
    }
    return true;
}

// The reference: Nettle's DES-CBC alone over the same enciphered bytes.
void rawDesCbcDecrypt(const Sample& s, const TableCipherSettings& settings,
                      std::vector<std::uint8_t>& out) {
    for (const Table& t : s.tables) {
        des_ctx ctx;
        des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(settings.password.data()));
        std::uint8_t iv[DES_BLOCK_SIZE];
        std::memcpy(iv, settings.iv.data(), DES_BLOCK_SIZE);
        out.resize(t.cipher.size());
        cbc_decrypt(&ctx, &desDecryptBlocks, DES_BLOCK_SIZE, iv, t.cipher.size(), out.data(),
                    t.cipher.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_LoadAllTables(benchmark::State& state) {
    const Sample& s = sample();
    TableCipherSettings settings;
    for (auto _ : state) {
        if (!loadAllTables(s, settings)) {
            state.SkipWithError("a sample table did not decipher");
            return;
        }
    }
    data::ClearAllTables();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.cipherBytes));
}
BENCHMARK(BM_LoadAllTables);

void BM_RawDesCbcDecrypt(benchmark::State& state) {
    const Sample& s = sample();
    TableCipherSettings settings;
    std::vector<std::uint8_t> out;
    for (auto _ : state) rawDesCbcDecrypt(s, settings, out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.cipherBytes));
}
BENCHMARK(BM_RawDesCbcDecrypt);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        std::printf("  %zu tables, %zu enciphered bytes, %zu plain bytes\n", sample().tables.size(),
                    sample().cipherBytes, sample().plainBytes);
        if (!reporter.has("BM_LoadAllTables") || !reporter.has("BM_RawDesCbcDecrypt")) return;
        // Measured in pairs, a load of every table and the reference's pass in turns, so that
        // a machine changing speed moves both sides alike.
        const Sample& s = sample();
        TableCipherSettings settings;
        std::vector<std::uint8_t> out;
        const bench::Paired p = bench::measurePaired([&] { loadAllTables(s, settings); },
                                                     [&] { rawDesCbcDecrypt(s, settings, out); });
        data::ClearAllTables();
        std::printf("  in pairs, 1001 rounds: %.1f us against %.1f us, rounds %.2fx-%.2fx\n",
                    p.subject / 1e3, p.reference / 1e3, p.low, p.high);
        bench::printRatio("load all sample tables / raw Nettle DES-CBC of the same bytes", p.ratio,
                          1.25);
    });
}
