#pragma once

#include <string>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"

// The publisher SDK facade. Only the question the asset package manager asks is here so far.
// What the folders below boot call (res asks for files) stays inline, so they need not link
// boot.
class VarnothSDK {
public:
    static VarnothSDK& getInstance() { return engine::Runtime::current().singleton<VarnothSDK>(); }

    // Whether the application package holds a file, named by its path relative to the
    // package's assets folder (the streaming-assets root here).
    bool CheckFileExistInAsset(const std::string& fileName) const {
        const bool exists = engine::Files::exists(
            engine::AppPaths::current().streamingAssetsPath() + "/" + fileName);
        if (foundation::Global::Instance().showDownloadLog)
            engine::Log::info("CheckFileExistInAsset {} {}", fileName, exists);
        return exists;
    }
};
