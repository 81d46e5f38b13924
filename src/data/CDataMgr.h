#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/CCrypto.h"
#include "data/CTPInitDataDefine.h"

namespace data {

// Called once, on the main thread, in a later frame, with the bytes of the table's text asset
// or nothing when no asset arrived.
using TableAssetCallback = std::function<void(std::optional<std::string> bytes)>;
// Starts the asynchronous load of the text asset at `assetPath`; returns at once.
using TableAssetLoader = std::function<void(const std::string& assetPath, TableAssetCallback done)>;

// The secret the tables are stored under. The defaults are the values every stored table
// was enciphered with; neither is ever written to a log.
struct TableCipherSettings {
    static constexpr std::string_view kDefaultPassword = "584$^&ZXC";

    std::string password{kDefaultPassword};
    std::array<std::uint8_t, 16> iv = CCrypto::kDefaultIV;
};

// Loads the configuration tables: fetches each table's text asset, deciphers it and hands
// the text to the table's reader, keeping one loaded flag per table name. Main thread only.
// Its state belongs to the current run (one process-wide state when no runtime exists).
class CDataMgr {
public:
    // Where the table assets live (ResourceManager::TPL_DATA_URL); a table's asset path is
    // this followed by its name.
    static constexpr std::string_view TPL_DATA_URL = "external_res/tpl_data/";

    // The seam to the asset loader. Without one installed, tables load through the resource
    // manager (ResourceManagerLoader); tests install fakes.
    static void SetLoader(TableAssetLoader loader);
    // Loads the text asset through ResourceManager::LoadAsset and lets the manager drop the
    // package reference once the bytes are handed on.
    static TableAssetLoader ResourceManagerLoader();
    static void SetCipherSettings(TableCipherSettings settings);

    // Marks the name pending and starts its load. Throws std::logic_error without a reader.
    static void InitTpl(const std::string& strResName, std::shared_ptr<CTPInitDataDefine> reader);
    // InitTpl of every table of a full start, in their fixed order.
    static void InitAllTpl();

    // True when no registered name is pending (also when none is registered).
    static bool HasInit();
    // True when the name is registered and its last load has finished.
    static bool HasInit(const std::string& strKey);
    // True when the name's last load finished without a usable table: the asset was missing
    // or could not be deciphered. The table keeps the rows it had before.
    static bool HasFailed(const std::string& strKey);
    // Finished names over registered names; 1 when none is registered.
    static float currentProgress();

    // Forgets every name, the installed loader and the settings; loads still under way are
    // ignored when they finish.
    static void Reset();
};

}  // namespace data
