#include "data/CDataMgr.h"

#include <atomic>
#include <map>
#include <stdexcept>
#include <utility>

#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"
#include "res/ResourceManager.h"

namespace data {

static_assert(CDataMgr::TPL_DATA_URL == std::string_view(ResourceManager::TPL_DATA_URL));

namespace {

struct TableState {
    bool loaded = false;
    bool failed = false;
};

std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

struct State {
    // The data layer readies itself with its first use: the table cipher also deciphers the
    // "password#cipher" text assets of CommonUtils, unless start-up installed a decipher
    // already.
    State() {
        if (!foundation::CommonUtils::hasTextDecipher()) {
            foundation::CommonUtils::setTextDecipher(
                [](const std::string& cipherText, const std::string& password) {
                    return CCrypto::DESDecrypt(cipherText, password);
                });
        }
    }

    std::map<std::string, TableState, std::less<>> m_DictTplState;
    TableAssetLoader loader;
    TableCipherSettings cipher;
    // Unique to this state and renewed by Reset, so that loads started for another run or
    // before a reset change nothing when they finish.
    std::uint64_t generation = nextGeneration();
};

// The current run's state; one process-wide state serves code that runs without a runtime.
State& state() {
    if (engine::Runtime* runtime = engine::Runtime::tryCurrent())
        return runtime->singleton<State>();
    static State fallback;
    return fallback;
}

void finish(const std::string& name, const std::shared_ptr<CTPInitDataDefine>& reader,
            std::optional<std::string> bytes) {
    State& s = state();
    TableState& table = s.m_DictTplState[name];
    table.loaded = true;
    table.failed = true;
    if (!bytes) {
        engine::Log::error("Table {} is missing: no asset at {}{}", name, CDataMgr::TPL_DATA_URL,
                           name);
        return;
    }
    std::string why;
    std::optional<std::string> text =
        CCrypto::TryDESDecrypt(*bytes, s.cipher.password, s.cipher.iv, &why);
    if (!text) {
        engine::Log::error("Table {} cannot be deciphered: {}", name, why);
        return;
    }
    table.failed = false;
    reader->InitData(*text);
}

}  // namespace

void CDataMgr::SetLoader(TableAssetLoader loader) {
    state().loader = std::move(loader);
}

TableAssetLoader CDataMgr::ResourceManagerLoader() {
    return [](const std::string& assetPath, TableAssetCallback done) {
        ResourceManager::LoadAsset<engine::TextAsset>(
            assetPath,
            [done = std::move(done)](std::shared_ptr<const engine::TextAsset> asset, std::any) {
                done(asset ? std::optional<std::string>(asset->text()) : std::nullopt);
                return true;
            },
            {});
    };
}

void CDataMgr::SetCipherSettings(TableCipherSettings settings) {
    state().cipher = std::move(settings);
}

void CDataMgr::InitTpl(const std::string& strResName, std::shared_ptr<CTPInitDataDefine> reader) {
    State& s = state();
    if (!reader) throw std::logic_error("CDataMgr::InitTpl: no reader for " + strResName);
    s.m_DictTplState[strResName] = TableState{};
    std::uint64_t generation = s.generation;
    if (!s.loader) s.loader = ResourceManagerLoader();
    // A copy, so that a loader that answers at once may replace itself.
    TableAssetLoader loader = s.loader;
    loader(std::string(TPL_DATA_URL) + strResName, [name = strResName, reader = std::move(reader),
                                                    generation](std::optional<std::string> bytes) {
        if (state().generation != generation) return;
        finish(name, reader, std::move(bytes));
    });
}

void CDataMgr::InitAllTpl() {
    for (const TableEntry& entry : kAllTables) InitTpl(std::string(entry.name), entry.makeReader());
}

bool CDataMgr::HasInit() {
    for (const auto& [name, table] : state().m_DictTplState)
        if (!table.loaded) return false;
    return true;
}

bool CDataMgr::HasInit(const std::string& strKey) {
    const auto& dict = state().m_DictTplState;
    auto it = dict.find(strKey);
    return it != dict.end() && it->second.loaded;
}

bool CDataMgr::HasFailed(const std::string& strKey) {
    const auto& dict = state().m_DictTplState;
    auto it = dict.find(strKey);
    return it != dict.end() && it->second.loaded && it->second.failed;
}

float CDataMgr::currentProgress() {
    const auto& dict = state().m_DictTplState;
    if (dict.empty()) return 1.0f;
    std::size_t done = 0;
    for (const auto& [name, table] : dict)
        if (table.loaded) ++done;
    return static_cast<float>(done) / static_cast<float>(dict.size());
}

void CDataMgr::Reset() {
    State& s = state();
    s.m_DictTplState.clear();
    s.loader = nullptr;
    s.cipher = TableCipherSettings{};
    s.generation = nextGeneration();
}

}  // namespace data
