#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace foundation {

// The process-wide settings that start-up fills in (addresses and resource paths from the
// configuration document, run modes), and the one persistent engine object "MonoObject" to
// which every process-wide manager that needs frame callbacks attaches itself. One per
// runtime (Global::Instance()). Main thread only.
class Global {
public:
    enum class GameMode { Release = 0, Debug = 1, Editor = 2, None = 3 };

    // Reads the stored preference "checkVersion" into iosCheckVer when preferences exist.
    Global();

    static Global& Instance();

    GameMode gameMode = GameMode::None;
    bool LuaEditorMode = true;
    bool LuaDataEditorMode = false;
    bool UpdateMode = true;
    std::string LuaTempDir = "Qorlu/temp/";
    std::string appResourceSerUrl;
    // The configuration document's resource path as stored; resServerUrl() does not read it.
    std::string _resServerUrl;
    // Texts that start-up may leave unset (none) are optional.
    std::optional<std::string> serverList;
    std::optional<std::string> _servicesUrl;
    std::optional<std::string> rechargeChannelUrl;
    std::optional<std::string> gameNoticeListUrl;
    std::optional<std::string> gameNoticeUrl;
    // The whole parsed configuration document, for the scripts; empty until loaded.
    std::any servicesData;
    std::string extraResourceURL;
    std::string onlineResourcePath;
    std::string testResourcePath;
    std::string supplyResourcePath;
    bool showDownloadLog = false;
    std::string iosCheckVer = "defaultVer";
    bool inResourceUpdateTestMode = false;
    bool inTestServer = false;
    std::string authDataJsonStr;
    bool staticAbEncrypted = false;
    // Whether the last server list request reached the web server.
    bool hasNet = true;

    // The resource base address: "{0}/{1}/" of the test or live resource path and the
    // platform folder name.
    static std::string resServerUrl();
    // The persistent engine object: the one kept while it lives, else one named "MonoObject"
    // found in the loaded scenes, else a new one that survives scene changes.
    static engine::Object& monoObject();
    // The store-review variant is never chosen.
    static bool isIosCheckVersion() { return false; }

private:
    engine::Ref<engine::Object> _monoObject;
};

}  // namespace foundation
