#include "boot/VarnothSDK.h"

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"

VarnothSDK& VarnothSDK::getInstance() {
    return engine::Runtime::current().singleton<VarnothSDK>();
}

bool VarnothSDK::CheckFileExistInAsset(const std::string& fileName) const {
    const bool exists =
        engine::Files::exists(engine::AppPaths::current().streamingAssetsPath() + "/" + fileName);
    if (foundation::Global::Instance().showDownloadLog)
        engine::Log::info("CheckFileExistInAsset {} {}", fileName, exists);
    return exists;
}
