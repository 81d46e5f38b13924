#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One entry of a resource file list.
struct ResPackage {
    std::string MD5;
    std::string name;  // file name relative to the platform folder
    std::int32_t size = 0;
};

enum class ResourceState { OTA = 0, Local = 1, APP = 2, Package = 3, Obsolete = 4 };

struct ResourceStateObj {
    std::string name;
    std::string md5;
    ResourceState state = ResourceState::OTA;
    ResPackage pkg;
};

// A parsed resource file list.
struct VersionInfo {
    std::string curVersion;
    std::string minVersion;
    std::string appCheckVersion;
    std::string gameCheckVersion;
    std::map<std::string, ResPackage> files;
};

// The version check and resource update. Only the class-wide lists that the asset package
// manager reads and writes are here so far; their values live in the current runtime.
class VersionManager {
public:
    // The file list inside the application package.
    static std::optional<VersionInfo>& appVersionInfo();
    // The download cache's own file list, once the local resource list has been built.
    static std::optional<VersionInfo>& coverCheckVersionInfo();
    // The resource server's file list once it has been fetched.
    static std::optional<VersionInfo>& serverVersion();
    // Package name -> its state; empty until the version check has compared the lists.
    static std::map<std::string, ResourceStateObj>& resourceStateList();

    // Compares dotted versions part by part as integers (a part that does not parse counts
    // as 0; the shorter is padded with 0): 1, -1 or 0.
    static int CompareVersion(const std::string& ver1, const std::string& ver2);
};
